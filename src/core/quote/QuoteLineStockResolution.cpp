#include "core/quote/QuoteLineStock.h"

#include <algorithm>
#include <map>
#include <utility>

namespace tarnel {

namespace {

struct LineWithItem {
    const QuoteDraftLine* line;
    InventoryItem item;
};

Decimal stockAtLeastZero(const std::optional<Decimal>& value)
{
    return value && *value > Decimal() ? *value : Decimal();
}

std::pair<QuoteLineStock, std::optional<QuoteStockScope>>
resolveLineStock(const QuoteStockCatalog& catalog, const QuoteDraftLine& line, const std::vector<QuoteDraftLine>& lines,
                 const InventoryItemDetails& details, StockBasis basis, std::string_view locationID)
{
    const auto own = quoteLineItem(catalog, line, details);
    if (!own) return {QuoteLineStock::unknown(), std::nullopt};
    const auto counterpart = catalog.unassembled(*own, details);

    std::vector<LineWithItem> pairs{{&line, *own}};
    for (const QuoteDraftLine& other : lines) {
        if (other.sourceItemID == line.sourceItemID) continue;
        if (auto found = quoteLineItem(catalog, other, details))
            pairs.push_back(LineWithItem{&other, std::move(*found)});
    }
    // Other items of the quote that draw on the same counterpart, by identifier.
    std::map<std::string, const InventoryItem*> siblings;
    if (counterpart) {
        for (const LineWithItem& pair : pairs) {
            if (pair.item.id == own->id || siblings.contains(pair.item.id)) continue;
            const auto theirs = catalog.unassembled(pair.item, details);
            if (theirs && theirs->id == counterpart->id) siblings[pair.item.id] = &pair.item;
        }
    }

    bool atLocation = !locationID.empty();
    if (atLocation) {
        std::vector<const InventoryItem*> involved{&*own};
        if (counterpart) involved.push_back(&*counterpart);
        for (const auto& sibling : siblings) involved.push_back(sibling.second);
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
    const auto quantityOf = [&](const std::string& id) {
        Decimal sum;
        for (const LineWithItem& pair : pairs) {
            if (pair.item.id == id) sum += pair.line->quantity;
        }
        return sum;
    };
    const Decimal requested = quantityOf(own->id);

    if (!counterpart) {
        if (!own->tracksStock()) return {QuoteLineStock::untracked(), std::nullopt};
        const auto available = figure(*own);
        if (!available) return {QuoteLineStock::unknown(), std::nullopt};
        return {QuoteLineStock::classify(*available, requested), where};
    }
    const auto theirs = figure(*counterpart);
    if (!counterpart->tracksStock() || !theirs) return {QuoteLineStock::unknown(), std::nullopt};
    const auto ownFigure = own->tracksStock() ? figure(*own) : std::nullopt;
    Decimal available = stockAtLeastZero(theirs) + stockAtLeastZero(ownFigure);
    if (!(available > Decimal())) available = ownFigure ? *ownFigure : *theirs;

    Decimal demand = quantityOf(counterpart->id);
    for (const auto& sibling : siblings) {
        const InventoryItem& other = *sibling.second;
        const Decimal overflow =
            quantityOf(other.id) - (other.tracksStock() ? stockAtLeastZero(figure(other)) : Decimal());
        if (overflow > Decimal()) demand += overflow;
    }
    const Decimal drawn = std::min(stockAtLeastZero(theirs), demand);
    return {QuoteLineStock::classify(available, requested + drawn), where};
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

QuoteLineStock quoteLineStock(const QuoteStockCatalog& catalog, const QuoteDraftLine& line,
                              const std::vector<QuoteDraftLine>& lines, const InventoryItemDetails& details,
                              StockBasis basis, std::string_view locationID)
{
    return resolveLineStock(catalog, line, lines, details, basis, locationID).first;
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
