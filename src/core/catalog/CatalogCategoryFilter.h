#pragma once

#include "core/catalog/CatalogCategory.h"

#include <array>
#include <optional>
#include <string_view>

namespace tarnel {

// The panel's category filter, kept in the preferences by its raw text.
enum class CatalogCategoryFilter { all, base, wall, vanity, accessories, uncategorized };

// The order of the dropdown and of the shortcut's cycle.
inline constexpr std::array<CatalogCategoryFilter, 6> allCatalogCategoryFilters{
    CatalogCategoryFilter::all,    CatalogCategoryFilter::base,        CatalogCategoryFilter::wall,
    CatalogCategoryFilter::vanity, CatalogCategoryFilter::accessories, CatalogCategoryFilter::uncategorized,
};

std::string_view rawValue(CatalogCategoryFilter filter);
std::optional<CatalogCategoryFilter> catalogCategoryFilterFromRaw(std::string_view raw);
std::string_view title(CatalogCategoryFilter filter);
// The category of the same raw value; none for `all`.
std::optional<CatalogCategory> category(CatalogCategoryFilter filter);
bool includes(CatalogCategoryFilter filter, CatalogCategory category);

void to_json(Json& json, CatalogCategoryFilter filter);
void from_json(const Json& json, CatalogCategoryFilter& filter);

}  // namespace tarnel
