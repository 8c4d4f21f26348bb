#pragma once

#include "core/common/Json.h"

#include <boost/unordered/unordered_flat_map.hpp>
#include <boost/unordered/unordered_flat_set.hpp>

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tarnel {

// The kind of cabinet a SKU belongs to. Zoho carries no such category, so the program has its own table.
enum class CatalogCategory { base, wall, vanity, accessories, uncategorized };

inline constexpr std::array<CatalogCategory, 5> allCatalogCategories{
    CatalogCategory::base,        CatalogCategory::wall,          CatalogCategory::vanity,
    CatalogCategory::accessories, CatalogCategory::uncategorized,
};

std::string_view rawValue(CatalogCategory category);
std::optional<CatalogCategory> catalogCategoryFromRaw(std::string_view raw);
std::string_view title(CatalogCategory category);

struct CatalogCategoryRow {
    std::string_view sku;
    CatalogCategory category;
};

// The built-in table from SKU to category, in its fixed order; each SKU once.
std::span<const CatalogCategoryRow> catalogCategoryRows();
// The same table as a map, built once on first use; keyed by the table's own texts, so that the
// lookups a catalog's index makes for every item copy no SKU.
const boost::unordered_flat_map<std::string_view, CatalogCategory>& catalogCategorySnapshot();
// The SKUs that the catalog search never returns.
const boost::unordered_flat_set<std::string_view>& hiddenFromBrowsing();

// The category of a SKU, trimmed but otherwise exact; an assembled "_WSx" SKU takes the category of
// its "_WS" form; anything else is uncategorized.
CatalogCategory catalogCategoryOf(std::string_view sku);
bool isHiddenFromBrowsing(std::string_view sku);

void to_json(Json& json, CatalogCategory category);
void from_json(const Json& json, CatalogCategory& category);

}  // namespace tarnel
