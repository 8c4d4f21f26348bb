/*
 * Assigns a SKU its category from a fixed table and names the categories for storage and display.
 * A lookup trims the SKU only when its ends call for it, tries the exact text in a map built from
 * the rows, and then tries the unassembled form of an assembled SKU. A separate set, reached
 * through the same trimming, marks the SKUs kept out of browsing. The map and the set hold views
 * of string literals, so they own no text and stay valid for the whole run.
 */
#include "core/catalog/CatalogCategory.h"

#include "core/common/StoredJson.h"
#include "core/common/Text.h"

#include <nlohmann/json.hpp>

namespace tarnel {

namespace {

// The raw value is what goes into JSON and is compared when reading; the title is only for
// display.
struct CategoryInfo {
    std::string_view rawValue;
    std::string_view title;
};

// Indexed by the enumerator's number, so the order must follow CatalogCategory: base is 0, wall 1,
// up to uncategorized at 4. Swapped entries would still compile and mislabel both categories.
constexpr std::array<CategoryInfo, 5> categoryInfos{{
    {"base", "Base"},
    {"wall", "Wall"},
    {"vanity", "Vanity"},
    {"accessories", "Accessories"},
    {"uncategorized", "Uncategorized"},
}};

using enum CatalogCategory;

// The size is written out and must change with the rows. One row too many fails to compile, but
// one too few leaves a last row with an empty SKU in category base. SKUs are matched exactly,
// inner spaces included, as in "WF3 30_WS". Assembled forms are not listed, since the lookup
// derives them from the "_WS" rows.
constexpr std::array<CatalogCategoryRow, 201> rows{{
    {"W0930_WS", wall},
    {"W1230_WS", wall},
    {"W1530_WS", wall},
    {"W1830_WS", wall},
    {"W2130_WS", wall},
    {"W0936_WS", wall},
    {"W1236_WS", wall},
    {"W1536_WS", wall},
    {"W1836_WS", wall},
    {"W2136_WS", wall},
    {"W2430_WS", wall},
    {"W2730_WS", wall},
    {"W3030_WS", wall},
    {"W3330_WS", wall},
    {"W3630_WS", wall},
    {"W2436_WS", wall},
    {"W2736_WS", wall},
    {"W3036_WS", wall},
    {"W3336_WS", wall},
    {"W3636_WS", wall},
    {"W302424_WS", wall},
    {"W362424_WS", wall},
    {"W0942_WS", wall},
    {"W1242_WS", wall},
    {"W1542_WS", wall},
    {"W1842_WS", wall},
    {"W2142_WS", wall},
    {"W2442_WS", wall},
    {"W2742_WS", wall},
    {"W3042_WS", wall},
    {"W3342_WS", wall},
    {"W3642_WS", wall},
    {"W301224_WS", wall},
    {"W301524_WS", wall},
    {"W301824_WS", wall},
    {"W302124_WS", wall},
    {"W331224_WS", wall},
    {"W331524_WS", wall},
    {"W331824_WS", wall},
    {"W332124_WS", wall},
    {"W332424_WS", wall},
    {"W361224_WS", wall},
    {"W361524_WS", wall},
    {"W361824_WS", wall},
    {"W362124_WS", wall},
    {"W3024_WS", wall},
    {"W3624_WS", wall},
    {"W2418_WS", wall},
    {"W3012_WS", wall},
    {"W3015_WS", wall},
    {"W3018_WS", wall},
    {"W3021_WS", wall},
    {"W3612_WS", wall},
    {"W3615_WS", wall},
    {"W3618_WS", wall},
    {"W3621_WS", wall},
    {"WMC2730_WS", wall},
    {"WMC2736_WS", wall},
    {"WMC2742_WS", wall},
    {"WRC3018_WS", wall},
    {"GH30_WS", wall},
    {"WDC243012_WS", wall},
    {"WDC243612_WS", wall},
    {"WDC244212_WS", wall},
    {"WEOS30_WS", wall},
    {"WEOS36_WS", wall},
    {"WEOS42_WS", wall},
    {"WEC1230_WS", wall},
    {"WEC1236_WS", wall},
    {"WEC1242_WS", wall},
    {"WBC2730_WS", wall},
    {"WBC2736_WS", wall},
    {"WBC2742_WS", wall},
    {"B09_WS", base},
    {"B12_WS", base},
    {"B15_WS", base},
    {"B18_WS", base},
    {"B21_WS", base},
    {"B24_WS", base},
    {"B27_WS", base},
    {"B30_WS", base},
    {"B33_WS", base},
    {"B36_WS", base},
    {"DB12_WS", base},
    {"DB15_WS", base},
    {"DB18_WS", base},
    {"DB21_WS", base},
    {"DB24_WS", base},
    {"DB27_WS", base},
    {"DB30_WS", base},
    {"DB36_WS", base},
    {"SB30_WS", base},
    {"SB33_WS", base},
    {"SB36_WS", base},
    {"FSB36_WS", base},
    {"SBA36_WS", base},
    {"SBA42_WS", base},
    {"BBC36-12_WS", base},
    {"BBC42-18_WS", base},
    {"LS33_WS", base},
    {"LS36_WS", base},
    {"MDB30_WS", base},
    {"B09POUT_WS", base},
    {"B12POUT_WS", base},
    {"B18GC_WS", base},
    {"BES09_WS", base},
    {"BEA12_WS", base},
    {"BEC24_WS", base},
    {"PW183024_WS", base},
    {"PW183624_WS", base},
    {"PW184224_WS", base},
    {"PW243024_WS", base},
    {"PW243624_WS", base},
    {"PW244224_WS", base},
    {"PB185424_WS", base},
    {"PB245424_WS", base},
    {"OVD3384_WS", base},
    {"OVD3390_WS", base},
    {"OVD3396_WS", base},
    {"V2418_WS", vanity},
    {"V2421_WS", vanity},
    {"V3021_WS", vanity},
    {"V3621_WS", vanity},
    {"VSD1221_WS", vanity},
    {"VSD1521_WS", vanity},
    {"VSD1821_WS", vanity},
    {"VSD2121_WS", vanity},
    {"VSD3621L_WS", vanity},
    {"VSD3621R_WS", vanity},
    {"VSD4221L_WS", vanity},
    {"VSD4221R_WS", vanity},
    {"VSD4821_WS", vanity},
    {"WG1230_WS", accessories},
    {"WG1530_WS", accessories},
    {"WG1830_WS", accessories},
    {"WG1236_WS", accessories},
    {"WG1536_WS", accessories},
    {"WG1836_WS", accessories},
    {"WG1242_WS", accessories},
    {"WG1542_WS", accessories},
    {"WG1842_WS", accessories},
    {"WDCG2430_WS", accessories},
    {"WDCG2436_WS", accessories},
    {"WDCG2442_WS", accessories},
    {"DP1230_WS", accessories},
    {"DP1236_WS", accessories},
    {"DP1242_WS", accessories},
    {"FP24-3_WS", accessories},
    {"HDP-1.5_WS", accessories},
    {"BEP_WS", accessories},
    {"CM2_WS", accessories},
    {"CM4_WS", accessories},
    {"WEP1230_WS", accessories},
    {"WEP1236_WS", accessories},
    {"WEP1242_WS", accessories},
    {"SP2434.5_WS", accessories},
    {"SP2134.5_WS", accessories},
    {"DP2434.5_WS", accessories},
    {"DP2134.5_WS", accessories},
    {"WF3 30_WS", accessories},
    {"WF3 36_WS", accessories},
    {"WF3 42_WS", accessories},
    {"WF3 96_WS", accessories},
    {"WF6 96_WS", accessories},
    {"SKIN PANEL 3696_WS", accessories},
    {"SIDE PANEL 3696_WS", accessories},
    {"FRIDGE PANEL 3096_WS", accessories},
    {"SP2496_WS", accessories},
    {"BF3_WS", accessories},
    {"BF6_WS", accessories},
    {"TK8_WS", accessories},
    {"OCM8_WS", accessories},
    {"SHOE_WS", accessories},
    {"TLR8_WS", accessories},
    {"SM8_WS", accessories},
    {"LRM8_WS", accessories},
    {"SBM2_WS", accessories},
    {"FD30_WS", base},
    {"FD36_WS", base},
    {"ROLL-OUT18_WS", base},
    {"ROLL-OUT21_WS", base},
    {"ROLL-OUT24_WS", base},
    {"ROLL-OUT27_WS", base},
    {"ROLL-OUT30_WS", base},
    {"ROLL-OUT33_WS", base},
    {"ROLL-OUT36_WS", base},
    {"SAMPLE DOOR_WS", accessories},
    {"BDFF30-B", accessories},
    {"BEFF36-B", accessories},
    {"BEFF42-B", accessories},
    {"BDFF30-O", accessories},
    {"BEFF36-O", accessories},
    {"BEFF42-O", accessories},
    {"BDFF30-W", accessories},
    {"BEFF36-W", accessories},
    {"BEFF42-W", accessories},
    {"IEB-3_WS", accessories},
    {"TKS_WS", accessories},
    {"TKS-R_WS", accessories},
    {"PAINT_WS", accessories},
    {"TOUCHUP KIT_WS", accessories},
}};

// Accepts '!' to '~', leaving out the space and DEL. Bytes of non-ASCII characters fail whether
// char is signed (they are negative) or unsigned (they are above 0x7F).
bool isPrintableASCII(char character) { return character > ' ' && character < 0x7F; }

}  // namespace

std::string_view rawValue(CatalogCategory category)
{
    // The index is not range-checked, so the category must be one of the five enumerators.
    return categoryInfos[static_cast<std::size_t>(category)].rawValue;
}

// Case counts: "base" is found, "Base" is not. The text "uncategorized" is a real match, distinct
// from the empty result for unknown text.
std::optional<CatalogCategory> catalogCategoryFromRaw(std::string_view raw)
{
    for (CatalogCategory category : allCatalogCategories) {
        if (rawValue(category) == raw) return category;
    }
    return std::nullopt;
}

std::string_view title(CatalogCategory category) { return categoryInfos[static_cast<std::size_t>(category)].title; }

// The span views a constant with static storage, so callers may keep it.
std::span<const CatalogCategoryRow> catalogCategoryRows() { return rows; }

const boost::unordered_flat_map<std::string_view, CatalogCategory>& catalogCategorySnapshot()
{
    // The language makes this initialization run once even when several threads arrive together;
    // afterwards the map is only read.
    static const auto snapshot = [] {
        boost::unordered_flat_map<std::string_view, CatalogCategory> map;
        // emplace keeps the first entry for a key, so a repeated SKU further down the table would
        // have no effect.
        for (const CatalogCategoryRow& row : rows) map.emplace(row.sku, row.category);
        return map;
    }();
    return snapshot;
}

const boost::unordered_flat_set<std::string_view>& hiddenFromBrowsing()
{
    static const boost::unordered_flat_set<std::string_view> hidden{"WOODGLUE"};
    return hidden;
}

namespace {

// Most SKUs have nothing to trim; only those that may begin or end in white space go through the
// Unicode-aware trim.
bool needsTrimming(std::string_view sku)
{
    // The empty test must come first, as front and back need at least one character. " B12_WS"
    // needs trimming because of its leading space, while "WF3 30_WS" has only an inner one and
    // skips it. A non-ASCII character at either end also takes the slow path, since it may be
    // Unicode white space.
    return sku.empty() || !isPrintableASCII(sku.front()) || !isPrintableASCII(sku.back());
}

// Expects a key without white space at its ends; both lookups compare the whole text.
CatalogCategory categoryOfTrimmed(std::string_view key)
{
    const auto& bySKU = catalogCategorySnapshot();
    // The exact text goes first, so a row added for an assembled SKU would win over its "_WS"
    // form.
    if (const auto found = bySKU.find(key); found != bySKU.end()) return found->second;
    // B12_WSx is not in the table, so the final "x" is dropped and B12_WS gives base. The test is
    // case-sensitive and bound to this one suffix: B12_WSX and BDFF30-Bx both stay uncategorized.
    // Shortening the view copies nothing.
    if (key.ends_with("_WSx")) {
        if (const auto found = bySKU.find(key.substr(0, key.size() - 1)); found != bySKU.end()) return found->second;
    }
    return uncategorized;
}

}  // namespace

CatalogCategory catalogCategoryOf(std::string_view sku)
{
    // The category comes back by value, so nothing refers to the trimmed text once this returns.
    if (needsTrimming(sku)) return categoryOfTrimmed(text::trimmed(sku));
    return categoryOfTrimmed(sku);
}

// Only the exact trimmed SKU is hidden: there is no fallback from an assembled form as there is
// for categories, and "woodglue" in lower case is not a match.
bool isHiddenFromBrowsing(std::string_view sku)
{
    if (needsTrimming(sku)) return hiddenFromBrowsing().contains(text::trimmed(sku));
    return hiddenFromBrowsing().contains(sku);
}

// Stored JSON holds the raw text, so changing one in categoryInfos means values saved earlier no
// longer match.
void to_json(Json& json, CatalogCategory category) { json = rawValue(category); }

void from_json(const Json& json, CatalogCategory& category)
{
    category = stored::enumeration<CatalogCategory>(json, catalogCategoryFromRaw);
}

}  // namespace tarnel
