/*
 * Finds the catalog items behind quote lines and works out whether stock covers what the whole
 * quote asks of them. The look-ups give one `QuoteLineItems` per line; `Demand` gathers the
 * quantities and the items sharing each counterpart; `stockFrom` turns these into a status and the
 * scope of its figure. The path for all lines builds one `Demand`, while the path for one line
 * first puts it into a copy of the quote. Lines and items are matched by index, so both vectors
 * have to keep the same order.
 */
#include "core/quote/QuoteLineStock.h"

#include <algorithm>
#include <functional>
#include <map>
#include <unordered_map>
#include <utility>

namespace tarnel {

namespace {

// A missing or negative figure counts as nothing to draw on, so one item's shortage is not taken
// off another's stock.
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
    // The location's figures are used only if at least one item involved tracks stock and all that
    // do have a figure there. Otherwise everything is read across all locations, since adding one
    // store's stock of one item to the overall stock of another would give a meaningless sum.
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

    // Without a counterpart the item stands alone: the quote's whole request for it is set against
    // its own figure.
    if (!counterpart) {
        if (!own.tracksStock()) return {QuoteLineStock::untracked(), std::nullopt};
        const auto available = figure(own);
        if (!available) return {QuoteLineStock::unknown(), std::nullopt};
        return {QuoteLineStock::classify(*available, requested), where};
    }
    const auto theirs = figure(*counterpart);
    // A counterpart without a figure makes the result unknown even when the item has stock of its
    // own. A missing figure of the item itself merely counts as zero.
    if (!counterpart->tracksStock() || !theirs) return {QuoteLineStock::unknown(), std::nullopt};
    const auto ownFigure = own.tracksStock() ? figure(own) : std::nullopt;
    Decimal available = stockAtLeastZero(theirs) + stockAtLeastZero(ownFigure);
    // With nothing available on either side the raw figure is kept, so that the label can show a
    // negative one: the item's own if there is one, else the counterpart's.
    if (!(available > Decimal())) available = ownFigure ? *ownFigure : *theirs;

    // The counterpart is used up by the lines that quote it directly and by siblings asked for
    // more than their own stock. A sibling asked for 5 with 2 in stock adds 3; one asked for 2
    // with 5 in stock adds nothing.
    Decimal demand = quantityOf(counterpart->id);
    for (const auto& sibling : siblings) {
        if (sibling.first == own.id) continue;
        const InventoryItem& other = *sibling.second;
        const Decimal overflow =
            quantityOf(other.id) - (other.tracksStock() ? stockAtLeastZero(figure(other)) : Decimal());
        if (overflow > Decimal()) demand += overflow;
    }
    // Others cannot take more of the counterpart than there is. With 6 of the item, 4 of the
    // counterpart, 5 requested and others needing 10, the line is measured as 5 + 4 = 9 against 10
    // and is in stock. Without the cap, 15 against 10 would call it short although its own 6
    // suffice.
    const Decimal drawn = std::min(stockAtLeastZero(theirs), demand);
    // What others draw is added to the request rather than taken off the stock, so the label still
    // shows the full available figure.
    return {QuoteLineStock::classify(available, requested + drawn), where};
}

// What the quote asks of each item, by item identifier, and the items that draw on each
// unassembled counterpart. Every line counts, whatever its identity: the lines of one item draw
// on one stock together, so 1 + 4 against 3 available is short on both.
struct Demand {
    std::unordered_map<std::string, Decimal> quantities;
    // Keyed by the counterpart's identifier, then by the item's. The pointers lead into the
    // `items` given to the constructor, so that vector has to outlive the `Demand` and must not be
    // resized meanwhile.
    std::unordered_map<std::string, Siblings> drawingOn;

    Demand(const std::vector<QuoteDraftLine>& lines, const std::vector<QuoteLineItems>& items)
        : quantities(quoteItemQuantities(lines, items))
    {
        for (const QuoteLineItems& found : items) {
            // `try_emplace` keeps one entry for an item on several lines; its quantity is already
            // summed, so its overflow must not be added per line.
            if (found.item && found.unassembled)
                drawingOn[found.unassembled->id].try_emplace(found.item->id, &*found.item);
        }
    }
};

Resolved resolveLineStock(const QuoteLineItems& found, const Demand& demand, StockBasis basis,
                          std::string_view locationID)
{
    if (!found.item) return {QuoteLineStock::unknown(), std::nullopt};
    // An item without an entry is asked for zero, as with a counterpart that no line quotes
    // directly.
    const QuantityOf quantityOf = [&demand](const std::string& id) {
        const auto asked = demand.quantities.find(id);
        return asked == demand.quantities.end() ? Decimal() : asked->second;
    };
    // Stands in for the siblings of an item that has no counterpart.
    static const Siblings none;
    const auto siblings = found.unassembled ? demand.drawingOn.find(found.unassembled->id) : demand.drawingOn.end();
    return stockFrom(*found.item, found.unassembled, siblings == demand.drawingOn.end() ? none : siblings->second,
                     quantityOf, basis, locationID);
}

// One line among the quote's lines: it stands in for its own copy on the quote, else for the line
// of its identity that it changes, else it comes on top. The other lines' counterparts are looked
// up only when the line has one.
Resolved resolveLineStock(const QuoteStockCatalog& catalog, const QuoteDraftLine& line,
                          const std::vector<QuoteDraftLine>& lines, const InventoryItemDetails& details,
                          StockBasis basis, std::string_view locationID)
{
    auto own = quoteLineItem(catalog, line, details);
    if (!own) return {QuoteLineStock::unknown(), std::nullopt};
    auto counterpart = catalog.unassembled(*own, details);
    // Worked on as a copy, so the caller's lines stay as they are. A line of 4 that edits one of 1
    // replaces it and counts as 4, not 5.
    std::vector<QuoteDraftLine> quote = lines;
    auto place = std::find(quote.begin(), quote.end(), line);
    if (place == quote.end()) {
        place = std::find_if(quote.begin(), quote.end(),
                             [&line](const QuoteDraftLine& other) { return other.sourceItemID == line.sourceItemID; });
    }
    // `insert` may move the vector's storage, so `place` takes the iterator it returns; the index
    // below is then right in both branches.
    if (place == quote.end())
        place = quote.insert(quote.end(), line);
    else
        *place = line;
    const auto at = static_cast<std::size_t>(place - quote.begin());
    auto items = quoteLineItems(catalog, quote, details, counterpart.has_value());
    // Filled in before `Demand` is built, because that keeps pointers into `items`.
    items[at] = QuoteLineItems{std::move(own), std::move(counterpart)};
    return resolveLineStock(items[at], Demand(quote, items), basis, locationID);
}

}  // namespace

// The keys are tried from the most exact to the weakest: the identity, the Books item of an
// "estimate-" line, then the SKU of an "estimate-" or "import-" line. A line with any other
// identity ends without an item if the first look-up fails.
std::optional<InventoryItem> quoteLineItem(const QuoteStockCatalog& catalog, const QuoteDraftLine& line,
                                           const InventoryItemDetails& details)
{
    // Without an identity nothing is looked up, not even by SKU.
    if (line.sourceItemID.empty()) return std::nullopt;
    if (auto found = catalog.item(line.sourceItemID, {}, details)) return found;
    const bool fromBooks = line.sourceItemID.starts_with("estimate-");
    if (fromBooks && line.booksItemID && !line.booksItemID->empty()) {
        if (auto found = catalog.item(*line.booksItemID, {}, details)) return found;
    }
    // Line identities are unique, so only the first line of an item read from text or loaded from
    // Books takes the item's identity; a later line of it is known by its SKU alone.
    if (fromBooks || line.sourceItemID.starts_with("import-")) return catalog.item({}, line.sku, details);
    return std::nullopt;
}

std::vector<QuoteLineItems> quoteLineItems(const QuoteStockCatalog& catalog, const std::vector<QuoteDraftLine>& lines,
                                           const InventoryItemDetails& details, bool withUnassembled)
{
    std::vector<QuoteLineItems> result;
    result.reserve(lines.size());
    for (const QuoteDraftLine& line : lines) {
        // A line without an item still gets an entry, which keeps the result's indexes equal to
        // the lines'.
        QuoteLineItems found{quoteLineItem(catalog, line, details), std::nullopt};
        if (withUnassembled && found.item) found.unassembled = catalog.unassembled(*found.item, details);
        result.push_back(std::move(found));
    }
    return result;
}

std::unordered_map<std::string, Decimal> quoteItemQuantities(const std::vector<QuoteDraftLine>& lines,
                                                             const std::vector<QuoteLineItems>& items)
{
    std::unordered_map<std::string, Decimal> quantities;
    for (std::size_t index = 0; index < lines.size() && index < items.size(); ++index) {
        // The first line of an item starts from a zero `Decimal`, and later ones add to it: lines
        // of 2 and 3 give one entry of 5. Lines without an item are left out.
        if (const auto& item = items[index].item) quantities[item->id] += lines[index].quantity;
    }
    return quantities;
}

std::unordered_map<std::string, Decimal> quoteItemQuantities(const QuoteStockCatalog& catalog,
                                                             const std::vector<QuoteDraftLine>& lines,
                                                             const InventoryItemDetails& details)
{
    // Counterparts play no part in these sums, so their slower look-up is turned off.
    return quoteItemQuantities(lines, quoteLineItems(catalog, lines, details, false));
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
    // Counterparts are included by default here, as the stock of assembled items depends on them.
    return quoteLineStocks(lines, quoteLineItems(catalog, lines, details), basis, locationID);
}

std::vector<QuoteLineStock> quoteLineStocks(const std::vector<QuoteDraftLine>& lines,
                                            const std::vector<QuoteLineItems>& items, StockBasis basis,
                                            std::string_view locationID)
{
    // What the quote asks of each item, and who draws on each counterpart, hold for every line
    // alike and are gathered once.
    const Demand demand(lines, items);
    std::vector<QuoteLineStock> stocks;
    stocks.reserve(lines.size());
    for (const QuoteLineItems& found : items) stocks.push_back(resolveLineStock(found, demand, basis, locationID).first);
    return stocks;
}

// Runs the same resolution as `quoteLineStock`, so with the same arguments the scope belongs to
// that status. Asking for both repeats the look-ups.
std::optional<QuoteStockScope> quoteLineStockScope(const QuoteStockCatalog& catalog, const QuoteDraftLine& line,
                                                   const std::vector<QuoteDraftLine>& lines,
                                                   const InventoryItemDetails& details, StockBasis basis,
                                                   std::string_view locationID)
{
    return resolveLineStock(catalog, line, lines, details, basis, locationID).second;
}

// Meant for a status already known to be unknown, as no figure is checked here. With a
// counterpart, its tracking alone picks the sentence, matching `stockFrom`, where the item's own
// missing figure does not make the stock unknown.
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
