#include "support/TemporaryFolder.h"

#include "core/refunds/RefundStartsFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <sys/stat.h>

namespace tarnel::testing {
namespace {

std::string textOf(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(RefundStartsFile, WritesOneObjectOfTextsWithTheSeparatorEscapedInAFolderOfItsOwn)
{
    TemporaryFolder folder;
    const auto file = folder.path() / "new" / "deeper" / std::string(RefundStartsFile::fileName);
    const std::map<std::string, std::string> entries{{"200\x1fsam@example.com\x1fI7", "a-b-c"}};
    ASSERT_TRUE(RefundStartsFile::write(file, entries));
    EXPECT_EQ(textOf(file), "{\"200\\u001fsam@example.com\\u001fI7\":\"a-b-c\"}");
    struct stat made {};
    ASSERT_EQ(::stat(file.parent_path().c_str(), &made), 0);
    EXPECT_EQ(made.st_mode & 0777, 0700U);
    EXPECT_EQ(RefundStartsFile::read(file), std::optional(RefundStartsFile::Contents{entries, {}}));
}

TEST(RefundStartsFile, AMissingFileIsEmptyAndAnythingElseThatIsNotAnObjectIsUnreadable)
{
    TemporaryFolder folder;
    const auto file = folder.path() / std::string(RefundStartsFile::fileName);
    EXPECT_EQ(RefundStartsFile::read(file), std::optional(RefundStartsFile::Contents()));
    for (const char* damaged : {"", "[]", "{\"a\": \"b\"", "null"}) {
        std::ofstream(file, std::ios::trunc) << damaged;
        EXPECT_FALSE(RefundStartsFile::read(file)) << damaged;
    }
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    EXPECT_FALSE(RefundStartsFile::read(file));
}

// A member this Tarnel can't read is no entry, yet it stays: the next write puts it back as it was.
TEST(RefundStartsFile, AMemberThatIsNoTextIsKeptAndWrittenBackAsItWas)
{
    TemporaryFolder folder;
    const auto file = folder.path() / std::string(RefundStartsFile::fileName);
    std::ofstream(file, std::ios::trunc) << R"({"a":12,"b":"req-1","c":{"credit":[1.5,"abc"]}})";
    const std::optional<RefundStartsFile::Contents> read = RefundStartsFile::read(file);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->entries, (std::map<std::string, std::string>{{"b", "req-1"}}));
    EXPECT_EQ(read->unread, (std::map<std::string, std::string>{{"a", "12"}, {"c", R"({"credit":[1.5,"abc"]})"}}));
    ASSERT_TRUE(RefundStartsFile::write(file, {{"d", "req-2"}}, read->unread));
    EXPECT_EQ(textOf(file), R"({"a":12,"c":{"credit":[1.5,"abc"]},"d":"req-2"})");
}

// Whatever stands at the file's name and can't be read is moved aside, never read whole nor waited
// on; once a read of the refunds has settled what a copy may hold, it is renamed as settled.
TEST(RefundStartsFile, AStartSetsAsideWhatCantBeReadUntilAReadSettlesIt)
{
    const Date setAt = Date::fromUnixSeconds(1'798'628'400);  // 2026-12-30T11:00:00Z
    const std::string stamp = "-2026-12-30T11-00-00Z";
    const std::string name(RefundStartsFile::fileName);
    const std::vector<std::pair<const char*, std::function<void(const std::filesystem::path&)>>> cases = {
        {"cut short", [](const auto& file) { std::ofstream(file) << R"({"100sam@example.comI7":"re)"; }},
        {"a FIFO", [](const auto& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }},
        {"a link to /dev/zero", [](const auto& file) { std::filesystem::create_symlink("/dev/zero", file); }},
        {"past the bound",
         [](const auto& file) {
             std::ofstream(file) << "{}";
             std::filesystem::resize_file(file, RefundStartsFile::maxFileBytes + 1);
         }},
    };
    for (const auto& [what, make] : cases) {
        SCOPED_TRACE(what);
        TemporaryFolder folder;
        const auto file = folder.path() / name;
        make(file);
        const RefundStartsFile::Found found = RefundStartsFile::take(file, setAt);
        EXPECT_TRUE(found.unreadable);
        EXPECT_EQ(found.setAsideAs, name + ".unreadable" + stamp);
        EXPECT_EQ(found.aside, std::vector<std::string>{name + ".unreadable" + stamp});
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(file)));
        EXPECT_EQ(RefundStartsFile::take(file, setAt).aside, found.aside);
        EXPECT_TRUE(RefundStartsFile::settle(file, found.aside.front()));
        EXPECT_TRUE(RefundStartsFile::take(file, setAt).aside.empty());
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(folder.path() / (name + ".settled" + stamp))));
    }
}

// What a later run reads back of an exchange's start: the quote and how the exchange sells it, as
// sent; any other text is no exchange at all.
TEST(RefundStartsFile, AnExchangesStartIsReadBackAsSentAndStillStarting)
{
    RefundStartsFile::ExchangeStart start{.quoteID = "2002", .exchange = {}};
    start.exchange.id = "req-1";
    start.exchange.invoiceID = "7007";
    start.exchange.invoiceNumber = "INV-7";
    start.exchange.credit = *Decimal::parse("189.00");
    for (const std::optional<Decimal> owed : {std::optional(*Decimal::parse("567.00")), std::optional<Decimal>()}) {
        start.exchange.owed = owed;
        const std::optional<RefundStartsFile::ExchangeStart> read =
            RefundStartsFile::exchangeStart(RefundStartsFile::exchangeEntry(start));
        ASSERT_TRUE(read);
        EXPECT_EQ(read->quoteID, "2002");
        EXPECT_EQ(read->exchange.id, "req-1");
        EXPECT_EQ(read->exchange.invoiceID, "7007");
        EXPECT_EQ(read->exchange.invoiceNumber, "INV-7");
        EXPECT_EQ(read->exchange.currency, "USD");
        EXPECT_EQ(read->exchange.credit, *Decimal::parse("189.00"));
        EXPECT_EQ(read->exchange.owed, owed);
        EXPECT_TRUE(read->exchange.starting);
    }
    EXPECT_EQ(RefundStartsFile::exchangeKey("100\x1f"
                                            "sam@example.com\x1f"
                                            "7007"),
              "100\x1f"
              "sam@example.com\x1f"
              "7007\x1f"
              "exchange");
    for (const char* other :
         {"", "req-1", "[]", R"({"request":"req-1","invoice":"7007","currency":"USD","credit":"1"})",
          R"({"request":"req-1","quote":"2002","invoice":"7007","currency":"USD","credit":"x"})",
          R"({"request":"req-1","quote":"2002","invoice":"7007","currency":"USD","credit":"1","owed":"?"})"})
        EXPECT_FALSE(RefundStartsFile::exchangeStart(other)) << other;
}

}  // namespace
}  // namespace tarnel::testing
