#pragma once

#include "core/catalog/InventoryItem.h"
#include "core/catalog/LineStock.h"
#include "core/catalog/QuoteStockCatalog.h"

#include <optional>
#include <string_view>
#include <vector>

namespace tarnel {

// Which catalog item a document line stands for, and the stock it shows. Rebuilt with the search
// index whenever the catalog changes; fresh details are passed to every call instead.
class LineItemCatalog {
public:
    LineItemCatalog() = default;
    explicit LineItemCatalog(const std::vector<InventoryItem>& items) : stock_(items) {}
    explicit LineItemCatalog(SharedInventoryItems items) : stock_(std::move(items)) {}

    // By the trimmed identifier when there is one (the SKU is then never consulted), else by the
    // trimmed SKU that exactly one active item carries.
    std::optional<InventoryItem> item(std::optional<std::string_view> itemID, std::string_view sku,
                                      const InventoryItemDetails& details = {}) const;

    // Nothing when no item is found, or when an item that does not track inventory has no
    // unassembled counterpart to show.
    std::optional<LineStock> stock(std::optional<std::string_view> itemID, std::string_view sku,
                                   const InventoryItemDetails& details, StockBasis basis) const;

    const QuoteStockCatalog& stockCatalog() const { return stock_; }

private:
    QuoteStockCatalog stock_;
};

}  // namespace tarnel
