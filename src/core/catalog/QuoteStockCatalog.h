#pragma once

#include "core/catalog/InventoryItem.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tarnel {

struct QuoteDraftLine;
struct QuoteLineItems;

// Items most recently read live from Zoho Inventory, by item identifier; fresher than the catalog.
using InventoryItemDetails = std::unordered_map<std::string, InventoryItem>;

// The quote's stock index over the catalog. An assembled cabinet can be sold from the stock of its
// unassembled counterpart, so both stocks count.
class QuoteStockCatalog {
public:
    QuoteStockCatalog() = default;
    explicit QuoteStockCatalog(const std::vector<InventoryItem>& items);
    explicit QuoteStockCatalog(SharedInventoryItems items);

    // By identifier (the detail first, then the catalog; never by SKU when an identifier is given),
    // else by a SKU that exactly one active item carries.
    std::optional<InventoryItem> item(std::string_view id, std::string_view sku,
                                      const InventoryItemDetails& details = {}) const;

    // The single active item, other than `item`, that carries the unassembled SKU of `item`.
    std::optional<InventoryItem> unassembled(const InventoryItem& item, const InventoryItemDetails& details = {}) const;

    // The figure that can be sold, counting the unassembled counterpart's stock.
    std::optional<Decimal> availableForSale(const InventoryItem& item, const InventoryItemDetails& details,
                                            StockBasis basis) const;

    // The members that read quote lines are defined in core/quote/QuoteStockReadTimes.cpp: quotes
    // build on the catalog, never the other way round.

    // When the stock behind a quote line was read: the earliest read time of its item, the item's
    // unassembled counterpart and the quote's other items that draw on that counterpart. Without a
    // basis, the items' fetch times.
    std::optional<Date> asOf(const QuoteDraftLine& line, const std::vector<QuoteDraftLine>& lines,
                             const InventoryItemDetails& details, std::optional<StockBasis> basis) const;
    // `asOf` of every line, in line order, each line's items looked up once.
    std::vector<std::optional<Date>> asOfs(const std::vector<QuoteDraftLine>& lines,
                                           const InventoryItemDetails& details, std::optional<StockBasis> basis) const;
    // The same from the lines' items already looked up (`quoteLineItems`).
    static std::vector<std::optional<Date>> asOfs(const std::vector<QuoteLineItems>& items,
                                                  std::optional<StockBasis> basis);
    // Every item whose stock the lines depend on, each followed by its unassembled counterpart, in
    // order of first appearance and without repeats.
    std::vector<InventoryItem> items(const std::vector<QuoteDraftLine>& lines,
                                     const InventoryItemDetails& details = {}) const;
    // The items of `items` read more than `olderThan` seconds before `now`, oldest first, equal
    // times in quote order.
    std::vector<InventoryItem> itemsToRefresh(const std::vector<QuoteDraftLine>& lines,
                                              const InventoryItemDetails& details, double olderThan, Date now,
                                              std::optional<StockBasis> basis) const;

private:
    std::vector<InventoryItem> candidates(const std::string& sku, const InventoryItemDetails& details) const;

    // The keys and items point into `items_`.
    SharedInventoryItems items_;
    std::unordered_map<std::string_view, const InventoryItem*> byID_;
    std::unordered_map<std::string_view, std::vector<const InventoryItem*>> activeBySKU_;
};

}  // namespace tarnel
