/*
 * Checks the steps that turn a list row's words into an ordered, shortened set of catalog groups,
 * and the notes shown when no group fits. The tests build a small CatalogFixture, pick groups by
 * SKU through groupsOf, pass them to one step and compare the resulting SKUs in order. The groups
 * are pointers into the fixture's catalog, so the fixture has to outlive them.
 */
#include "CabinetListTestSupport.h"

#include "core/cabinetlist/FamilyTables.h"
#include "core/cabinetlist/Ranking.h"
#include "core/cabinetlist/Reading.h"

#include <gtest/gtest.h>

namespace tarnel::cabinetlist {
namespace {

using testing::CatalogFixture;
using testing::skusOf;
using Texts = std::vector<std::string>;

// Keeps the order of the SKUs given, not the catalog's, so a test can hand groups over shuffled
// and see the ranking at work. Each SKU must be that of a group's own item, because the lookup
// gives null for others and skusOf dereferences every pointer.
std::vector<const Group*> groupsOf(const CatalogFixture& fixture, const Texts& skus)
{
    std::vector<const Group*> groups;
    for (const std::string& sku : skus) groups.push_back(fixture.group(sku));
    return groups;
}

// Returns the first phrase in table order whose words are all among those given; extra words don't
// matter. Because the search stops at the first hit, the order of the table decides the answer.
// The words passed must complete at least one phrase.
const FamilyPhrase& phraseFor(const Texts& words)
{
    const auto& phrases = familyPhrases();
    return *std::find_if(phrases.begin(), phrases.end(), [&words](const FamilyPhrase& phrase) {
        return std::all_of(phrase.words.begin(), phrase.words.end(), [&words](const std::string& word) {
            return std::find(words.begin(), words.end(), word) != words.end();
        });
    });
}

TEST(FamilyTablesTests, LongerPhrasesComeFirst)
{
    // Four words are given, and the phrase found may use fewer of them. A shorter phrase placed
    // earlier in the table would win here and give another family.
    EXPECT_EQ(phraseFor({"left", "blind", "corner", "base"}).families, Texts{"BBC"});
    EXPECT_EQ(phraseFor({"corner", "wall"}).families, Texts{"WDC"});
    // Pantry alone leaves two families open, while pantry with wall settles on PW. If the one-word
    // phrase came first, both calls would stop at it. The extra parentheses keep the macro from
    // splitting its argument at the comma inside the braces.
    EXPECT_EQ(phraseFor({"pantry"}).families, (Texts{"PB", "PW"}));
    EXPECT_EQ(phraseFor({"pantry", "wall"}).families, Texts{"PW"});
    EXPECT_EQ(phraseFor({"farmhouse"}).families, Texts{"FSB"});
    EXPECT_EQ(phraseFor({"farm", "sink"}).families, Texts{"FSB"});
    EXPECT_EQ(phraseFor({"trash"}).tail, "GC");
    // These two counts pin the table sizes, so adding or removing a phrase or stop word means
    // changing the number here too.
    EXPECT_EQ(familyPhrases().size(), 84U);
    EXPECT_EQ(stopWords().size(), 46U);
}

TEST(FamilyTablesTests, DefaultsForFamiliesNotListed)
{
    EXPECT_EQ(rolesOf("WDCG"), (std::vector<Role>{Role::width, Role::height, Role::depth}));
    EXPECT_EQ(rolesOf("WEP"), (std::vector<Role>{Role::depth, Role::height}));
    EXPECT_EQ(familyName("OVD"), "oven cabinet");
    // A family without a name of its own falls back to the plain word, which the missing-size note
    // relies on for ZZ.
    EXPECT_EQ(familyName("ZZ"), "cabinet");
    EXPECT_TRUE(wallFamilies().contains("WEP"));
    EXPECT_FALSE(wallFamilies().contains("WF"));
    EXPECT_TRUE(impliedOf("OVD").empty());
}

TEST(RankingTests, PreferLine)
{
    const CatalogFixture fixture(std::vector<std::string>{"B30_WS", "B30_SH", "B30"});
    const auto all = groupsOf(fixture, {"B30_WS", "B30_SH", "B30"});
    // Groups of the wanted line stay, and so does B30, which has no line; B30_SH belongs to
    // another line and goes.
    EXPECT_EQ(skusOf(preferLine(all, "WS")), (Texts{"B30_WS", "B30"}));
    EXPECT_EQ(skusOf(preferLine(all, std::nullopt)), (Texts{"B30_WS", "B30_SH", "B30"}));
    const CatalogFixture other(std::vector<std::string>{"B30_SH", "B33_SH"});
    // Neither group is in WS, so dropping other lines would leave nothing to pick from; the input
    // comes back whole.
    EXPECT_EQ(skusOf(preferLine(groupsOf(other, {"B30_SH", "B33_SH"}), "WS")), (Texts{"B30_SH", "B33_SH"}));
    const CatalogFixture lines(std::vector<std::string>{"B30_SH", "B30_MW"});
    EXPECT_EQ(skusOf(preferLine(groupsOf(lines, {"B30_SH", "B30_MW"}), "WS")), (Texts{"B30_SH", "B30_MW"}));
}

TEST(RankingTests, WallHeightsThenCrownThenCatalogOrder)
{
    const CatalogFixture fixture(
        std::vector<std::string>{"W3042", "W3030", "W3036", "W3012", "W3015", "B30", "B33", "CM8", "CM4", "CM2"});
    // Heights 36, 30 and 42 lead in that order. The remaining heights follow in catalog order, so
    // 12 comes before 15 although it was passed after it.
    EXPECT_EQ(skusOf(rank(groupsOf(fixture, {"W3042", "W3030", "W3036", "W3015", "W3012"}), fixture.context)),
              (Texts{"W3036", "W3030", "W3042", "W3012", "W3015"}));
    EXPECT_EQ(skusOf(rank(groupsOf(fixture, {"B33", "B30"}), fixture.context)), (Texts{"B30", "B33"}));
    // Crown has its own order: 4 leads, then 2 and 8 follow by catalog order.
    EXPECT_EQ(skusOf(rank(groupsOf(fixture, {"CM2", "CM4", "CM8"}), fixture.context)), (Texts{"CM4", "CM2", "CM8"}));
}

TEST(RankingTests, ChosenLineComesBeforeHeights)
{
    const CatalogFixture fixture(std::vector<std::string>{"W3036_SH", "W3042_WS", "W3030"}, "WS");
    // The WS item leads although 36 normally goes before 42. Behind it, another line and no line
    // count the same, so height alone puts 36 ahead of 30.
    EXPECT_EQ(skusOf(rank(groupsOf(fixture, {"W3036_SH", "W3030", "W3042_WS"}), fixture.context)),
              (Texts{"W3042_WS", "W3036_SH", "W3030"}));
}

TEST(NarrowingTests, HandAndNameWords)
{
    std::vector<InventoryItem> items{testing::cabinet("B15L", "Base Left Hinge"), testing::cabinet("B15R", "Base Right Hinge"),
                                     testing::cabinet("B15", "Base Shaker Butcher")};
    const CatalogFixture fixture(items);
    const auto all = groupsOf(fixture, {"B15L", "B15R", "B15"});
    EXPECT_EQ(skusOf(narrow(all, {"left", "36"}, *fixture.catalog)), Texts{"B15L"});
    EXPECT_EQ(skusOf(narrow(all, {"lh"}, *fixture.catalog)), Texts{"B15L"});
    // With both hands among the words, left wins whatever their order.
    EXPECT_EQ(skusOf(narrow(all, {"r", "l"}, *fixture.catalog)), Texts{"B15L"});
    EXPECT_EQ(skusOf(narrow(all, {"butcher"}, *fixture.catalog)), Texts{"B15"});
    // A word that fits every name tells nothing apart, and walnut below fits none; either way the
    // groups stay as they were.
    EXPECT_EQ(skusOf(narrow(all, {"base"}, *fixture.catalog)), (Texts{"B15L", "B15R", "B15"}));
    EXPECT_EQ(skusOf(narrow(all, {"walnut"}, *fixture.catalog)), (Texts{"B15L", "B15R", "B15"}));
    // Two letters are too few to narrow by, even though Hinge begins with them in two of the three
    // names.
    EXPECT_EQ(skusOf(narrow(all, {"hi"}, *fixture.catalog)), (Texts{"B15L", "B15R", "B15"}));
    const CatalogFixture lefts(std::vector<std::string>{"B15L", "W15L"});
    // Both items are left-handed, so asking for left removes neither.
    EXPECT_EQ(skusOf(narrow(groupsOf(lefts, {"B15L", "W15L"}), {"left"}, *lefts.catalog)), (Texts{"B15L", "W15L"}));
}

TEST(NarrowingTests, StandardDepth)
{
    const CatalogFixture fixture(std::vector<std::string>{"W3012", "W301224"});
    // The third size in W301224 is a depth of 24. It gives way to the item without one, stays when
    // it is the sole candidate, and stays beside the other when the flag is true.
    EXPECT_EQ(skusOf(standardDepth(groupsOf(fixture, {"W3012", "W301224"}), false)), Texts{"W3012"});
    EXPECT_EQ(skusOf(standardDepth(groupsOf(fixture, {"W301224"}), false)), Texts{"W301224"});
    EXPECT_EQ(skusOf(standardDepth(groupsOf(fixture, {"W3012", "W301224"}), true)), (Texts{"W3012", "W301224"}));
}

TEST(NarrowingTests, NearestSizes)
{
    const CatalogFixture fixture(std::vector<std::string>{"B09", "B12", "B30", "B30_SW", "B36"});
    const auto all = fixture.catalog->groups();
    EXPECT_EQ(skusOf(nearestSizes(all, "30", fixture.context)), (Texts{"B30", "B30_SW"}));
    // There is no 33, and 30 and 36 are each 3 away, so both sizes are offered with every line
    // they come in. Past either end of the range, one size is nearest: 8 gives 9 and 40 gives 36.
    EXPECT_EQ(skusOf(nearestSizes(all, "33", fixture.context)), (Texts{"B30", "B30_SW", "B36"}));
    EXPECT_EQ(skusOf(nearestSizes(all, "8", fixture.context)), Texts{"B09"});
    EXPECT_EQ(skusOf(nearestSizes(all, "40", fixture.context)), Texts{"B36"});
    EXPECT_TRUE(nearestSizes(all, "abc", fixture.context).empty());
}

TEST(NarrowingTests, MissingNote)
{
    const CatalogFixture fixture(std::vector<std::string>{"W3030", "W3630", "W3042", "ZZ30"});
    EXPECT_EQ(missingNote(groupsOf(fixture, {"W3030", "W3630"}), "33", "in the catalog"),
              "No 33\" wall cabinet in the catalog. Pick the nearest size.");
    // Here a 30 wide cabinet does exist among the groups, so the note can't claim that there is no
    // 30 and speaks of the size in general.
    EXPECT_EQ(missingNote(groupsOf(fixture, {"W3030", "W3042"}), "30", "in the catalog"),
              "No wall cabinet that size in the catalog. Pick the nearest size.");
    EXPECT_EQ(missingNote(groupsOf(fixture, {"ZZ30"}), "33", "for \u201CZZ33\u201D"),
              "No 33\" cabinet for \u201CZZ33\u201D. Pick the nearest size.");
}

TEST(ReadingTests, NotFoundNotes)
{
    const CatalogFixture fixture(std::vector<InventoryItem>{testing::cabinet("B30", "Base 30"),
                                                            testing::cabinet("W3030", "Wall 30"),
                                                            testing::cabinet("W3030x", "Wall 30 assembled")});
    // The quantity read from the row travels with the unmatched reading, so it isn't lost when
    // someone searches for the item by hand.
    const Reading none = notFound("xyz123", fixture.context, 2, std::nullopt);
    EXPECT_EQ(none.note, "Not in the catalog. Search for the item.");
    EXPECT_EQ(none.quantity, 2);
    EXPECT_EQ(none.status, CabinetListStatus::unmatched);
    const Reading some = notFound("wall", fixture.context, std::nullopt, std::nullopt);
    EXPECT_EQ(some.note, "Not in the catalog. Pick the closest item, or search.");
    // W3030x is the assembled twin of W3030 and shares its group, so one candidate is offered, not
    // two.
    EXPECT_EQ(skusOf(some.candidates), Texts{"W3030"});
    // Text passed as the last argument is quoted in the note in capitals.
    EXPECT_EQ(notFound("xyz123", fixture.context, std::nullopt, "xyz123").note,
              "\u201CXYZ123\u201D isn't in the catalog. Search for the item.");
}

TEST(ReadingTests, SameItemNote)
{
    const CatalogFixture fixture(std::vector<InventoryItem>{testing::cabinet("B30_SW", "Base", "1"),
                                                            testing::cabinet("B30_SW", "Base", "2"),
                                                            testing::cabinet("B30_MW"), testing::cabinet("B33_SW")});
    const auto& groups = fixture.catalog->groups();  // B30_MW, B30_SW, B30_SW, B33_SW
    // The note depends on what the groups share: the same full SKU here, the same core in
    // different lines next. Different cores, or a single group, give no note.
    EXPECT_EQ(sameItemNote({groups[1], groups[2]}), "More than one catalog item has this SKU. Pick the right one.");
    EXPECT_EQ(sameItemNote({groups[0], groups[1]}),
              "This item is in several product lines. Pick one, or choose the product line above.");
    EXPECT_EQ(sameItemNote({groups[1], groups[3]}), std::nullopt);
    EXPECT_EQ(sameItemNote({groups[1]}), std::nullopt);
}

}  // namespace
}  // namespace tarnel::cabinetlist
