#include "core/catalog/QuoteStockCatalog.h"

#include "core/catalog/QuoteAssemblyMode.h"
#include "core/common/Text.h"

#include <algorithm>
#include <map>

namespace tarnel {

namespace {

bool tracksStock(const InventoryItem& item) { return item.tracksInventory != false; }

// The SKU of the unassembled version of the same cabinet: a catalog SKU is core, "_", product-line
// letters and, for the assembled version, a lower-case "x". The "WS" line and SKUs without a line
// follow the quote's assembly rule; other lines are told by the trailing "x" alone. This is the
// unassembled half of the cabinet list's version rule, all that stock needs of it.
std::optional<std::string> unassembledVersionSKU(std::string_view sku)
{
    const auto groups = text::firstMatch("^(.*)_([A-Za-z]+?)(x?)$", sku);
    const std::string line = groups && groups->size() > 2 ? (*groups)[2] : std::string();
    if (line.empty() || line == "WS") return replacementSKU(QuoteAssemblyMode::unassembled, sku);
    if (groups->size() > 3 && (*groups)[3] == "x") return std::string(sku.substr(0, sku.size() - 1));
    return std::nullopt;
}

const InventoryItem* find(const std::unordered_map<std::string, InventoryItem>& items, const std::string& id)
{
    const auto found = items.find(id);
    return found == items.end() ? nullptr : &found->second;
}

struct StockPair {
    const QuoteDraftLine* line;
    InventoryItem item;
};

Decimal atLeastZero(const std::optional<Decimal>& value)
{
    return value && *value > Decimal() ? *value : Decimal();
}

}  // namespace

QuoteStockCatalog::QuoteStockCatalog(const std::vector<InventoryItem>& items)
{
    for (const InventoryItem& item : items) {
        byID_.try_emplace(item.id, item);
        if (item.isActive() && !item.sku.empty()) activeBySKU_[item.sku].push_back(item);
    }
}

std::vector<InventoryItem> QuoteStockCatalog::candidates(const std::string& sku,
                                                         const InventoryItemDetails& details) const
{
    std::map<std::string, const InventoryItem*> byID;
    if (const auto found = activeBySKU_.find(sku); found != activeBySKU_.end()) {
        for (const InventoryItem& item : found->second) {
            const InventoryItem* detail = find(details, item.id);
            byID[item.id] = detail != nullptr ? detail : &item;
        }
    }
    for (const auto& [id, detail] : details) {
        if (detail.sku == sku) byID[id] = &detail;
    }
    std::vector<InventoryItem> result;
    for (const auto& [id, item] : byID) {
        if (item->isActive() && item->sku == sku) result.push_back(*item);
    }
    return result;
}

std::optional<InventoryItem> QuoteStockCatalog::item(std::string_view id, std::string_view sku,
                                                     const InventoryItemDetails& details) const
{
    if (!id.empty()) {
        const std::string key(id);
        if (const InventoryItem* detail = find(details, key)) return *detail;
        if (const InventoryItem* known = find(byID_, key)) return *known;
        return std::nullopt;
    }
    if (sku.empty()) return std::nullopt;
    auto found = candidates(std::string(sku), details);
    if (found.size() != 1) return std::nullopt;
    return std::move(found.front());
}

std::optional<InventoryItem> QuoteStockCatalog::unassembled(const InventoryItem& item,
                                                            const InventoryItemDetails& details) const
{
    const auto sku = unassembledVersionSKU(item.sku);
    if (!sku || *sku == item.sku) return std::nullopt;
    auto found = candidates(*sku, details);
    std::erase_if(found, [&](const InventoryItem& candidate) { return candidate.id == item.id; });
    if (found.size() != 1) return std::nullopt;
    return std::move(found.front());
}

std::optional<Decimal> QuoteStockCatalog::availableForSale(const InventoryItem& item,
                                                           const InventoryItemDetails& details, StockBasis basis) const
{
    const auto counterpart = unassembled(item, details);
    if (!counterpart) return tracksStock(item) ? item.available(basis) : std::nullopt;
    const auto theirs = counterpart->available(basis);
    if (!tracksStock(*counterpart) || !theirs) return std::nullopt;
    const auto own = tracksStock(item) ? item.available(basis) : std::nullopt;
    const Decimal zero;
    const Decimal sum = std::max(*theirs, zero) + std::max(own.value_or(zero), zero);
    if (sum > zero) return sum;
    // Keep a negative figure visible.
    return own ? own : theirs;
}

std::optional<InventoryItem> QuoteStockCatalog::item(const QuoteDraftLine& line,
                                                     const InventoryItemDetails& details) const
{
    if (const InventoryItem* detail = find(details, line.sourceItemID)) return *detail;
    if (const InventoryItem* known = find(byID_, line.sourceItemID)) return *known;
    if (line.sourceItemID.starts_with("estimate-") && line.booksItemID && !line.booksItemID->empty()) {
        if (const InventoryItem* detail = find(details, *line.booksItemID)) return *detail;
        if (const InventoryItem* known = find(byID_, *line.booksItemID)) return *known;
    }
    return std::nullopt;
}

std::string QuoteStockCatalog::unknownNote(const InventoryItem& item, const std::optional<InventoryItem>& unassembled)
{
    if (!unassembled) {
        return tracksStock(item) ? "Zoho did not provide saleable stock for this basis. Try the other basis or open "
                                   "the item in Zoho."
                                 : "This item does not track stock.";
    }
    if (tracksStock(*unassembled)) {
        return "Zoho did not provide " + unassembled->sku +
               "'s saleable stock for this basis, so this assembled item's stock isn't known. Try the other basis.";
    }
    return unassembled->sku + " does not track stock, so this assembled item's stock isn't known.";
}

QuoteLineStock QuoteStockCatalog::stock(const QuoteDraftLine& line, const std::vector<QuoteDraftLine>& lines,
                                        const InventoryItemDetails& details, StockBasis basis,
                                        std::string_view locationID) const
{
    return resolve(line, lines, details, basis, locationID).first;
}

std::optional<QuoteStockScope> QuoteStockCatalog::scope(const QuoteDraftLine& line,
                                                        const std::vector<QuoteDraftLine>& lines,
                                                        const InventoryItemDetails& details, StockBasis basis,
                                                        std::string_view locationID) const
{
    return resolve(line, lines, details, basis, locationID).second;
}

std::pair<QuoteLineStock, std::optional<QuoteStockScope>> QuoteStockCatalog::resolve(
    const QuoteDraftLine& line, const std::vector<QuoteDraftLine>& lines, const InventoryItemDetails& details,
    StockBasis basis, std::string_view locationID) const
{
    const auto own = item(line, details);
    if (!own) return {QuoteLineStock::unknown(), std::nullopt};
    const auto counterpart = unassembled(*own, details);

    std::vector<StockPair> pairs{{&line, *own}};
    for (const QuoteDraftLine& other : lines) {
        if (other.sourceItemID == line.sourceItemID) continue;
        if (auto found = item(other, details)) pairs.push_back(StockPair{&other, std::move(*found)});
    }
    // Other items of the quote that draw on the same counterpart, by identifier.
    std::map<std::string, const InventoryItem*> siblings;
    if (counterpart) {
        for (const StockPair& pair : pairs) {
            if (pair.item.id == own->id || siblings.contains(pair.item.id)) continue;
            const auto theirs = unassembled(pair.item, details);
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
            if (!tracksStock(*candidate)) continue;
            anyTracked = true;
            if (!candidate->available(basis, locationID)) atLocation = false;
        }
        atLocation = atLocation && anyTracked;
    }
    const auto figure = [&](const InventoryItem& of) {
        return atLocation ? of.available(basis, locationID) : of.available(basis);
    };
    const std::optional<QuoteStockScope> where =
        atLocation ? QuoteStockScope::location : QuoteStockScope::allLocations;
    const auto quantityOf = [&](const std::string& id) {
        Decimal sum;
        for (const StockPair& pair : pairs) {
            if (pair.item.id == id) sum += pair.line->quantity;
        }
        return sum;
    };
    const Decimal requested = quantityOf(own->id);

    if (!counterpart) {
        if (!tracksStock(*own)) return {QuoteLineStock::untracked(), std::nullopt};
        const auto available = figure(*own);
        if (!available) return {QuoteLineStock::unknown(), std::nullopt};
        return {QuoteLineStock::classify(*available, requested), where};
    }
    const auto theirs = figure(*counterpart);
    if (!tracksStock(*counterpart) || !theirs) return {QuoteLineStock::unknown(), std::nullopt};
    const auto ownFigure = tracksStock(*own) ? figure(*own) : std::nullopt;
    Decimal available = atLeastZero(theirs) + atLeastZero(ownFigure);
    if (!(available > Decimal())) available = ownFigure ? *ownFigure : *theirs;

    Decimal demand = quantityOf(counterpart->id);
    for (const auto& sibling : siblings) {
        const InventoryItem& other = *sibling.second;
        const Decimal overflow =
            quantityOf(other.id) - (tracksStock(other) ? atLeastZero(figure(other)) : Decimal());
        if (overflow > Decimal()) demand += overflow;
    }
    const Decimal drawn = std::min(atLeastZero(theirs), demand);
    return {QuoteLineStock::classify(available, requested + drawn), where};
}

}  // namespace tarnel
