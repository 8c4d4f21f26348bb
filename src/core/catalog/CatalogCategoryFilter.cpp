/*
 * Maps each filter choice to the category it shows, with no category standing for all of them. Raw
 * texts and titles are taken from that category, so the two enums can't drift apart in wording.
 */
#include "core/catalog/CatalogCategoryFilter.h"

#include "core/common/StoredJson.h"

#include <nlohmann/json.hpp>

namespace tarnel {

std::optional<CatalogCategory> category(CatalogCategoryFilter filter)
{
    // Must precede the subtraction: `all` is 0 and would wrap to a huge index. For base, 1 - 1
    // gives index 0.
    if (filter == CatalogCategoryFilter::all) return std::nullopt;
    // The cases after `all` follow the categories' order.
    return allCatalogCategories[static_cast<std::size_t>(filter) - 1];
}

std::string_view rawValue(CatalogCategoryFilter filter)
{
    const auto shown = category(filter);
    return shown ? rawValue(*shown) : "all";
}

std::optional<CatalogCategoryFilter> catalogCategoryFilterFromRaw(std::string_view raw)
{
    for (CatalogCategoryFilter filter : allCatalogCategoryFilters) {
        if (rawValue(filter) == raw) return filter;
    }
    return std::nullopt;
}

std::string_view title(CatalogCategoryFilter filter)
{
    const auto shown = category(filter);
    return shown ? title(*shown) : "All categories";
}

bool includes(CatalogCategoryFilter filter, CatalogCategory category)
{
    // The parameter hides the function of the same name, hence the qualified call.
    const auto wanted = tarnel::category(filter);
    return !wanted || *wanted == category;
}

void to_json(Json& json, CatalogCategoryFilter filter) { json = rawValue(filter); }

void from_json(const Json& json, CatalogCategoryFilter& filter)
{
    filter = stored::enumeration<CatalogCategoryFilter>(json, catalogCategoryFilterFromRaw);
}

}  // namespace tarnel
