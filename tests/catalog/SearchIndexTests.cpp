/*
 * Checks SearchIndex from the outside: a test builds a small catalog, runs a search and compares
 * the ordered SKUs or identifiers with a list written by hand. The early tests fix the folding of
 * text, the ranking and the order of the empty query; later ones cover the category and assembly
 * filters, merging, and results cut by a limit. The hand-made lists give way to computed answers
 * in two places: the collator test sorts the catalog itself, and the random test asks
 * ReferenceSearch the same questions. Order is part of nearly every expectation, so a change to
 * ranking or tie-breaking shows up here even when the same items are found.
 */
#include "CatalogTestSupport.h"

#include "core/catalog/CatalogCategory.h"
#include "core/catalog/SearchIndex.h"
#include "core/common/Text.h"
#include "support/ReferenceSearch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <unordered_set>

namespace tarnel {
namespace {

using testing::catalogItem;

// Larger than each catalog written out below and than the 300 generated SKUs, so nothing is cut
// there. The random catalogs can hold up to 1,200 items, where this may act as a real limit; that
// does no harm because both searches get the same value.
constexpr std::size_t noLimit = 1000;

// Keeps the result order, so comparing the lists checks ranking as well as membership. Enough
// where the SKUs in a catalog differ; idsOf serves where several items share one SKU.
std::vector<std::string> skusOf(const SearchResults& items)
{
    std::vector<std::string> skus;
    for (const InventoryItem& item : items) skus.push_back(item.sku);
    return skus;
}

// Used where SKUs repeat or one is empty, since the SKU alone would not show which of two equal
// ones came first.
std::vector<std::string> idsOf(const SearchResults& items)
{
    std::vector<std::string> ids;
    for (const InventoryItem& item : items) ids.push_back(item.id);
    return ids;
}

// The defaults leave both filters open and the limit out of the way, so a test names only the
// argument it is about. Arguments are positional: a test that sets a limit has to spell out both
// filters.
std::vector<std::string> find(const SearchIndex& index, std::string_view query,
                              CatalogAssemblyFilter assembly = CatalogAssemblyFilter::all,
                              CatalogCategoryFilter category = CatalogCategoryFilter::all, std::size_t limit = noLimit)
{
    return skusOf(index.search(query, assembly, category, limit));
}

TEST(SearchIndexNormalize, FoldsCaseAndDiacriticsAndKeepsLettersMarksAndNumbers)
{
    // Folding is narrower than full compatibility mapping: ß becomes ss and accents go, but ½
    // stays one character and the full-width letters are lowercased without turning into ASCII.
    // Spaces of all the kinds tried here, the no-break space included, vanish, so text of
    // punctuation alone ends up empty and searches like the empty query.
    const std::pair<const char*, const char*> cases[] = {
        {"W09-30 Café", "w0930cafe"},
        {"CAFÉ", "cafe"},
        {"  -- ,. !", ""},
        {"", ""},
        {"B12_WSx", "b12wsx"},
        {"Straße", "strasse"},
        {"Ångström 3½", "angstrom3½"},
        {"ＡＢ１", "ａｂ１"},
        {"naïve\u00a0tab\tline\n", "naivetabline"},
        {"日本 2", "日本2"},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(SearchIndex::normalize(text), expected) << text;
    }
}

class SearchIndexScoring : public ::testing::Test {
protected:
    // Puts the description into invoiceDescription, which the search reads along with SKU and
    // name. Left out, it is empty, so an item can then match only through its other two texts.
    static InventoryItem named(std::string id, std::string sku, std::string name, std::string description = "")
    {
        InventoryItem item = catalogItem(std::move(id), std::move(sku), std::move(name));
        item.invoiceDescription = std::move(description);
        return item;
    }

    // GoogleTest builds a new fixture for each test, so no test sees another's index. The items
    // stand in neither rank nor key order, so an index that merely kept the catalog order would
    // fail. Here B12-OLD is active, unlike in the first test's own catalog.
    SearchIndex index{{
        named("5", "W9", "B12 Base", "Wall cabinet"),
        named("4", "XB12", "Cross base"),
        named("3", "B12_WS", "Base 12 unassembled"),
        named("2", "B12", "Base"),
        named("6", "W09-30", "Wall 9 by 30", "Door CAFÉ finish"),
        named("7", "WOODGLUE", "Wood glue B12"),
        named("8", "B12-OLD", "Base 12 old"),
        named("9", "SINK", "Sink base", "for B12 runs"),
    }};
};

// For b12 each rank has one holder: B12 equals the query, B12_WS starts with it, XB12 holds it
// further in, W9 has it at the start of its name, and SINK only in its description. W9 before SINK
// is what proves the name rank, as the key order alone would put SINK first.
TEST_F(SearchIndexScoring, ScoresExactThenPrefixThenContainedThenNameThenAnyOtherMatch)
{
    // B12-OLD is inactive; WOODGLUE is hidden; SINK matches through its description.
    SearchIndex withInactive = [] {
        // Built inside a lambda because the last item's status has to be changed before the index
        // is made from the list.
        std::vector<InventoryItem> items{
            named("5", "W9", "B12 Base"),       named("4", "XB12", "Cross base"),
            named("3", "B12_WS", "Base 12"),    named("2", "B12", "Base"),
            named("7", "WOODGLUE", "B12 glue"), named("9", "SINK", "Sink", "for B12 runs"),
        };
        items.push_back(named("8", "B12-OLD", "Base 12 old"));
        items.back().status = "inactive";
        return SearchIndex(items);
    }();
    EXPECT_EQ(find(withInactive, "b12"), (std::vector<std::string>{"B12", "B12_WS", "XB12", "W9", "SINK"}));
    // The limit applies after ranking: the two best remain, not the first two matches in catalog
    // order, which would be W9 and XB12.
    EXPECT_EQ(find(withInactive, "B12", CatalogAssemblyFilter::all, CatalogCategoryFilter::all, 2),
              (std::vector<std::string>{"B12", "B12_WS"}));
    // A limit of zero is a valid request and gives an empty answer rather than meaning unlimited.
    EXPECT_TRUE(find(withInactive, "b12", CatalogAssemblyFilter::all, CatalogCategoryFilter::all, 0).empty());
}

// Words decide whether an item matches, while the query with its spaces folded away decides the
// rank. For 12base, W9 holds the text inside its name yet comes after B12, which has it only
// across the join of SKU and name: so a name counts for rank only when it starts with the query,
// and both fall into the last rank, where key order decides.
TEST_F(SearchIndexScoring, TheWholeQueryRanksAndEveryWordMustMatch)
{
    EXPECT_EQ(find(index, "b 12"), find(index, "b12"));
    // Folded, the query is base12. The names of B12_WS and B12-OLD start with it, so they lead;
    // the other four hold base and 12 apart and follow in key order.
    EXPECT_EQ(find(index, "base 12"), (std::vector<std::string>{"B12_WS", "B12-OLD", "B12", "SINK", "W9", "XB12"}));
    // A word may run across the joins of SKU, name and description.
    EXPECT_EQ(find(index, "12base"), (std::vector<std::string>{"B12", "W9"}));
    EXPECT_EQ(find(index, "cross 12"), (std::vector<std::string>{"XB12"}));
    // Several items hold b12, but none holds zebra, and one unmatched word is enough to rule an
    // item out.
    EXPECT_TRUE(find(index, "b12 zebra").empty());
}

TEST_F(SearchIndexScoring, FoldsAccentsAndPunctuationOfBothSides)
{
    EXPECT_EQ(find(index, "cafe"), (std::vector<std::string>{"W09-30"}));
    EXPECT_EQ(find(index, "Café"), (std::vector<std::string>{"W09-30"}));
    const auto exact = find(index, "w0930");
    // Stops the test here if nothing was found, since front() on an empty vector is undefined.
    ASSERT_FALSE(exact.empty());
    EXPECT_EQ(exact.front(), "W09-30");
    EXPECT_EQ(find(index, "W09 30").front(), "W09-30");
}

// Hiding wins over rank: the first query equals the SKU exactly and would otherwise put the item
// on top. The empty query then lists seven of the fixture's eight items.
TEST_F(SearchIndexScoring, NeverReturnsTheHiddenSKU)
{
    EXPECT_TRUE(find(index, "woodglue").empty());
    EXPECT_TRUE(find(index, "wood glue").empty());
    const auto everything = find(index, "");
    EXPECT_EQ(std::count(everything.begin(), everything.end(), "WOODGLUE"), 0);
    EXPECT_EQ(everything.size(), 7U);
}

// The order reads digits as numbers, so B9 comes before B12 and B100 after b13, whatever the case.
// An item without a SKU is placed by its name: z goes in as B10 Panel, between B9 and B12. The two
// B100 go by identifier, 8 before 9, against their catalog order.
TEST(SearchIndexOrder, EmptyQueryListsEveryShownItemInKeyOrder)
{
    std::vector<InventoryItem> items{
        catalogItem("1", "b13"),  catalogItem("2", "B12"),           catalogItem("3", "B9"),
        catalogItem("9", "B100"), catalogItem("z", "", "B10 Panel"), catalogItem("8", "B100"),
        catalogItem("4", "A1"),   catalogItem("5", "WOODGLUE"),
    };
    items.push_back(catalogItem("6", "B11"));
    // The capital letter matters: a status is recognized as inactive whatever its case, so item 6
    // must be absent below.
    items.back().status = "Inactive";
    const SearchIndex index(items);
    for (const char* query : {"", "   ", " -_. "}) {
        SCOPED_TRACE(query);
        EXPECT_EQ(idsOf(index.search(query, CatalogAssemblyFilter::all, CatalogCategoryFilter::all, noLimit)),
                  (std::vector<std::string>{"4", "3", "z", "2", "1", "8", "9"}));
    }
    // The limit also cuts the list of the empty query, from the front of the key order.
    EXPECT_EQ(idsOf(index.search("", CatalogAssemblyFilter::all, CatalogCategoryFilter::all, 3)),
              (std::vector<std::string>{"4", "3", "z"}));
}

TEST(SearchIndexOrder, KeysThatCompareTheSameKeepTheCatalogOrder)
{
    const SearchIndex index(
        std::vector<InventoryItem>{catalogItem("1", "b12"), catalogItem("2", "B12"), catalogItem("0", "b12")});
    // b12 and B12 compare the same; the two b12 go by identifier, as a group.
    EXPECT_EQ(idsOf(index.search("", CatalogAssemblyFilter::all, CatalogCategoryFilter::all, noLimit)),
              (std::vector<std::string>{"0", "1", "2"}));
    // Canonically equivalent keys are the same text.
    const SearchIndex composed(
        std::vector<InventoryItem>{catalogItem("b", "CAF\u00c9"), catalogItem("a", "CAFE\u0301")});
    // Were the two spellings of É taken as different texts, the one seen first would lead and give
    // b, a. Counted as one text they go by identifier, giving a, b.
    EXPECT_EQ(idsOf(composed.search("", CatalogAssemblyFilter::all, CatalogCategoryFilter::all, noLimit)),
              (std::vector<std::string>{"a", "b"}));
}

// Many SKUs that differ in case, leading zeros and punctuation, listed by the collator's own order.
TEST(SearchIndexOrder, EmptyQueryFollowsTheCollatorForManySKUs)
{
    // Upper and lower case, a doubled zero and several separators make it likely that different
    // SKUs compare the same or nearly so, which is where the order is hardest to get right.
    constexpr std::string_view alphabet = "bBwW0019_-./ ";
    std::uint32_t seed = 11;
    // A linear congruential generator with a fixed seed, so each run and platform gets the same
    // catalog. The unsigned multiplication wraps by definition, and the result uses 15 of the
    // upper bits, 0 to 32,767, as the low bits of such a generator repeat quickly.
    const auto next = [&seed] {
        seed = seed * 1103515245U + 12345U;
        return (seed >> 16U) & 0x7FFFU;
    };
    std::vector<InventoryItem> items;
    for (int index = 0; index < 300; ++index) {
        // The first character is one of three letters, so no SKU is empty and the key is the SKU
        // itself, not the name. Up to five more characters follow.
        std::string sku(1, "BWV"[next() % 3]);
        for (std::uint32_t length = next() % 6; length > 0; --length) sku += alphabet[next() % alphabet.size()];
        // The index at the end keeps identifiers unique; the random number in front makes their
        // order differ from the catalog's, so the tie-break by identifier is really put to the
        // test.
        items.push_back(catalogItem(std::to_string(next() % 1000) + "-" + std::to_string(index), sku));
    }
    // Pointers into items, so that vector must not grow or be reordered from here on.
    std::vector<const InventoryItem*> expected;
    for (const InventoryItem& item : items) expected.push_back(&item);
    // Has to be stable: SKUs that compare the same stay in catalog order, and the next step reads
    // from that order which text appeared first.
    std::stable_sort(expected.begin(), expected.end(), [](const InventoryItem* a, const InventoryItem* b) {
        return text::localizedStandardCompare(a->sku, b->sku) < 0;
    });
    // Within keys the collator calls the same: the same texts together, in the order they first
    // appear, each by identifier.
    for (auto start = expected.begin(); start != expected.end();) {
        // Equal keys are adjacent after the sort, so the group ends at the first item that
        // compares differently. The first item compares equal to itself, so a group is never empty
        // and the outer loop moves forward.
        auto end = std::find_if(start, expected.end(), [&](const InventoryItem* item) {
            return text::localizedStandardCompare(item->sku, (*start)->sku) != 0;
        });
        std::vector<std::string> texts;
        for (auto at = start; at != end; ++at) {
            if (std::find(texts.begin(), texts.end(), (*at)->sku) == texts.end()) texts.push_back((*at)->sku);
        }
        // Sorts by the place of the SKU's exact text in texts, then by identifier. With b12 (1),
        // B12 (2), b12 (0), texts is b12, B12 and the result is 0, 1, 2. Each SKU of the group is
        // in texts, so both lookups succeed.
        std::stable_sort(start, end, [&](const InventoryItem* a, const InventoryItem* b) {
            const auto groupA = std::find(texts.begin(), texts.end(), a->sku);
            const auto groupB = std::find(texts.begin(), texts.end(), b->sku);
            return groupA != groupB ? groupA < groupB : a->id < b->id;
        });
        start = end;
    }
    std::vector<std::string> expectedIDs;
    for (const InventoryItem* item : expected) {
        if (item->isActive() && !isHiddenFromBrowsing(item->sku)) expectedIDs.push_back(item->id);
    }
    const SearchIndex index(items);
    EXPECT_EQ(idsOf(index.search("", CatalogAssemblyFilter::all, CatalogCategoryFilter::all, noLimit)), expectedIDs);
}

// A SKU the table does not know is found under uncategorized instead of dropping out of all
// categories. W3030_WS is there to be left out of each filter tried, and a category without items
// gives an empty answer.
TEST(SearchIndexFilters, CategoryFilterUsesTheBuiltInTable)
{
    const SearchIndex index(std::vector<InventoryItem>{catalogItem("1", "B12_WS"), catalogItem("2", "W3030_WS"),
                                                       catalogItem("3", "TK8_WS"), catalogItem("4", "MYSTERY")});
    EXPECT_EQ(find(index, "", CatalogAssemblyFilter::all, CatalogCategoryFilter::base),
              (std::vector<std::string>{"B12_WS"}));
    EXPECT_EQ(find(index, "", CatalogAssemblyFilter::all, CatalogCategoryFilter::accessories),
              (std::vector<std::string>{"TK8_WS"}));
    EXPECT_EQ(find(index, "", CatalogAssemblyFilter::all, CatalogCategoryFilter::uncategorized),
              (std::vector<std::string>{"MYSTERY"}));
    EXPECT_TRUE(find(index, "", CatalogAssemblyFilter::all, CatalogCategoryFilter::vanity).empty());
}

// Only B12 has both forms, so only its two items are told apart. W3030_WS carries the same suffix
// but has no twin and, like DOOR, appears under both filters; hiding it from one would leave that
// list without the product.
TEST(SearchIndexFilters, TwinsGetAModeOnlyWhenBothFormsAreActive)
{
    const std::vector<InventoryItem> both{catalogItem("1", "B12_WS"), catalogItem("2", "B12_WSx"),
                                          catalogItem("3", "W3030_WS"), catalogItem("4", "DOOR")};
    const SearchIndex index(both);
    EXPECT_EQ(find(index, "", CatalogAssemblyFilter::assembled),
              (std::vector<std::string>{"B12_WSx", "DOOR", "W3030_WS"}));
    EXPECT_EQ(find(index, "", CatalogAssemblyFilter::unassembled),
              (std::vector<std::string>{"B12_WS", "DOOR", "W3030_WS"}));
    EXPECT_EQ(find(index, "", CatalogAssemblyFilter::all).size(), 4U);

    std::vector<InventoryItem> oneInactive = both;
    oneInactive[1].status = "inactive";
    const SearchIndex lonely(oneInactive);
    // With its twin inactive, B12_WS must stay visible under each filter, including the one for
    // the form it does not have.
    for (CatalogAssemblyFilter filter : allCatalogAssemblyFilters) {
        EXPECT_EQ(find(lonely, "b12", filter), (std::vector<std::string>{"B12_WS"})) << rawValue(filter);
    }
}

TEST(SearchIndexFilters, ATwinCountsWhereverItSitsAndOnlyWhenActive)
{
    // A listed form of B12 is shown under the other form's filter only while it has no active twin.
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, bool>> items;  // SKU, active, in catalog order
        std::vector<std::string> assembled;
        std::vector<std::string> unassembled;
    };
    // These vary distance, order and repeats, because a search that looks only at the neighboring
    // item, or stops at the first twin it meets, would pass the simple cases. In the fourth,
    // inactive copies stand on both sides of B12_WS and the active twin comes last; it must still
    // count. The query b12 keeps DOOR and W3030_WS out of the expected lists.
    const Case cases[] = {
        {"twins side by side", {{"B12_WS", true}, {"B12_WSx", true}}, {"B12_WSx"}, {"B12_WS"}},
        {"assembled form first", {{"B12_WSx", true}, {"B12_WS", true}}, {"B12_WSx"}, {"B12_WS"}},
        {"twins apart", {{"B12_WS", true}, {"DOOR", true}, {"W3030_WS", true}, {"B12_WSx", true}}, {"B12_WSx"}, {"B12_WS"}},
        {"inactive neighbor, active twin further on",
         {{"B12_WSx", false}, {"B12_WS", true}, {"B12_WSx", false}, {"DOOR", true}, {"B12_WSx", true}},
         {"B12_WSx"},
         {"B12_WS"}},
        {"only inactive twins", {{"B12_WSx", false}, {"B12_WS", true}, {"B12_WSx", false}}, {"B12_WS"}, {"B12_WS"}},
        {"inactive unassembled neighbor", {{"B12_WS", false}, {"B12_WSx", true}}, {"B12_WSx"}, {"B12_WSx"}},
    };
    for (const Case& test : cases) {
        std::vector<InventoryItem> items;
        for (const auto& [sku, active] : test.items) {
            // The identifier is the item's position, taken from the size before the item is added.
            items.push_back(catalogItem(std::to_string(items.size()), sku));
            if (!active) items.back().status = "inactive";
        }
        const SearchIndex index(items);
        EXPECT_EQ(find(index, "b12", CatalogAssemblyFilter::assembled), test.assembled) << test.name;
        EXPECT_EQ(find(index, "b12", CatalogAssemblyFilter::unassembled), test.unassembled) << test.name;
    }
}

TEST(CatalogAssemblyFilter, ModeClaimedByASKU)
{
    using enum QuoteAssemblyMode;
    // The part after the last underscore decides, and a final lowercase x marks the assembled
    // form. It must have something before it: x alone reads as unassembled, xx as assembled. A
    // capital X is an ordinary letter, and a digit, an É or nothing after the underscore gives no
    // mode. BEP_WS and TK8_SW get none despite their suffix, so the part before it matters too.
    const std::pair<const char*, std::optional<QuoteAssemblyMode>> cases[] = {
        {"B12_WS", unassembled},  {"B12_WSx", assembled},   {"B12_SW", unassembled},  {"B12_SWx", assembled},
        {"B12_x", unassembled},   {"B12_xx", assembled},    {"BEP_WS", std::nullopt}, {"BEP_WSx", assembled},
        {"B12_W1", std::nullopt}, {"B12_", std::nullopt},   {"B12", std::nullopt},    {"A_B_WS", unassembled},
        {"B12_WSX", unassembled}, {"B12_WÉ", std::nullopt}, {"TK8_SW", std::nullopt},
    };
    for (const auto& [sku, mode] : cases) {
        EXPECT_EQ(assemblyOf(sku), mode) << sku;
    }
    EXPECT_TRUE(includes(CatalogAssemblyFilter::assembled, "B12_WSx"));
    EXPECT_FALSE(includes(CatalogAssemblyFilter::assembled, "B12_WS"));
    // A SKU that claims no mode passes the filter; only one that claims the other mode is kept
    // out.
    EXPECT_TRUE(includes(CatalogAssemblyFilter::assembled, "B12"));
    EXPECT_EQ(title(CatalogAssemblyFilter::all), "All items");
    // Raw values are matched exactly, case included, and an unknown one gives no value rather than
    // a default.
    EXPECT_EQ(catalogAssemblyFilterFromRaw("assembled"), CatalogAssemblyFilter::assembled);
    EXPECT_EQ(catalogAssemblyFilterFromRaw("Assembled"), std::nullopt);
}

TEST(CatalogAssemblyFilter, ModeInTheCatalogNeedsTheActiveTwin)
{
    using enum QuoteAssemblyMode;
    // Both BEP forms are in the set and still get no mode: BEP_WS claims none by itself, so the
    // two do not make a pair. W30_WS and B15_WSx each lack their other form.
    const std::unordered_set<std::string> active{"B12_WS", "B12_WSx", "BEP_WS", "BEP_WSx",
                                                 "B12_x",  "B12_xx",  "W30_WS", "B15_WSx"};
    const std::pair<const char*, std::optional<QuoteAssemblyMode>> cases[] = {
        {"B12_WS", unassembled}, {"B12_WSx", assembled}, {"BEP_WS", std::nullopt}, {"BEP_WSx", std::nullopt},
        {"B12_x", unassembled},  {"B12_xx", assembled},  {"W30_WS", std::nullopt}, {"B15_WSx", std::nullopt},
    };
    for (const auto& [sku, mode] : cases) {
        EXPECT_EQ(assemblyOf(sku, active), mode) << sku;
    }
    EXPECT_EQ(assemblyOf("B12_x", {"B12_x", "B12_xx"}), unassembled);
    EXPECT_EQ(assemblyOf("B12_x", {"B12_x"}), std::nullopt);
}

// Identifier 1 occurs twice among the regular items, and the later one wins; identifier 2 occurs
// in both lists, and the composite wins. Five distinct entries would mean a duplicate slipped
// through.
TEST(SearchIndexMerge, KeepsOneItemPerIdentifierAndTheCompositeWins)
{
    InventoryItem composite = catalogItem("2", "KIT_WS", "Kit");
    composite.kind = ItemKind::composite;
    const auto merged = SearchIndex::merge({catalogItem("1", "A"), catalogItem("2", "KIT_WS", "Regular copy"),
                                            catalogItem("3", "C"), catalogItem("1", "A again")},
                                           {composite, catalogItem("4", "D")});
    ASSERT_EQ(merged.size(), 4U);
    // emplace ignores an identifier already present, so a map as large as the merged list proves
    // there are no repeats. Looking items up by identifier also leaves the order of the merged
    // list open.
    std::map<std::string, InventoryItem> byID;
    for (const InventoryItem& item : merged) byID.emplace(item.id, item);
    EXPECT_EQ(byID.size(), 4U);
    EXPECT_EQ(byID.at("2"), composite);
    EXPECT_EQ(byID.at("1").sku, "A again");
    EXPECT_TRUE(SearchIndex::merge({}, {}).empty());
}

TEST(SearchIndexOrder, ALimitCutsTheFullAnswerWhateverTheFilters)
{
    // The search stops early once no better match can follow; its answer must still be a cut of the whole one.
    std::vector<InventoryItem> items;
    // B12, B-12, b12 and B12. all fold to b12 and tie for an exact match, while B 1 2 Z folds to
    // b12z and matches by prefix despite its different spelling. Such items are easily missed by a
    // search that stops too soon.
    const char* skus[] = {"B12",    "B12_WS", "B12_WSx", "B-12", "B12A", "XB12", "b12",    "W3030_WS", "W3030_WSx",
                          "B15_WS", "B12.",   "TK8_WS",  "",     "BB12", "B1",   "b12_ws", "B 12A",    "B 1 2 Z"};
    for (std::size_t index = 0; index < std::size(skus); ++index) {
        items.push_back(catalogItem(std::to_string(index), skus[index], index % 3 == 0 ? "B12 base" : "Wall 30"));
    }
    items[4].status = "inactive";
    const SearchIndex index(items);
    for (const char* query : {"", "b", "b12", "B 12", "b12ws", "b12_wsx", "w", "base", "12", "zz"}) {
        for (CatalogAssemblyFilter assembly : allCatalogAssemblyFilters) {
            for (CatalogCategoryFilter category : allCatalogCategoryFilters) {
                const auto whole = idsOf(index.search(query, assembly, category, noLimit));
                // Runs one past the full size to cover a limit larger than the answer. When
                // nothing matches, limit 1 is still tried.
                for (std::size_t limit = 1; limit <= whole.size() + 1; ++limit) {
                    SCOPED_TRACE(std::string(query) + " " + std::string(rawValue(assembly)) + " " +
                                 std::string(rawValue(category)) + " " + std::to_string(limit));
                    const auto cut = idsOf(index.search(query, assembly, category, limit));
                    // Identifiers are unique here, so equal lists mean the very same items in the
                    // same order.
                    ASSERT_EQ(cut, std::vector<std::string>(
                                       whole.begin(),
                                       whole.begin() + static_cast<std::ptrdiff_t>(std::min(limit, whole.size()))));
                }
            }
        }
    }
}

// Catalogs and queries made at random, the way staff type them: the search through the postings
// must give the plain scan's answer, item for item, whatever the filters and the limit.
TEST(SearchIndexProperty, AnswersAsThePlainScanOnRandomCatalogsAndQueries)
{
    // The seed is fixed, but the standard leaves the distributions' method to the library, so a
    // failing round is sure to come back only with the same standard library.
    std::mt19937 random(20'261'217);
    // The choices must not be empty: size minus one would wrap around to a huge upper bound.
    const auto pick = [&random](auto const& choices) {
        return choices[std::uniform_int_distribution<std::size_t>(0, std::size(choices) - 1)(random)];
    };
    const auto chance = [&random](int percent) { return std::uniform_int_distribution<int>(0, 99)(random) < percent; };
    const std::array<const char*, 14> families{"B", "W",   "DB", "SB", "BBC", "V", "TK",
                                               "b", "WDC", "LS", "X",  "",    "Ö", "CM"};
    const std::array<const char*, 9> lines{"WS", "SW", "AB", "ws", "É", "", "WS-2", "BB", "x"};
    const std::array<const char*, 12> names{"Base",  "Wall",   "Drawer base", "Sink base",
                                            "Café",  "base12", "B12 base",    "Toe kick",
                                            "Crème", "",       "Wall 30",     "Blind base B"};
    const std::array<const char*, 10> descriptions{
        "",  "Shaker white", "Façade café crème", "for B12 runs", "base 12 wide", "naïve oak", "W3030 twin",
        "x", "cab inet",     "Straße bb"};
    const std::array<const char*, 12> typed{"b",  "B12", "base", "base 12", "12",    "cafe",
                                            "ws", "x",   "w30",  "b 1",     "crème", "zz"};
    for (int round = 0; round < 60; ++round) {
        std::vector<InventoryItem> items;
        // Mostly small catalogs, indexed on this thread without gram tables; two large enough for
        // the tables and the build's threads.
        const int count = round % 30 == 29 ? std::uniform_int_distribution<int>(1'024, 1'200)(random)
                                           : std::uniform_int_distribution<int>(1, 120)(random);
        for (int index = 0; index < count; ++index) {
            // Few families, numbers and suffixes make repeated SKUs and pairs of forms likely,
            // such as B12_WS beside B12_WSx. The empty family and the accented one test unusual
            // keys.
            std::string sku = pick(families);
            if (chance(85)) sku += std::to_string(std::uniform_int_distribution<int>(0, 42)(random));
            if (chance(30)) sku += std::to_string(std::uniform_int_distribution<int>(0, 9)(random) * 6);
            if (chance(70)) {
                sku += chance(90) ? "_" : "-";
                sku += pick(lines);
                if (chance(45)) sku += "x";
            }
            if (chance(3)) sku = "WOODGLUE";
            // Comes last, so it also overrides the hidden SKU; such items are ordered by name.
            if (chance(4)) sku.clear();
            std::string name = pick(names);
            if (chance(50)) name += " " + std::to_string(std::uniform_int_distribution<int>(9, 36)(random));
            InventoryItem item =
                catalogItem(std::to_string(std::uniform_int_distribution<int>(0, 40)(random)), sku, name);
            item.invoiceDescription = pick(descriptions);
            if (chance(8)) item.status = "inactive";
            item.unit = std::to_string(index);  // tells apart items alike in everything the search reads
            items.push_back(std::move(item));
        }
        const SearchIndex index(items);
        const testing::ReferenceSearch reference(items);
        std::vector<std::string> queries{"", " ", "-"};
        for (int made = 0; made < 25; ++made) {
            if (chance(40)) {
                queries.push_back(pick(typed));
                continue;
            }
            // A piece of some item's SKU, name or description, in the case and punctuation it has there.
            const InventoryItem& item = items[std::uniform_int_distribution<std::size_t>(0, items.size() - 1)(random)];
            const std::string source = pick(std::array<std::string, 3>{item.sku, item.name, item.invoiceDescription});
            // Needed before the next line, where size minus one would wrap for an empty text.
            // Skipped attempts are not made up for, so a round may have fewer than 25 made
            // queries.
            if (source.empty()) continue;
            // Positions count bytes, so a piece may begin or end inside a character: byte 4 of
            // Café is the second half of é. Both searches must then treat the broken text alike.
            // substr shortens a piece that would run past the end.
            const std::size_t start = std::uniform_int_distribution<std::size_t>(0, source.size() - 1)(random);
            std::string query = source.substr(start, std::uniform_int_distribution<std::size_t>(1, 7)(random));
            if (chance(25)) query += " " + std::string(pick(typed));
            queries.push_back(query);
        }
        for (const std::string& query : queries) {
            // The first pass leaves both filters open, so each query is compared on the whole
            // catalog at least once; the other two draw filters at random.
            for (int filters = 0; filters < 3; ++filters) {
                const CatalogAssemblyFilter assembly =
                    filters == 0 ? CatalogAssemblyFilter::all : pick(allCatalogAssemblyFilters);
                const CatalogCategoryFilter category =
                    filters == 0 ? CatalogCategoryFilter::all : pick(allCatalogCategoryFilters);
                for (const std::size_t limit : {std::size_t{1}, std::size_t{3}, std::size_t{10}, noLimit}) {
                    SCOPED_TRACE("round " + std::to_string(round) + " query \"" + query + "\" " +
                                 std::string(rawValue(assembly)) + " " + std::string(rawValue(category)) + " limit " +
                                 std::to_string(limit));
                    std::vector<std::string> expected;
                    // The reference hands back pointers while the index gives items, so both are
                    // reduced to unit and SKU. The unit is the catalog position, which exposes a
                    // swap between items that look alike.
                    for (const InventoryItem* found : reference.search(query, assembly, category, limit)) {
                        expected.push_back(found->unit + " " + found->sku);
                    }
                    std::vector<std::string> actual;
                    for (const InventoryItem& found : index.search(query, assembly, category, limit)) {
                        actual.push_back(found.unit + " " + found.sku);
                    }
                    // Ends the whole test at the first difference, with the trace naming round,
                    // query, filters and limit; carrying on could repeat one fault across up to
                    // 20,160 comparisons.
                    ASSERT_EQ(actual, expected);
                }
            }
        }
    }
}

TEST(SearchIndex, ResultsOutliveTheIndex)
{
    // Declared outside the block so that the index is destroyed before the results are read.
    // Results that only pointed into the index would dangle here, which a memory checker would
    // report even if the values still looked right.
    SearchResults results;
    {
        const SearchIndex index(std::vector<InventoryItem>{catalogItem("1", "B12"), catalogItem("2", "B15")});
        results = index.search("b1", CatalogAssemblyFilter::all, CatalogCategoryFilter::all, noLimit);
    }
    ASSERT_EQ(results.size(), 2U);
    EXPECT_EQ(results[0].sku, "B12");
    EXPECT_EQ(results[1].id, "2");
}

TEST(SearchIndex, EmptyIndexFindsNothing)
{
    // A default-made index must take searches without any catalog, for the listing query as well
    // as for a word.
    const SearchIndex index;
    EXPECT_EQ(index.size(), 0U);
    EXPECT_TRUE(find(index, "").empty());
    EXPECT_TRUE(find(index, "b12").empty());
}

}  // namespace
}  // namespace tarnel
