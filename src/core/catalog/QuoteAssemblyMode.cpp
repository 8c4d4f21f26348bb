#include "core/catalog/QuoteAssemblyMode.h"

#include "core/catalog/CatalogCategory.h"

namespace tarnel {

std::string_view title(QuoteAssemblyMode mode)
{
    return mode == QuoteAssemblyMode::assembled ? "Assembled" : "Unassembled";
}

const std::unordered_set<std::string>& accessorySKUs()
{
    static const auto skus = [] {
        std::unordered_set<std::string> set;
        for (const CatalogCategoryRow& row : catalogCategoryRows()) {
            if (row.category == CatalogCategory::accessories) set.emplace(row.sku);
        }
        return set;
    }();
    return skus;
}

std::optional<std::string> replacementSKU(QuoteAssemblyMode mode, std::string_view sku)
{
    if (mode == QuoteAssemblyMode::unassembled) {
        if (sku.ends_with("WSx")) return std::string(sku.substr(0, sku.size() - 1));
        return std::nullopt;
    }
    if (sku.ends_with("WS") && !accessorySKUs().contains(std::string(sku))) return std::string(sku) + "x";
    return std::nullopt;
}

}  // namespace tarnel
