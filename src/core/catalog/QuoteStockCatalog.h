#pragma once

#include "core/catalog/InventoryItem.h"
#include "core/quote/QuoteDraftLine.h"
#include "core/quote/QuoteLineStock.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tarnel {

// Items most recently read live from Zoho Inventory, by item identifier; fresher than the catalog.
using InventoryItemDetails = std::unordered_map<std::string, InventoryItem>;

// The quote's stock index over the catalog. An assembled cabinet can be sold from the stock of its
// unassembled counterpart, so both stocks count.
class QuoteStockCatalog {
public:
    QuoteStockCatalog() = default;
    explicit QuoteStockCatalog(const std::vector<InventoryItem>& items);

    // By identifier (the detail first, then the catalog; never by SKU when an identifier is given),
    // else by a SKU that exactly one active item carries.
    std::optional<InventoryItem> item(std::string_view id, std::string_view sku,
                                      const InventoryItemDetails& details = {}) const;

    // The single active item, other than `item`, that carries the unassembled SKU of `item`.
    std::optional<InventoryItem> unassembled(const InventoryItem& item, const InventoryItemDetails& details = {}) const;

    // The figure that can be sold, counting the unassembled counterpart's stock.
    std::optional<Decimal> availableForSale(const InventoryItem& item, const InventoryItemDetails& details,
                                            StockBasis basis) const;

    // The catalog item of a quote line, by its identity; a line loaded from a Books estimate may
    // also be found by its Books item. Never by SKU.
    std::optional<InventoryItem> item(const QuoteDraftLine& line, const InventoryItemDetails& details = {}) const;

    // Why an item's stock is not known.
    static std::string unknownNote(const InventoryItem& item, const std::optional<InventoryItem>& unassembled);

    // A quote line's stock among all the quote's lines: an assembled item counts its unassembled
    // counterpart's stock, less what the quote's other lines need of it. An empty or absent
    // location means all locations.
    QuoteLineStock stock(const QuoteDraftLine& line, const std::vector<QuoteDraftLine>& lines,
                         const InventoryItemDetails& details, StockBasis basis,
                         std::string_view locationID = {}) const;
    // Where that figure comes from; nothing when the stock is untracked or unknown.
    std::optional<QuoteStockScope> scope(const QuoteDraftLine& line, const std::vector<QuoteDraftLine>& lines,
                                         const InventoryItemDetails& details, StockBasis basis,
                                         std::string_view locationID = {}) const;

private:
    std::pair<QuoteLineStock, std::optional<QuoteStockScope>> resolve(const QuoteDraftLine& line,
                                                                      const std::vector<QuoteDraftLine>& lines,
                                                                      const InventoryItemDetails& details,
                                                                      StockBasis basis,
                                                                      std::string_view locationID) const;
    std::vector<InventoryItem> candidates(const std::string& sku, const InventoryItemDetails& details) const;

    std::unordered_map<std::string, InventoryItem> byID_;
    std::unordered_map<std::string, std::vector<InventoryItem>> activeBySKU_;
};

}  // namespace tarnel
