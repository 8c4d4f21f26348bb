/*
 * Translates cabinet SKUs between their assembled and unassembled variants by their ending, with
 * the accessory SKUs held back from gaining an "x".
 */
#include "core/catalog/QuoteAssemblyMode.h"

#include "core/catalog/CatalogCategory.h"

namespace tarnel {

std::string_view title(QuoteAssemblyMode mode)
{
    return mode == QuoteAssemblyMode::assembled ? "Assembled" : "Unassembled";
}

const boost::unordered_flat_set<std::string_view>& accessorySKUs()
{
    static const auto skus = [] {
        boost::unordered_flat_set<std::string_view> set;
        for (const CatalogCategoryRow& row : catalogCategoryRows()) {
            if (row.category == CatalogCategory::accessories) set.insert(row.sku);
        }
        return set;
    }();
    return skus;
}

std::optional<std::string> replacementSKU(QuoteAssemblyMode mode, std::string_view sku)
{
    // "B12_WSx" becomes "B12_WS" here; "B12_WS" is already unassembled and gives nothing.
    if (mode == QuoteAssemblyMode::unassembled) {
        if (sku.ends_with("WSx")) return std::string(sku.substr(0, sku.size() - 1));
        return std::nullopt;
    }
    // A SKU that already ends in "WSx" does not end in "WS", so it never gains a second "x".
    if (sku.ends_with("WS") && !accessorySKUs().contains(sku)) return std::string(sku) + "x";
    return std::nullopt;
}

}  // namespace tarnel
