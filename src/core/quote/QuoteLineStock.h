#pragma once

#include "core/catalog/QuoteStockCatalog.h"
#include "core/common/Decimal.h"
#include "core/quote/QuoteDraftLine.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tarnel {

// Whether the store can fill one quote line.
class QuoteLineStock {
public:
    enum class Case { out, shortOfQuantity, inStock, untracked, unknown };

    static QuoteLineStock out(const Decimal& available) { return QuoteLineStock(Case::out, available); }
    static QuoteLineStock shortOf(const Decimal& available) { return QuoteLineStock(Case::shortOfQuantity, available); }
    static QuoteLineStock inStock(const Decimal& available) { return QuoteLineStock(Case::inStock, available); }
    static QuoteLineStock untracked() { return QuoteLineStock(Case::untracked, std::nullopt); }
    static QuoteLineStock unknown() { return QuoteLineStock(Case::unknown, std::nullopt); }
    // `available` against the quantity asked of it.
    static QuoteLineStock classify(const Decimal& available, const Decimal& requested);

    Case stockCase() const { return case_; }
    const std::optional<Decimal>& available() const { return available_; }
    bool needsAttention() const { return case_ == Case::out || case_ == Case::shortOfQuantity; }
    // "Only 3 ea available", "12 available", "Out of stock"; nothing when untracked or unknown.
    std::optional<std::string> label(std::string_view unit) const;
    // "2 lines out of stock · 1 line short of the quoted quantity"; nothing when no line needs attention.
    static std::optional<std::string> summary(const std::vector<QuoteLineStock>& stocks);

    friend bool operator==(const QuoteLineStock&, const QuoteLineStock&) = default;

private:
    QuoteLineStock(Case stockCase, std::optional<Decimal> available) : case_(stockCase), available_(available) {}
    Case case_;
    std::optional<Decimal> available_;
};

// Whether a line's figure is that of one store location or of all.
enum class QuoteStockScope { location, allLocations };

// The catalog item of a quote line, by its identity; a line loaded from a Books estimate may also
// be found by its Books item. A line whose identity names no item (read from text, or loaded from
// Books) is found by a SKU that exactly one active item carries; a line of a catalog item's
// identity never is, so an item gone from the catalog leaves its line without one.
std::optional<InventoryItem> quoteLineItem(const QuoteStockCatalog& catalog, const QuoteDraftLine& line,
                                           const InventoryItemDetails& details = {});

// A quote line's catalog item and that item's unassembled counterpart.
struct QuoteLineItems {
    std::optional<InventoryItem> item;
    std::optional<InventoryItem> unassembled;
};
// The items of every line, in line order, each looked up once: the counterpart's SKU rule is a
// regular expression, too slow to repeat for every pair of lines of a long quote.
std::vector<QuoteLineItems> quoteLineItems(const QuoteStockCatalog& catalog, const std::vector<QuoteDraftLine>& lines,
                                           const InventoryItemDetails& details, bool withUnassembled = true);

// How much of each item the quote holds, by item identifier: every line of an item counts, whatever
// its identity. An item without a line has no entry.
std::unordered_map<std::string, Decimal> quoteItemQuantities(const std::vector<QuoteDraftLine>& lines,
                                                             const std::vector<QuoteLineItems>& items);
std::unordered_map<std::string, Decimal> quoteItemQuantities(const QuoteStockCatalog& catalog,
                                                             const std::vector<QuoteDraftLine>& lines,
                                                             const InventoryItemDetails& details);

// A quote line's stock among all the quote's lines: what every line of its item asks together,
// against the item's stock; an assembled item counts its unassembled counterpart's stock, less what
// the quote's other lines need of it. An empty or absent location means all locations.
QuoteLineStock quoteLineStock(const QuoteStockCatalog& catalog, const QuoteDraftLine& line,
                              const std::vector<QuoteDraftLine>& lines, const InventoryItemDetails& details,
                              StockBasis basis, std::string_view locationID = {});
// `quoteLineStock` of every line, in line order.
std::vector<QuoteLineStock> quoteLineStocks(const QuoteStockCatalog& catalog, const std::vector<QuoteDraftLine>& lines,
                                            const InventoryItemDetails& details, StockBasis basis,
                                            std::string_view locationID = {});
// The same from the lines' items already looked up.
std::vector<QuoteLineStock> quoteLineStocks(const std::vector<QuoteDraftLine>& lines,
                                            const std::vector<QuoteLineItems>& items, StockBasis basis,
                                            std::string_view locationID = {});
// Where that figure comes from; nothing when the stock is untracked or unknown.
std::optional<QuoteStockScope> quoteLineStockScope(const QuoteStockCatalog& catalog, const QuoteDraftLine& line,
                                                   const std::vector<QuoteDraftLine>& lines,
                                                   const InventoryItemDetails& details, StockBasis basis,
                                                   std::string_view locationID = {});

// Why an item's stock is not known.
std::string unknownStockNote(const InventoryItem& item, const std::optional<InventoryItem>& unassembled);

}  // namespace tarnel
