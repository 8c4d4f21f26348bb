#include "core/quote/QuoteLineStock.h"

#include <algorithm>
#include <functional>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace tarnel {

namespace {

struct LineWithItem {
    const QuoteDraftLine* line;
    const InventoryItem* item;
};

Decimal stockAtLeastZero(const std::optional<Decimal>& value)
{
    return value && *value > Decimal() ? *value : Decimal();
}

using Siblings = std::map<std::string, const InventoryItem*>;
using QuantityOf = std::function<Decimal(const std::string&)>;
using Resolved = std::pair<QuoteLineStock, std::optional<QuoteStockScope>>;

// The stock of a line's item given what the quote asks of each item (`quantityOf`) and the other
// items that draw on the same counterpart (`siblings`, less `own`).
Resolved stockFrom(const InventoryItem& own, const std::optional<InventoryItem>& counterpart, const Siblings& siblings,
                   const QuantityOf& quantityOf, StockBasis basis, std::string_view locationID)
{
    bool atLocation = !locationID.empty();
    if (atLocation) {
        std::vector<const InventoryItem*> involved{&own};
        if (counterpart) involved.push_back(&*counterpart);
        for (const auto& sibling : siblings) {
            if (sibling.first != own.id) involved.push_back(sibling.second);
        }
        bool anyTracked = false;
        for (const InventoryItem* candidate : involved) {
            if (!candidate->tracksStock()) continue;
            anyTracked = true;
            if (!candidate->available(basis, locationID)) atLocation = false;
        }
        atLocation = atLocation && anyTracked;
    }
    const auto figure = [&](const InventoryItem& of) {
        return atLocation ? of.available(basis, locationID) : of.available(basis);
    };
    const std::optional<QuoteStockScope> where = atLocation ? QuoteStockScope::location : QuoteStockScope::allLocations;
    const Decimal requested = quantityOf(own.id);

    if (!counterpart) {
        if (!own.tracksStock()) return {QuoteLineStock::untracked(), std::nullopt};
        const auto available = figure(own);
        if (!available) return {QuoteLineStock::unknown(), std::nullopt};
        return {QuoteLineStock::classify(*available, requested), where};
    }
    const auto theirs = figure(*counterpart);
    if (!counterpart->tracksStock() || !theirs) return {QuoteLineStock::unknown(), std::nullopt};
    const auto ownFigure = own.tracksStock() ? figure(own) : std::nullopt;
    Decimal available = stockAtLeastZero(theirs) + stockAtLeastZero(ownFigure);
    if (!(available > Decimal())) available = ownFigure ? *ownFigure : *theirs;

    Decimal demand = quantityOf(counterpart->id);
    for (const auto& sibling : siblings) {
        if (sibling.first == own.id) continue;
        const InventoryItem& other = *sibling.second;
        const Decimal overflow =
            quantityOf(other.id) - (other.tracksStock() ? stockAtLeastZero(figure(other)) : Decimal());
        if (overflow > Decimal()) demand += overflow;
    }
    const Decimal drawn = std::min(stockAtLeastZero(theirs), demand);
    return {QuoteLineStock::classify(available, requested + drawn), where};
}

// `others` holds the items of `lines`, with their counterparts wherever `counterpart` is present.
// Lines that share the line's identity stand for the line itself and are left out.
Resolved resolveLineStock(const QuoteDraftLine& line, const std::optional<InventoryItem>& own,
                          const std::optional<InventoryItem>& counterpart, const std::vector<QuoteDraftLine>& lines,
                          const std::vector<QuoteLineItems>& others, StockBasis basis, std::string_view locationID)
{
    if (!own) return {QuoteLineStock::unknown(), std::nullopt};

    std::vector<LineWithItem> pairs{{&line, &*own}};
    Siblings siblings;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const QuoteLineItems& other = others[index];
        if (lines[index].sourceItemID == line.sourceItemID || !other.item) continue;
        pairs.push_back(LineWithItem{&lines[index], &*other.item});
        if (counterpart && other.unassembled && other.unassembled->id == counterpart->id)
            siblings.try_emplace(other.item->id, &*other.item);
    }
    const QuantityOf quantityOf = [&](const std::string& id) {
        Decimal sum;
        for (const LineWithItem& pair : pairs) {
            if (pair.item->id == id) sum += pair.line->quantity;
        }
        return sum;
    };
    return stockFrom(*own, counterpart, siblings, quantityOf, basis, locationID);
}

// One line: the other lines' counterparts are looked up only when the line has one.
std::pair<QuoteLineStock, std::optional<QuoteStockScope>>
resolveLineStock(const QuoteStockCatalog& catalog, const QuoteDraftLine& line, const std::vector<QuoteDraftLine>& lines,
                 const InventoryItemDetails& details, StockBasis basis, std::string_view locationID)
{
    const auto own = quoteLineItem(catalog, line, details);
    if (!own) return {QuoteLineStock::unknown(), std::nullopt};
    const auto counterpart = catalog.unassembled(*own, details);
    const auto others = quoteLineItems(catalog, lines, details, counterpart.has_value());
    return resolveLineStock(line, own, counterpart, lines, others, basis, locationID);
}

}  // namespace

std::optional<InventoryItem> quoteLineItem(const QuoteStockCatalog& catalog, const QuoteDraftLine& line,
                                           const InventoryItemDetails& details)
{
    if (line.sourceItemID.empty()) return std::nullopt;
    if (auto found = catalog.item(line.sourceItemID, {}, details)) return found;
    if (line.sourceItemID.starts_with("estimate-") && line.booksItemID && !line.booksItemID->empty()) {
        return catalog.item(*line.booksItemID, {}, details);
    }
    return std::nullopt;
}

std::vector<QuoteLineItems> quoteLineItems(const QuoteStockCatalog& catalog, const std::vector<QuoteDraftLine>& lines,
                                           const InventoryItemDetails& details, bool withUnassembled)
{
    std::vector<QuoteLineItems> result;
    result.reserve(lines.size());
    for (const QuoteDraftLine& line : lines) {
        QuoteLineItems found{quoteLineItem(catalog, line, details), std::nullopt};
        if (withUnassembled && found.item) found.unassembled = catalog.unassembled(*found.item, details);
        result.push_back(std::move(found));
    }
    return result;
}

QuoteLineStock quoteLineStock(const QuoteStockCatalog& catalog, const QuoteDraftLine& line,
                              const std::vector<QuoteDraftLine>& lines, const InventoryItemDetails& details,
                              StockBasis basis, std::string_view locationID)
{
    return resolveLineStock(catalog, line, lines, details, basis, locationID).first;
}

std::vector<QuoteLineStock> quoteLineStocks(const QuoteStockCatalog& catalog, const std::vector<QuoteDraftLine>& lines,
                                            const InventoryItemDetails& details, StockBasis basis,
                                            std::string_view locationID)
{
    return quoteLineStocks(lines, quoteLineItems(catalog, lines, details), basis, locationID);
}

std::vector<QuoteLineStock> quoteLineStocks(const std::vector<QuoteDraftLine>& lines,
                                            const std::vector<QuoteLineItems>& items, StockBasis basis,
                                            std::string_view locationID)
{
    std::vector<QuoteLineStock> stocks;
    stocks.reserve(lines.size());
    std::unordered_set<std::string_view> identities;
    for (const QuoteDraftLine& line : lines) identities.insert(line.sourceItemID);
    if (identities.size() != lines.size()) {
        for (std::size_t index = 0; index < lines.size(); ++index) {
            stocks.push_back(resolveLineStock(lines[index], items[index].item, items[index].unassembled, lines, items,
                                              basis, locationID)
                                 .first);
        }
        return stocks;
    }
    // Every line is a line of its own: what the quote asks of each item, and who draws on each
    // counterpart, hold for all lines alike and are gathered once.
    std::unordered_map<std::string, Decimal> quantities;
    std::unordered_map<std::string, Siblings> drawingOn;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const QuoteLineItems& found = items[index];
        if (!found.item) continue;
        quantities[found.item->id] += lines[index].quantity;
        if (found.unassembled) drawingOn[found.unassembled->id].try_emplace(found.item->id, &*found.item);
    }
    const QuantityOf quantityOf = [&](const std::string& id) {
        const auto found = quantities.find(id);
        return found == quantities.end() ? Decimal() : found->second;
    };
    const Siblings none;
    for (const QuoteLineItems& found : items) {
        if (!found.item) {
            stocks.push_back(QuoteLineStock::unknown());
            continue;
        }
        const auto siblings = found.unassembled ? drawingOn.find(found.unassembled->id) : drawingOn.end();
        stocks.push_back(stockFrom(*found.item, found.unassembled,
                                   siblings == drawingOn.end() ? none : siblings->second, quantityOf, basis, locationID)
                             .first);
    }
    return stocks;
}

std::optional<QuoteStockScope> quoteLineStockScope(const QuoteStockCatalog& catalog, const QuoteDraftLine& line,
                                                   const std::vector<QuoteDraftLine>& lines,
                                                   const InventoryItemDetails& details, StockBasis basis,
                                                   std::string_view locationID)
{
    return resolveLineStock(catalog, line, lines, details, basis, locationID).second;
}

std::string unknownStockNote(const InventoryItem& item, const std::optional<InventoryItem>& unassembled)
{
    if (!unassembled) {
        return item.tracksStock() ? "Zoho did not provide saleable stock for this basis. Try the other basis or open "
                                    "the item in Zoho."
                                  : "This item does not track stock.";
    }
    if (unassembled->tracksStock()) {
        return "Zoho did not provide " + unassembled->sku +
               "'s saleable stock for this basis, so this assembled item's stock isn't known. Try the other basis.";
    }
    return unassembled->sku + " does not track stock, so this assembled item's stock isn't known.";
}

}  // namespace tarnel
