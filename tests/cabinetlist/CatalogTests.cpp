/*
 * Checks how a catalog is cut into SKU parts, grouped and searched. A SKU splits into core, line
 * and assembled mark, and the core splits further into family, sizes and tail. Those parts let an
 * assembled item join the group of its RTA twin and let exactHit find groups from loosely typed
 * text. The later tests compare Catalog answers with those of an index built another way, so that
 * speed never changes a result.
 */
#include "CabinetListTestSupport.h"

#include "core/cabinetlist/CabinetList.h"
#include "core/cabinetlist/Catalog.h"
#include "support/GeneratedCabinetCatalog.h"

#include <gtest/gtest.h>

#include <thread>

namespace tarnel::cabinetlist {
namespace {

using testing::CatalogFixture;
using testing::skusOf;
using Texts = std::vector<std::string>;

TEST(CatalogTests, SplitSKU)
{
    struct Case {
        const char* sku;
        const char* core;
        const char* line;
        bool assembled;
    };
    // A line is the letters after the last underscore, so A_B_SW keeps A_B as its core. A small x
    // at the end marks an assembled item, while a capital X is part of the line name. With nothing
    // or a digit after the underscore there is no line, and the whole text stays the core.
    for (const Case& c : std::vector<Case>{{"B30_SWx", "B30", "SW", true},
                                           {"B30_SWX", "B30", "SWX", false},
                                           {"A_B_SW", "A_B", "SW", false},
                                           {"B30", "B30", "", false},
                                           {"B30_", "B30_", "", false},
                                           {"B30_S2", "B30_S2", "", false}}) {
        const SplitSKU split = splitSKU(c.sku);
        EXPECT_EQ(split.core, c.core) << c.sku;
        EXPECT_EQ(split.line, c.line) << c.sku;
        EXPECT_EQ(split.assembled, c.assembled) << c.sku;
    }
    EXPECT_EQ(CabinetList::productLine("B30"), "");
    EXPECT_EQ(CabinetList::core("B30_SWx"), "B30");
}

TEST(CatalogTests, ShapeOfCores)
{
    struct Case {
        const char* core;
        const char* family;
        Texts dims;
        const char* tail;
    };
    // Leading letters are the family, then digits are read in pairs until a letter starts the
    // tail: 3012 gives 30 and 12. With an odd count the first digit stands alone, so 930 gives 9
    // and 30. Slash and dash separate sizes, and a decimal part belongs to the last pair, as in
    // 3030.5.
    for (const Case& c : std::vector<Case>{{"W3012", "W", {"30", "12"}, ""},
                                           {"B15L", "B", {"15"}, "L"},
                                           {"W24X30", "W", {"24"}, "X30"},
                                           {"SB36-2", "SB", {"36", "2"}, ""},
                                           {"3DB18", "", {"3"}, "DB18"},
                                           {"B09", "B", {"9"}, ""},
                                           {"W930", "W", {"9", "30"}, ""},
                                           {"B30.50", "B", {"30.5"}, ""},
                                           {"BLS36/39", "BLS", {"36", "39"}, ""},
                                           {"301524", "", {"30", "15", "24"}, ""},
                                           {"3030.5", "", {"30", "30.5"}, ""},
                                           {"SHOE", "SHOE", {}, ""}}) {
        const Shape shape = shapeOf(c.core);
        EXPECT_EQ(shape.family, c.family) << c.core;
        EXPECT_EQ(shape.dims, c.dims) << c.core;
        EXPECT_EQ(shape.tail, c.tail) << c.core;
    }
    // This call takes a full SKU, sets the line aside and gives the sizes as numbers instead of
    // text.
    const CabinetList::SKUShape shape = CabinetList::shape("B30_SW");
    EXPECT_EQ(shape.family, "B");
    EXPECT_EQ(shape.sizes, std::vector<double>{30});
}

TEST(CatalogTests, CleanNumber)
{
    // Zeros that carry no value are dropped at both ends, along with a bare decimal point, but one
    // zero must remain: 00 becomes 0, and 0.5 keeps its leading zero. Sizes can then be compared
    // as text.
    for (const auto& [input, expected] : std::vector<std::pair<const char*, const char*>>{
             {"30.50", "30.5"}, {"30.0", "30"}, {"007", "7"}, {"00", "0"}, {"0.5", "0.5"}, {"30", "30"}}) {
        EXPECT_EQ(cleanNumber(input), expected) << input;
    }
}

TEST(CatalogTests, AssembledTwinSharesTheGroupOfItsRTAItem)
{
    const CatalogFixture fixture(std::vector<std::string>{"B30_SW", "B30_SWx", "B30_MW", "W3030_SW"});
    // Four items give three groups, because B30_SWx joins B30_SW. The RTA item stands for the
    // group, whatever twin was typed.
    EXPECT_EQ(skusOf(fixture.catalog->groups()), (Texts{"B30_MW", "B30_SW", "W3030_SW"}));
    EXPECT_EQ(fixture.catalog->lines(), (Texts{"MW", "SW"}));

    const auto assembled = exactHit("B30_SWx", *fixture.catalog);
    ASSERT_TRUE(assembled);
    EXPECT_EQ(skusOf(assembled->groups), Texts{"B30_SW"});
    EXPECT_EQ(assembled->assembled, true);
    EXPECT_EQ(assembled->line, "SW");

    // A core without a line matches the groups of every line that has it, in any letter case, and
    // leaves the line open.
    const auto core = exactHit("b30", *fixture.catalog);
    ASSERT_TRUE(core);
    EXPECT_EQ(skusOf(core->groups), (Texts{"B30_MW", "B30_SW"}));
    EXPECT_FALSE(core->assembled);
    EXPECT_FALSE(core->line);

    // After a bare core even a capital X means assembled. The hit still includes B30_MW, which has
    // no assembled twin in this catalog.
    const auto coreAssembled = exactHit("B30X", *fixture.catalog);
    ASSERT_TRUE(coreAssembled);
    EXPECT_EQ(skusOf(coreAssembled->groups), (Texts{"B30_MW", "B30_SW"}));
    EXPECT_EQ(coreAssembled->assembled, true);

    // Separators and letter case don't count in the comparison. A full SKU without the mark also
    // says that the item is not assembled.
    for (const char* same : {"B30-SW", "b30 sw", "B30_SW"}) {
        const auto hit = exactHit(same, *fixture.catalog);
        ASSERT_TRUE(hit) << same;
        EXPECT_EQ(hit->assembled, false) << same;
    }
    // Text made of punctuation alone must not match; otherwise a dashed divider in a list would
    // count as an item.
    EXPECT_FALSE(exactHit("--", *fixture.catalog));
    EXPECT_FALSE(exactHit("B33", *fixture.catalog));
}

TEST(CatalogTests, InactiveRTAItemLeavesTheAssembledItemItsOwnGroup)
{
    std::vector<InventoryItem> items = testing::cabinets({"B30_SW", "B30_SWx"});
    // Once the RTA item is out, the assembled one leads a group of its own rather than vanishing
    // with its twin. The status is recognised in any case: capitalised here, lower case in the
    // search test below.
    items[0].status = "Inactive";
    const CatalogFixture fixture(items);
    EXPECT_EQ(skusOf(fixture.catalog->groups()), Texts{"B30_SWx"});
}

TEST(CatalogTests, AssembledCoreWithoutLineFindsItsRTAGroup)
{
    const CatalogFixture fixture(std::vector<std::string>{"B30", "B30x"});
    EXPECT_EQ(skusOf(fixture.catalog->groups()), Texts{"B30"});
    const auto hit = exactHit("B30x", *fixture.catalog);
    ASSERT_TRUE(hit);
    EXPECT_EQ(skusOf(hit->groups), Texts{"B30"});
    EXPECT_EQ(hit->assembled, true);
}

TEST(CatalogTests, TwoItemsWithOneSKUMakeTwoGroupsUnderOneKey)
{
    const CatalogFixture fixture(std::vector<InventoryItem>{testing::cabinet("B30_SW", "Base", "one"),
                                                            testing::cabinet("B30_SW", "Base", "two"),
                                                            testing::cabinet(" ", "Blank")});
    // Three items go in and two groups come out: a blank SKU makes no group, while two items with
    // the same SKU stay apart so that the user can choose.
    ASSERT_EQ(fixture.catalog->groups().size(), 2U);
    const auto hit = exactHit("b30sw", *fixture.catalog);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->groups.size(), 2U);
    EXPECT_FALSE(hit->assembled);
}

TEST(CatalogTests, SKUsSortByLocalizedStandardOrder)
{
    const CatalogFixture fixture(std::vector<std::string>{"B12_SW", "B9_SW", "b10_SW"});
    // Runs of digits compare as numbers and case is ignored, so 9, 10 and 12 follow in that order.
    // Comparing bytes would put B12_SW first and b10_SW last.
    EXPECT_EQ(skusOf(fixture.catalog->groups()), (Texts{"B9_SW", "b10_SW", "B12_SW"}));
}

TEST(CatalogTests, SearchOffersNeitherTwinsNorInactiveItems)
{
    std::vector<InventoryItem> items = testing::cabinets({"B30_SW", "B30_SWx", "B33_SW"});
    items[2].status = "inactive";
    // The text b3 begins all three SKUs, so the two missing from the answer were left out for
    // being a twin and for being inactive.
    const std::vector<InventoryItem> found = CabinetList::search("b3", items, 10);
    EXPECT_EQ(testing::skusOf(found), Texts{"B30_SW"});
}

TEST(CatalogTests, SearchOverGroupsHoldingTheWordsAnswersAsTheWholeIndex)
{
    const std::vector<InventoryItem> items = testing::generatedCabinetCatalog(3);
    const Catalog catalog(items);
    // The reference index is built over one item per group, in group order, because the catalog's
    // search offers groups, not twins.
    std::vector<InventoryItem> grouped;
    for (const Group* group : catalog.groups()) grouped.push_back(*group->item);
    const SearchIndex whole(grouped);
    // The queries cover words, sizes, a full SKU, blank text and a word with no hit. Order counts
    // as well as content, since the limit of 6 cuts the list off.
    for (const char* query :
         {"wall", "30", "base 30 sw", "knob", "", "  ", "zz", "w30 grey", "B30_SW", "sink base 36"}) {
        Texts expected;
        for (const InventoryItem& item :
             whole.search(query, CatalogAssemblyFilter::all, CatalogCategoryFilter::all, 6)) {
            expected.push_back(item.sku);
        }
        EXPECT_EQ(skusOf(catalog.search(query, 6)), expected) << query;
    }
}

TEST(CatalogTests, NamesAreFoundByTheirWordsInCatalogOrder)
{
    std::vector<InventoryItem> items = testing::cabinets({"B30_SW", "W3030_SW", "SHELF_SW", "LS36_SW"});
    items[0].name = "Base Cabinet 30";
    items[1].name = "Wall cabinet, cabinet 30";
    items[2].name = "Adjustable Shelves";
    items[3].name = "Lazy Susan";
    const Catalog catalog(items);
    // A name that repeats the word is listed once, and the comma after it doesn't hide it.
    EXPECT_EQ(skusOf(catalog.namedBy("cabinet")), (Texts{"B30_SW", "W3030_SW"}));
    // The name says Shelves, yet the singular finds it. The word looked up isn't reduced in the
    // same way, as cabinets below shows, so callers pass the singular.
    EXPECT_EQ(skusOf(catalog.namedBy("shelf")), Texts{"SHELF_SW"});
    EXPECT_TRUE(catalog.namedBy("cabinets").empty());
    EXPECT_TRUE(catalog.namedBy("oven").empty());
}

// One index of a catalog serves every match and search, from several threads at once, with the
// answers of an index built for each call.
TEST(CatalogTests, OneSharedIndexAnswersAsAnIndexPerCall)
{
    const auto items = std::make_shared<const std::vector<InventoryItem>>(testing::generatedCabinetCatalog(3));
    const std::shared_ptr<const Catalog> shared = CabinetList::index(items);
    const std::vector<std::string> lists{"2 x B30\nW3030 (3)\nsink base 36\nlazy susan\n3 drawer base 18",
                                         "wall 30 x 42, crown 10 ft", "B24_SW $210.00\nzz99 special order",
                                         "adjustable shelf 30"};
    std::vector<std::thread> threads;
    // Each thread writes its own int. A vector of bool packs neighbours into shared bytes, and
    // writes from several threads would then race.
    std::vector<int> agreed(lists.size(), 0);
    for (std::size_t index = 0; index < lists.size(); ++index) {
        // The index is copied because the loop goes on changing it while the thread runs. The rest
        // is captured by reference and stays alive until the joins below.
        threads.emplace_back([&, index] {
            const bool matched = CabinetList::match(lists[index], *shared, {}, std::nullopt) ==
                                 CabinetList::match(lists[index], *items, {}, std::nullopt);
            const bool found = skusOf(CabinetList::search(lists[index], *shared, 6)) ==
                               skusOf(CabinetList::search(lists[index], *items, 6));
            agreed[index] = matched && found ? 1 : 0;
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(agreed, std::vector<int>(lists.size(), 1));
    // The index works on the caller's items and makes no copy, which the equal addresses show.
    EXPECT_EQ(&shared->items(), items.get());
}

}  // namespace
}  // namespace tarnel::cabinetlist
