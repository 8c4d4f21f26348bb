#include "support/TemporaryFolder.h"

#include "core/refunds/RefundStartsFile.h"

#include <gtest/gtest.h>

#include <fstream>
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
    EXPECT_EQ(RefundStartsFile::read(file), std::optional(entries));
}

TEST(RefundStartsFile, AMissingFileIsEmptyAndAnythingElseThatIsNotAnObjectOfTextsIsUnreadable)
{
    TemporaryFolder folder;
    const auto file = folder.path() / std::string(RefundStartsFile::fileName);
    EXPECT_EQ(RefundStartsFile::read(file), std::optional(std::map<std::string, std::string>()));
    for (const char* damaged : {"", "[]", "{\"a\": 1}", "{\"a\": \"b\"", "null"}) {
        std::ofstream(file, std::ios::trunc) << damaged;
        EXPECT_FALSE(RefundStartsFile::read(file)) << damaged;
    }
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    EXPECT_FALSE(RefundStartsFile::read(file));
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
