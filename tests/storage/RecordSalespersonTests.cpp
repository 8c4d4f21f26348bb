/*
 * Checks how salespeople are read from JSON and gathered from document records. Single entries and
 * lists go through a strict reader that refuses anything without a usable ID. Lists for choosing
 * from are built by keeping the first entry of each ID and sorting by name, and a record that has
 * a name but no ID gets one derived from the name.
 */
#include "core/documents/RecordSalesperson.h"

#include "core/documents/DocumentRecord.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace tarnel {
namespace {

// An empty read means that the JSON must be refused, not that it gives a blank salesperson.
struct SalespersonCase {
    const char* name;
    std::string json;
    std::optional<RecordSalesperson> read;
};

TEST(RecordSalesperson, ReadingTable)
{
    const std::string fortyDigits(40, '9');
    // An ID is 1 to 40 ASCII digits after trimming, given as text or as a number. A missing or
    // blank name becomes the word Salesperson and the ID, so 34 gives Salesperson 34, and a
    // missing email becomes empty text.
    const SalespersonCase cases[] = {
        {"texts trimmed", R"({"id":" 12 ","name":" Sam Lee\n","email":" sam@example.com "})",
         RecordSalesperson{"12", "Sam Lee", "sam@example.com"}},
        {"number id, no name or email", R"({"id":34})", RecordSalesperson{"34", "Salesperson 34", ""}},
        {"blank name", R"({"id":"5","name":"   "})", RecordSalesperson{"5", "Salesperson 5", ""}},
        {"forty digits", R"({"id":")" + fortyDigits + R"("})",
         RecordSalesperson{fortyDigits, "Salesperson " + fortyDigits, ""}},
        {"forty-one digits", R"({"id":"99999999999999999999999999999999999999999"})", std::nullopt},
        {"letters", R"({"id":"12a"})", std::nullopt},
        {"other digits", R"({"id":"١٢"})", std::nullopt},
        {"empty", R"({"id":""})", std::nullopt},
        {"Boolean", R"({"id":true})", std::nullopt},
        {"no id", R"({"name":"Sam"})", std::nullopt},
        {"not an object", R"(["12"])", std::nullopt},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        const auto json = parseJson(row.json);
        ASSERT_TRUE(json);
        EXPECT_EQ(RecordSalesperson::fromJson(*json), row.read);
    }
}

TEST(RecordSalesperson, AListIsWholeOrNothing)
{
    EXPECT_EQ(RecordSalesperson::list(*parseJson(R"([{"id":"1","name":"Ann"},{"id":2}])")),
              (std::vector<RecordSalesperson>{{"1", "Ann", ""}, {"2", "Salesperson 2", ""}}));
    // An empty array is a valid list with nobody in it, distinct from the refusals below, where
    // one entry without an ID discards its good neighbours too.
    EXPECT_EQ(RecordSalesperson::list(*parseJson("[]")), std::vector<RecordSalesperson>{});
    EXPECT_FALSE(RecordSalesperson::list(*parseJson(R"([{"id":"1"},{"name":"No id"},{"id":"3"}])")));
    EXPECT_FALSE(RecordSalesperson::list(*parseJson(R"({"id":"1"})")));
}

TEST(RecordSalesperson, DemoIdentifierIsTheNamesHashInAnyCase)
{
    EXPECT_EQ(RecordSalesperson::demoID(""), "2166136261");
    // Ignoring case keeps one person from appearing twice when records spell the name differently.
    EXPECT_EQ(RecordSalesperson::demoID("Ann"), RecordSalesperson::demoID("ANN"));
    EXPECT_EQ(RecordSalesperson::demoID("a"), "3826002220");
}

TEST(RecordSalesperson, NamedOnRecordsOncePerIdentifierSortedByName)
{
    const auto named = [](std::optional<std::string> name, std::optional<std::string> id) {
        DocumentRecord made;
        made.salesperson = std::move(name);
        made.salespersonID = std::move(id);
        return made;
    };
    // Carol comes first for ID 3, so the Alice with that ID is dropped while the Alice with ID 1
    // stays. Ann and ann have no ID, share the derived one and merge under the first spelling.
    // Bob's empty ID is kept as it is, not derived. Records with a missing or empty name are
    // skipped.
    const std::vector<DocumentRecord> records{
        named("carol", "3"),      named("Ann", std::nullopt), named("ann", std::nullopt), named("bob", ""),
        named(std::nullopt, "9"), named("Alice", "3"),        named("Alice", "1"),        named("", "8")};
    EXPECT_EQ(
        RecordSalesperson::named(records),
        (std::vector<RecordSalesperson>{
            {"1", "Alice", ""}, {RecordSalesperson::demoID("ann"), "Ann", ""}, {"", "bob", ""}, {"3", "carol", ""}}));
}

// Lists gathered from several kinds keep the first entry of each identifier, then sort by name
// without regard to case; equal names keep the order they came in.
TEST(RecordSalesperson, DistinctKeepsTheFirstOfEachIdentifierAndSortsStably)
{
    // The later entries for 7 and 2 are dropped. The two called Bea have different IDs, so both
    // stay, 2 before 4 as given.
    const std::vector<RecordSalesperson> gathered{{"7", "dana", "d@example.com"},
                                                  {"2", "Bea", ""},
                                                  {"7", "Dana B", ""},
                                                  {"4", "Bea", ""},
                                                  {"1", "Abe", ""},
                                                  {"2", "Bea Two", ""}};
    EXPECT_EQ(RecordSalesperson::distinct(gathered),
              (std::vector<RecordSalesperson>{
                  {"1", "Abe", ""}, {"2", "Bea", ""}, {"4", "Bea", ""}, {"7", "dana", "d@example.com"}}));
    EXPECT_TRUE(RecordSalesperson::distinct({}).empty());
}

}  // namespace
}  // namespace tarnel
