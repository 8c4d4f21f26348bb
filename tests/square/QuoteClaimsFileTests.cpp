#include "support/TemporaryFolder.h"

#include "core/square/QuoteClaimsFile.h"
#include "core/storage/AtomicFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

namespace tarnel {
namespace {

using QuoteClaimsFile::Contents;

std::string contentOf(const std::filesystem::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

// The claims answered for quotes outlive the process; a file that can't be read is not taken for
// none, and an entry that can't be read is kept beside the rest, naming its quote where it can.
TEST(QuoteClaimsFile, KeepsEachScopesClaimsAndWhatCantBeReadOfThem)
{
    testing::TemporaryFolder folder;
    const std::filesystem::path file = folder.path() / "storage" / std::string(QuoteClaimsFile::fileName);
    EXPECT_EQ(QuoteClaimsFile::read(file), Contents());
    // A demo invoice's claim is kept beside the quotes'; an entry without a kind is a quote's.
    const Contents contents{{{"demo", {{"P1", "501", 42500, "USD", false, {}}, {"P6", "503", 42500, "USD", true, {}}}},
                             {"100", {{"P2", "4102", 10000, "USD", false, {}}, {"P3", "4102", 5000, "CAD", false, {}}}}},
                            {}};
    ASSERT_TRUE(QuoteClaimsFile::write(file, contents));
    EXPECT_EQ(QuoteClaimsFile::read(file), contents);

    AtomicFile::write(file,
                      R"({"100":[{"paymentId":"P2","quoteId":"4102","amount":10000},{"paymentId":"P4","amount":1},)"
                      R"({"paymentId":"P5","quoteId":"4103","amount":"12"}],"demo":"none"})",
                      AtomicFile::Durability::crashSafe);
    const std::optional<Contents> read = QuoteClaimsFile::read(file);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->scopes.at("100"), (std::vector<QuoteClaimsFile::Claim>{{"P2", "4102", 10000, "USD", false, {}}}));
    EXPECT_EQ(read->unread.at("100"),
              (std::vector<QuoteClaimsFile::Unread>{{R"({"amount":1,"paymentId":"P4"})", ""},
                                                     {R"({"amount":"12","paymentId":"P5","quoteId":"4103"})", "4103"}}));
    EXPECT_EQ(read->unread.at("demo"), (std::vector<QuoteClaimsFile::Unread>{{R"("none")", "", true}}));
    // Written again with a claim more, nothing of what couldn't be read is lost.
    Contents more = *read;
    more.scopes["100"].push_back({"P6", "4104", 700, "USD", false, {}});
    ASSERT_TRUE(QuoteClaimsFile::write(file, more));
    const std::optional<Contents> again = QuoteClaimsFile::read(file);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->scopes.at("100").size(), 2U);
    EXPECT_EQ(again->unread, read->unread);
    EXPECT_NE(contentOf(file).find(R"("demo":"none")"), std::string::npos);

    AtomicFile::write(file, "{not json", AtomicFile::Durability::crashSafe);
    EXPECT_EQ(QuoteClaimsFile::read(file), std::nullopt);
}

// A sale is one payment: listed twice it is counted once, and listed again for another quote or
// amount the second is kept as unread, holding its quote, rather than taken off a total.
TEST(QuoteClaimsFile, ASaleListedTwiceIsCountedOnce)
{
    testing::TemporaryFolder folder;
    const std::filesystem::path file = folder.path() / std::string(QuoteClaimsFile::fileName);
    const std::string claim = R"({"paymentId":"P1","quoteId":"4102","amount":42500,"currency":"USD"})";
    const std::string other = R"({"paymentId":"P1","quoteId":"4103","amount":42500,"currency":"USD"})";
    AtomicFile::write(file, R"({"100":[)" + claim + "," + claim + "," + other + R"(],"200":[)" + claim + "]}",
                      AtomicFile::Durability::ordinary);
    const std::optional<Contents> read = QuoteClaimsFile::read(file);
    ASSERT_TRUE(read);
    const QuoteClaimsFile::Claim once{"P1", "4102", 42500, "USD", false, {}};
    EXPECT_EQ(read->scopes.at("100"), std::vector<QuoteClaimsFile::Claim>{once});
    EXPECT_EQ(read->scopes.at("200"), std::vector<QuoteClaimsFile::Claim>{once});
    ASSERT_EQ(read->unread.at("100").size(), 1U);
    EXPECT_EQ(read->unread.at("100").front().quoteID, "4103");
}

// The day a claim was answered is kept with it, so that the deposit recorded for it can be told
// from an older one of the same amount; a file without it reads as before.
TEST(QuoteClaimsFile, KeepsTheDayEachClaimWasAnswered)
{
    testing::TemporaryFolder folder;
    const std::filesystem::path file = folder.path() / std::string(QuoteClaimsFile::fileName);
    const Contents contents{{{"100", {{"P1", "4102", 10000, "USD", false, "2026-12-31"}}}}, {}};
    ASSERT_TRUE(QuoteClaimsFile::write(file, contents));
    EXPECT_NE(contentOf(file).find(R"("claimedOn":"2026-12-31")"), std::string::npos);
    EXPECT_EQ(QuoteClaimsFile::read(file), contents);
    AtomicFile::write(file, R"({"100":[{"paymentId":"P1","quoteId":"4102","amount":10000,"claimedOn":"31/12/2026"}]})",
                      AtomicFile::Durability::ordinary);
    const std::optional<Contents> read = QuoteClaimsFile::read(file);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->scopes.at("100").empty());
    EXPECT_EQ(read->unread.at("100").front().quoteID, "4102");
}

// A claim is an amount a Square sale can be, in minor units, written as a whole number: any other
// amount or type, or a currency that is no code, is no claim to take off a total.
TEST(QuoteClaimsFile, OnlyAWholeAmountAboveNothingThatASquareSaleCanBeIsAClaim)
{
    struct Case {
        const char* amount;
        const char* currency;
        bool claim;
    };
    const std::vector<Case> cases = {
        {"75600", "\"USD\"", true},
        {"1", "\"CAD\"", true},
        {"9007199254740991", "\"USD\"", true},
        {"\"75600\"", "\"USD\"", false},
        {"75600.0", "\"USD\"", false},
        {"0", "\"USD\"", false},
        {"-50000", "\"USD\"", false},
        {"9007199254740992", "\"USD\"", false},
        {"9223372036854775807", "\"USD\"", false},
        {"18446744073709551615", "\"USD\"", false},
        {"92233720368547758070", "\"USD\"", false},
        {"null", "\"USD\"", false},
        {"75600", "\"usd\"", false},
        {"75600", "7", false},
    };
    testing::TemporaryFolder folder;
    const std::filesystem::path file = folder.path() / std::string(QuoteClaimsFile::fileName);
    for (const Case& each : cases) {
        SCOPED_TRACE(each.amount + std::string(" ") + each.currency);
        const std::string text = std::string(R"({"100":[{"paymentId":"P1","quoteId":"4102","amount":)") + each.amount +
                                 R"(,"currency":)" + each.currency + "}]}";
        AtomicFile::write(file, text, AtomicFile::Durability::ordinary);
        const std::optional<Contents> read = QuoteClaimsFile::read(file);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->scopes.at("100").size(), each.claim ? 1U : 0U);
        EXPECT_EQ(read->unread.contains("100"), !each.claim);
        if (!each.claim) {
            EXPECT_EQ(read->unread.at("100").front().quoteID, "4102");
        }
    }
}

// A file that can't be read, whatever stands at its name, is never read whole nor waited on: a
// start moves it aside under a name of its own, nothing of it lost, and lists every such copy.
TEST(QuoteClaimsFile, AStartSetsAsideWhatCantBeReadAndListsEveryCopySetAside)
{
    const Date now = Date::fromUnixSeconds(1'798'628'400);  // 2026-12-30T11:00:00Z
    const std::string aside = std::string(QuoteClaimsFile::fileName) + ".unreadable-2026-12-30T11-00-00Z";
    const std::string sound = R"({"100":[{"paymentId":"P1","quoteId":"4102","amount":75600,"currency":"USD"}]})";
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
    };
    const auto text = [](std::string bytes) {
        return [bytes](const std::filesystem::path& file) { std::ofstream(file, std::ios::binary) << bytes; };
    };
    const std::vector<Case> cases = {
        {"cut short", text(sound.substr(0, sound.size() / 2))},
        {"deep", text(std::string(100'000, '['))},
        {"a list", text("[" + sound + "]")},
        // Read as the last, the scope's claim would be dropped without a word and its quote sold again.
        {"the scope named twice", text(sound.substr(0, sound.size() - 1) + R"(,"100":[]})")},
        {"an entry naming its amount twice",
         text(R"({"100":[{"paymentId":"P1","quoteId":"4102","amount":75600,"amount":1,"currency":"USD"}]})")},
        {"a folder", [](const std::filesystem::path& file) { std::filesystem::create_directory(file); }},
        {"a FIFO", [](const std::filesystem::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }},
        {"a link to /dev/zero",
         [](const std::filesystem::path& file) { std::filesystem::create_symlink("/dev/zero", file); }},
        {"past the bound",
         [&](const std::filesystem::path& file) {
             text(sound)(file);
             std::filesystem::resize_file(file, std::uintmax_t{300} << 20);
         }},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        const testing::TemporaryFolder folder;
        const std::filesystem::path file = folder.path() / std::string(QuoteClaimsFile::fileName);
        each.make(file);
        const auto before = std::filesystem::symlink_status(file).type();
        const QuoteClaimsFile::Found found = QuoteClaimsFile::take(file, now);
        EXPECT_TRUE(found.unreadable);
        EXPECT_EQ(found.contents, Contents());
        EXPECT_EQ(found.setAsideAs, aside);
        EXPECT_EQ(found.aside, std::vector<std::string>{aside});
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(file)));
        EXPECT_EQ(std::filesystem::symlink_status(folder.path() / aside).type(), before);
        // The next start finds no file, and the copy still there.
        const QuoteClaimsFile::Found next = QuoteClaimsFile::take(file, now);
        EXPECT_FALSE(next.unreadable);
        EXPECT_EQ(next.aside, std::vector<std::string>{aside});
    }
    const testing::TemporaryFolder folder;
    const std::filesystem::path file = folder.path() / std::string(QuoteClaimsFile::fileName);
    text(sound)(file);
    const QuoteClaimsFile::Found found = QuoteClaimsFile::take(file, now);
    EXPECT_FALSE(found.unreadable);
    EXPECT_TRUE(found.aside.empty());
    EXPECT_EQ(found.contents.scopes.at("100").size(), 1U);
    EXPECT_EQ(contentOf(file), sound);
}

// The file as a clean run leaves it is read in one pass, and the same file with anything that
// pass doesn't take (a sale listed twice, a member this Tarnel doesn't know, an amount as text) is
// read whole by the full reader: the two give the same claims, and a key named twice anywhere, even
// inside a member nobody reads, sets the file aside.
TEST(QuoteClaimsFile, ManyClaimsReadTheSameWhicheverReaderTakesThem)
{
    testing::TemporaryFolder folder;
    const std::filesystem::path file = folder.path() / std::string(QuoteClaimsFile::fileName);
    Contents contents;
    for (int index = 0; index < 3'000; ++index)
        contents.scopes[index % 7 == 0 ? "demo" : "100"].push_back(
            {"P" + std::to_string(index), "Q" + std::to_string(index / 3), 100 + index, index % 5 == 0 ? "CAD" : "USD",
             index % 7 == 0 && index % 2 == 0, index % 3 == 0 ? "" : "2026-12-" + std::to_string(10 + index % 20)});
    // What was learned of some claims' retainers, as a package's read keeps it.
    for (QuoteClaimsFile::Claim& claim : contents.scopes["100"])
        if (claim.amount % 4 == 0) {
            claim.counted = true;
            claim.retainerID = "RET-" + claim.paymentID;
            claim.notRetainers = {"D-" + claim.paymentID, "E-" + claim.paymentID};
            claim.at = 1'798'675'200'000 + claim.amount;
        }
    contents.scopes["200"];
    ASSERT_TRUE(QuoteClaimsFile::write(file, contents));
    EXPECT_EQ(QuoteClaimsFile::read(file), contents);
    const std::string sound = contentOf(file);
    const std::string first = R"({"amount":101,"claimedOn":"2026-12-11","currency":"USD","kind":"quote","paymentId":"P1","quoteId":"Q0"})";
    ASSERT_NE(sound.find(first), std::string::npos);
    struct Case {
        const char* name;
        std::string text;
        bool read;
    };
    const auto replaced = [&](const std::string& by) {
        std::string text = sound;
        return text.replace(text.find(first), first.size(), by);
    };
    const std::vector<Case> cases = {
        {"a sale listed twice", replaced(first + "," + first), true},
        {"with a member of a later Tarnel",
         replaced(first.substr(0, first.size() - 1) + R"(,"soldOn":{"at":"2026-12-11"}})"), true},
        {"its day with an escape", replaced(R"({"amount":101,"claimedOn":"2026-12-1\u0031","currency":"USD",)"
                                            R"("kind":"quote","paymentId":"P1","quoteId":"Q0"})"),
         true},
        {"spaced out and after a byte order mark", "\xEF\xBB\xBF " + replaced(R"({ "amount" : 101 , "claimedOn":"2026-12-11",)"
                                                                      R"("currency":"USD","kind":"quote",)"
                                                                      R"("paymentId":"P1","quoteId":"Q0" })"),
         true},
        {"a key twice in a member nobody reads",
         replaced(first.substr(0, first.size() - 1) + R"(,"soldOn":{"at":1,"at":2}})"), false},
        {"a key twice in a claim", replaced(first.substr(0, first.size() - 1) + R"(,"amount":101})"), false},
        {"a scope twice", sound.substr(0, sound.size() - 1) + R"(,"200":[]})", false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        AtomicFile::write(file, each.text, AtomicFile::Durability::ordinary);
        const std::optional<Contents> read = QuoteClaimsFile::read(file);
        ASSERT_EQ(read.has_value(), each.read);
        if (each.read) {
            EXPECT_EQ(read->scopes, contents.scopes);
            EXPECT_TRUE(read->unread.empty());
        }
    }
}

}  // namespace
}  // namespace tarnel
