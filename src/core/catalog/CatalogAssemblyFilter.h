#pragma once

#include "core/catalog/QuoteAssemblyMode.h"
#include "core/common/Json.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

namespace tarnel {

// The panel's assembled/unassembled filter, kept in the preferences by its raw text. Many cabinets
// come in two forms: unassembled as stem, "_" and door-style letters (B12_WS), assembled as the same
// SKU with a lower-case "x" appended (B12_WSx).
enum class CatalogAssemblyFilter { unassembled, assembled, all };

// The order in which the panel's shortcut cycles.
inline constexpr std::array<CatalogAssemblyFilter, 3> allCatalogAssemblyFilters{
    CatalogAssemblyFilter::unassembled, CatalogAssemblyFilter::assembled, CatalogAssemblyFilter::all};

std::string_view rawValue(CatalogAssemblyFilter filter);
std::optional<CatalogAssemblyFilter> catalogAssemblyFilterFromRaw(std::string_view raw);
std::string_view title(CatalogAssemblyFilter filter);

// The mode the SKU's form claims.
std::optional<QuoteAssemblyMode> assemblyOf(std::string_view sku);
// The claimed mode, kept only when the item's twin is among the active SKUs.
std::optional<QuoteAssemblyMode> assemblyOf(std::string_view sku, const std::unordered_set<std::string>& activeSKUs);
std::optional<QuoteAssemblyMode> assemblyOf(std::string_view sku,
                                            const std::function<bool(std::string_view)>& isActive);

// An item without a mode shows under every filter.
bool includes(CatalogAssemblyFilter filter, std::optional<QuoteAssemblyMode> mode);
bool includes(CatalogAssemblyFilter filter, std::string_view sku);

void to_json(Json& json, CatalogAssemblyFilter filter);
void from_json(const Json& json, CatalogAssemblyFilter& filter);

}  // namespace tarnel
