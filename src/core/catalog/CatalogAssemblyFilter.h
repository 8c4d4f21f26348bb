#pragma once

#include "core/catalog/QuoteAssemblyMode.h"
#include "core/common/Json.h"

#include <array>
#include <concepts>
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
// The same with `isActive` telling whether a SKU is active, called directly.
template <typename IsActive>
    requires std::predicate<const IsActive&, std::string_view>
std::optional<QuoteAssemblyMode> assemblyOf(std::string_view sku, const IsActive& isActive)
{
    const auto claimed = assemblyOf(sku);
    if (!claimed) return std::nullopt;
    if (*claimed == QuoteAssemblyMode::unassembled) {
        std::string twin;
        twin.reserve(sku.size() + 1);
        twin += sku;
        twin += 'x';
        return isActive(std::string_view(twin)) ? claimed : std::nullopt;
    }
    const std::string_view base = sku.substr(0, sku.size() - 1);
    if (assemblyOf(base) == QuoteAssemblyMode::unassembled && isActive(base)) return claimed;
    return std::nullopt;
}

// An item without a mode shows under every filter.
bool includes(CatalogAssemblyFilter filter, std::optional<QuoteAssemblyMode> mode);
bool includes(CatalogAssemblyFilter filter, std::string_view sku);

void to_json(Json& json, CatalogAssemblyFilter filter);
void from_json(const Json& json, CatalogAssemblyFilter& filter);

}  // namespace tarnel
