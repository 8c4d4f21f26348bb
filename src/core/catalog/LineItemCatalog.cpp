/*
 * Finds the catalog item of a document line and turns its sellable figure into a `LineStock`.
 * `stock` builds on `item`, and both leave the lookups to the stock catalog.
 */
#include "core/catalog/LineItemCatalog.h"

#include "core/common/Text.h"

namespace tarnel {

std::optional<InventoryItem> LineItemCatalog::item(std::optional<std::string_view> itemID, std::string_view sku,
                                                   const InventoryItemDetails& details) const
{
    // An identifier of nothing but white space counts as none, so the SKU is used.
    const std::string id = itemID ? text::trimmed(*itemID) : std::string();
    if (!id.empty()) return stock_.item(id, {}, details);
    return stock_.item({}, text::trimmed(sku), details);
}

std::optional<LineStock> LineItemCatalog::stock(std::optional<std::string_view> itemID, std::string_view sku,
                                                const InventoryItemDetails& details, StockBasis basis) const
{
    const auto found = item(itemID, sku, details);
    if (!found) return std::nullopt;
    if (!found->tracksStock() && !stock_.unassembled(*found, details)) return std::nullopt;
    const auto available = stock_.availableForSale(*found, details, basis);
    // A found item without a figure still gives a value, the unknown one.
    return available ? LineStock::available(*available) : LineStock::unknown();
}

}  // namespace tarnel
