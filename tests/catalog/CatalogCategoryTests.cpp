/*
 * Pins the built-in SKU table and the rules that read it: category lookup, the SKU swap between
 * assembled and unassembled, hidden SKUs, category filters and stepping through filters. The table
 * is checked by totals and by the edges of its runs, so a lost, doubled or moved row shows up.
 * Later tests are mostly tables of input and expected result, where std::nullopt stands for no
 * match or no change.
 */
#include "core/catalog/CatalogAssemblyFilter.h"
#include "core/catalog/CatalogCategory.h"
#include "core/catalog/CatalogCategoryFilter.h"
#include "core/catalog/FilterCycle.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

namespace tarnel {
namespace {

TEST(CatalogCategoryTable, HasEveryRowOnceInItsRuns)
{
    const auto rows = catalogCategoryRows();
    // Stops here on a wrong size, since the marks below index rows up to 200.
    ASSERT_EQ(rows.size(), 201U);
    std::set<std::string_view> skus;
    std::map<CatalogCategory, int> counts;
    int unassembled = 0;
    for (const CatalogCategoryRow& row : rows) {
        // insert reports false in second when the SKU is already in the set, which is how a
        // duplicate row is caught.
        EXPECT_TRUE(skus.insert(row.sku).second) << row.sku;
        ++counts[row.category];
        if (row.sku.ends_with("_WS")) ++unassembled;
    }
    // The four totals add up to the row count: 55 + 73 + 13 + 60 = 201. Base and accessories each
    // come in two runs, base as 46 + 9 rows and accessories as 45 + 15.
    EXPECT_EQ(counts[CatalogCategory::base], 55);
    EXPECT_EQ(counts[CatalogCategory::wall], 73);
    EXPECT_EQ(counts[CatalogCategory::vanity], 13);
    EXPECT_EQ(counts[CatalogCategory::accessories], 60);
    EXPECT_EQ(counts[CatalogCategory::uncategorized], 0);
    // The other nine rows do not end in _WS; BDFF30-B is one of them.
    EXPECT_EQ(unassembled, 192);
    EXPECT_EQ(catalogCategorySnapshot().size(), 201U);

    // The first and last row of every run, in table order.
    const std::tuple<std::size_t, const char*, CatalogCategory> marks[] = {
        {0, "W0930_WS", CatalogCategory::wall},
        {72, "WBC2742_WS", CatalogCategory::wall},
        {73, "B09_WS", CatalogCategory::base},
        {118, "OVD3396_WS", CatalogCategory::base},
        {119, "V2418_WS", CatalogCategory::vanity},
        {131, "VSD4821_WS", CatalogCategory::vanity},
        {132, "WG1230_WS", CatalogCategory::accessories},
        {176, "SBM2_WS", CatalogCategory::accessories},
        {177, "FD30_WS", CatalogCategory::base},
        {185, "ROLL-OUT36_WS", CatalogCategory::base},
        {186, "SAMPLE DOOR_WS", CatalogCategory::accessories},
        {200, "TOUCHUP KIT_WS", CatalogCategory::accessories},
    };
    for (const auto& [index, sku, category] : marks) {
        EXPECT_EQ(rows[index].sku, sku) << index;
        EXPECT_EQ(rows[index].category, category) << index;
    }
}

TEST(CatalogCategoryTable, CategoryOfASKU)
{
    // Outer whitespace is trimmed and a single lowercase x after _WS is ignored, so B12_WSx finds
    // B12_WS. A second x, a capital X or lowercase letters elsewhere find nothing. The x is
    // dropped only after _WS, so BDFF30-Bx does not find BDFF30-B.
    const std::pair<const char*, CatalogCategory> cases[] = {
        {"B12_WS", CatalogCategory::base},
        {"B12_WSx", CatalogCategory::base},
        {" B12_WS\n", CatalogCategory::base},
        {"\tW3030_WSx ", CatalogCategory::wall},
        {"b12_ws", CatalogCategory::uncategorized},
        {"B12_WSxx", CatalogCategory::uncategorized},
        {"B12_WSX", CatalogCategory::uncategorized},
        {"BDFF30-B", CatalogCategory::accessories},
        {"BDFF30-Bx", CatalogCategory::uncategorized},
        {"SKIN PANEL 3696_WS", CatalogCategory::accessories},
        {"HDP-1.5_WS", CatalogCategory::accessories},
        {"VSD3621L_WS", CatalogCategory::vanity},
        {"", CatalogCategory::uncategorized},
        {"WOODGLUE", CatalogCategory::uncategorized},
    };
    for (const auto& [sku, category] : cases) {
        EXPECT_EQ(catalogCategoryOf(sku), category) << "'" << sku << "'";
    }
}

TEST(QuoteAssemblyMode, ReplacementSKUsLeaveAccessoriesAlone)
{
    using enum QuoteAssemblyMode;
    EXPECT_EQ(accessorySKUs().size(), 60U);
    EXPECT_TRUE(accessorySKUs().contains("FP24-3_WS"));
    EXPECT_TRUE(accessorySKUs().contains("BDFF30-B"));
    // No value means the SKU stays as it is. Going to assembled appends x to a SKU ending in WS,
    // even one outside the table such as CUSTOMWS, but not to the accessory TK8_WS. Going back
    // strips the x from TK8_WSx too, so an accessory that carries one is put right.
    const std::tuple<QuoteAssemblyMode, const char*, std::optional<std::string>> cases[] = {
        {assembled, "B12_WS", "B12_WSx"},      {assembled, "TK8_WS", std::nullopt},
        {assembled, "B12_WSx", std::nullopt},  {assembled, "B12_ws", std::nullopt},
        {assembled, "CUSTOMWS", "CUSTOMWSx"},  {unassembled, "B12_WSx", "B12_WS"},
        {unassembled, "TK8_WSx", "TK8_WS"},    {unassembled, "B12_WSX", std::nullopt},
        {unassembled, "B12_WS", std::nullopt},
    };
    for (const auto& [mode, sku, expected] : cases) {
        EXPECT_EQ(replacementSKU(mode, sku), expected) << title(mode) << " " << sku;
    }
}

TEST(CatalogCategoryTable, HiddenSKUsAreExactAfterTrimming)
{
    // The match is on the whole SKU and its case; only outer whitespace is forgiven.
    EXPECT_TRUE(isHiddenFromBrowsing("WOODGLUE"));
    EXPECT_TRUE(isHiddenFromBrowsing("  WOODGLUE \n"));
    EXPECT_FALSE(isHiddenFromBrowsing("woodglue"));
    EXPECT_FALSE(isHiddenFromBrowsing("WOODGLUE_WS"));
    EXPECT_EQ(hiddenFromBrowsing().size(), 1U);
}

TEST(CatalogCategoryFilter, TitlesRawValuesAndIncludes)
{
    EXPECT_EQ(title(CatalogCategoryFilter::all), "All categories");
    EXPECT_EQ(title(CatalogCategoryFilter::base), "Base");
    EXPECT_EQ(title(CatalogCategoryFilter::uncategorized), "Uncategorized");
    // Must hold one entry per filter, in the same order, because the loop below runs over the
    // filters and indexes this array.
    const char* raws[] = {"all", "base", "wall", "vanity", "accessories", "uncategorized"};
    for (std::size_t index = 0; index < allCatalogCategoryFilters.size(); ++index) {
        EXPECT_EQ(rawValue(allCatalogCategoryFilters[index]), raws[index]);
        EXPECT_EQ(catalogCategoryFilterFromRaw(raws[index]), allCatalogCategoryFilters[index]);
        // The JSON form must survive a round trip as well as the plain raw text.
        EXPECT_EQ(Json(allCatalogCategoryFilters[index]).get<CatalogCategoryFilter>(),
                  allCatalogCategoryFilters[index]);
    }
    EXPECT_EQ(catalogCategoryFilterFromRaw("All"), std::nullopt);
    // "all" is a filter but not a category, so only the filter parser accepts it.
    EXPECT_EQ(catalogCategoryFromRaw("all"), std::nullopt);
    EXPECT_EQ(category(CatalogCategoryFilter::all), std::nullopt);
    EXPECT_EQ(category(CatalogCategoryFilter::vanity), CatalogCategory::vanity);

    for (CatalogCategory category : allCatalogCategories) {
        EXPECT_TRUE(includes(CatalogCategoryFilter::all, category));
        EXPECT_EQ(includes(CatalogCategoryFilter::uncategorized, category), category == CatalogCategory::uncategorized);
        EXPECT_EQ(includes(CatalogCategoryFilter::wall, category), category == CatalogCategory::wall);
    }
}

TEST(FilterCycle, StepsWithWrapAround)
{
    using enum CatalogCategoryFilter;
    struct Case {
        CatalogCategoryFilter from;
        std::int64_t by;
        CatalogCategoryFilter expected;
    };
    // With six filters, positions wrap modulo 6 both ways: base is at 1, and 1 + 7 = 8 lands on 2,
    // wall; all is at 0, and -7 lands on 5, uncategorized.
    const Case cases[] = {
        {uncategorized, 1, all}, {all, -1, uncategorized}, {base, 7, wall}, {all, -7, uncategorized},
        {base, 0, base},         {vanity, 12, vanity},     {wall, -2, all}, {all, 1, base},
    };
    for (const Case& step : cases) {
        SCOPED_TRACE(std::string(rawValue(step.from)) + " by " + std::to_string(step.by));
        EXPECT_EQ(FilterCycle::step(allCatalogCategoryFilters, step.from, step.by), step.expected);
    }

    // Vanity is not in this list, so there is no position to step from: steps of 0 and 1 give the
    // first entry, and -1 gives the last.
    const std::vector<CatalogCategoryFilter> some{base, wall};
    EXPECT_EQ(FilterCycle::step(some, vanity, 1), base);
    EXPECT_EQ(FilterCycle::step(some, vanity, 0), base);
    EXPECT_EQ(FilterCycle::step(some, vanity, -1), wall);
    EXPECT_EQ(FilterCycle::step(std::vector<CatalogCategoryFilter>{}, base, 1), std::nullopt);
    EXPECT_EQ(FilterCycle::step(allCatalogAssemblyFilters, CatalogAssemblyFilter::all, 1),
              CatalogAssemblyFilter::unassembled);
    // The first occurrence decides the position.
    EXPECT_EQ(FilterCycle::step(std::vector<int>{1, 2, 1, 3}, 1, 3), 3);
}

}  // namespace
}  // namespace tarnel
