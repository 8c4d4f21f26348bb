/*
 * Looks up catalog items by identifier or SKU and works out how much of each can be sold. The
 * constructor indexes the shared item list once; each call then lays the caller's fresher details
 * over that index. `candidates` does this merging for SKU lookups, and both `item` and
 * `unassembled` accept its answer only when a single item remains. `availableForSale` builds on
 * `unassembled` to add the counterpart's stock.
 */
#include "core/catalog/QuoteStockCatalog.h"

#include "core/catalog/QuoteAssemblyMode.h"
#include "core/common/Text.h"

#include <algorithm>
#include <map>

namespace tarnel {

namespace {

// The SKU of the unassembled version of the same cabinet: a catalog SKU is core, "_", product-line
// letters and, for the assembled version, a lower-case "x". The "WS" line and SKUs without a line
// follow the quote's assembly rule; other lines are told by the trailing "x" alone. This is the
// unassembled half of the cabinet list's version rule, all that stock needs of it.
std::optional<std::string> unassembledVersionSKU(std::string_view sku)
{
    // Compiled once: a long quote asks this for every line on every draw.
    static const auto pattern = text::Regex::compile("^(.*)_([A-Za-z]+?)(x?)$");
    // The letters are matched lazily so that a closing "x" goes to the last group: "B12_SHx" gives
    // "SH" and "x". The letters need at least one character, so "B12_x" gives the line "x" and no
    // suffix.
    const auto groups = pattern ? pattern->wholeMatch(sku) : std::nullopt;
    const std::string line = groups && groups->size() > 2 ? (*groups)[2] : std::string();
    if (line.empty() || line == "WS") return replacementSKU(QuoteAssemblyMode::unassembled, sku);
    // `groups` holds a match here, since without one the line is empty and has returned above.
    if (groups->size() > 3 && (*groups)[3] == "x") return std::string(sku.substr(0, sku.size() - 1));
    return std::nullopt;
}

const InventoryItem* find(const std::unordered_map<std::string, InventoryItem>& items, const std::string& id)
{
    const auto found = items.find(id);
    return found == items.end() ? nullptr : &found->second;
}

const InventoryItem* find(const std::unordered_map<std::string_view, const InventoryItem*>& items, std::string_view id)
{
    const auto found = items.find(id);
    return found == items.end() ? nullptr : found->second;
}

}  // namespace

// Copies the items, so the caller's vector may change or go away afterwards.
QuoteStockCatalog::QuoteStockCatalog(const std::vector<InventoryItem>& items)
    : QuoteStockCatalog(std::make_shared<const std::vector<InventoryItem>>(items))
{
}

// `items` must not be null. The indexes hold views and pointers into the shared vector, which
// `items_` keeps alive, also for copies of this catalog.
QuoteStockCatalog::QuoteStockCatalog(SharedInventoryItems items) : items_(std::move(items))
{
    byID_.reserve(items_->size());
    for (const InventoryItem& item : *items_) {
        // With a repeated identifier the first item stays.
        byID_.try_emplace(item.id, &item);
        if (item.isActive() && !item.sku.empty()) activeBySKU_[item.sku].push_back(&item);
    }
}

std::vector<InventoryItem> QuoteStockCatalog::candidates(const std::string& sku,
                                                         const InventoryItemDetails& details) const
{
    // Keyed by identifier, so that an item found in both the catalog and the details counts once.
    std::map<std::string, const InventoryItem*> byID;
    if (const auto found = activeBySKU_.find(sku); found != activeBySKU_.end()) {
        for (const InventoryItem* item : found->second) {
            const InventoryItem* detail = find(details, item->id);
            byID[item->id] = detail != nullptr ? detail : item;
        }
    }
    // Catches items whose SKU became this one since the catalog was read, and items the catalog
    // does not hold.
    for (const auto& [id, detail] : details) {
        if (detail.sku == sku) byID[id] = &detail;
    }
    std::vector<InventoryItem> result;
    for (const auto& [id, item] : byID) {
        // Tested again after the details have replaced catalog items: one that has since been
        // deactivated or given another SKU drops out.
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
        if (const InventoryItem* known = find(byID_, id)) return *known;
        return std::nullopt;
    }
    if (sku.empty()) return std::nullopt;
    auto found = candidates(std::string(sku), details);
    // Two active items with the same SKU give nothing rather than an arbitrary one of them.
    if (found.size() != 1) return std::nullopt;
    return std::move(found.front());
}

std::optional<InventoryItem> QuoteStockCatalog::unassembled(const InventoryItem& item,
                                                            const InventoryItemDetails& details) const
{
    const auto sku = unassembledVersionSKU(item.sku);
    if (!sku || *sku == item.sku) return std::nullopt;
    auto found = candidates(*sku, details);
    // Removed before counting: if the details list this same item under the unassembled SKU, it
    // would otherwise be its own counterpart or hide the real one.
    std::erase_if(found, [&](const InventoryItem& candidate) { return candidate.id == item.id; });
    if (found.size() != 1) return std::nullopt;
    return std::move(found.front());
}

std::optional<Decimal> QuoteStockCatalog::availableForSale(const InventoryItem& item,
                                                           const InventoryItemDetails& details, StockBasis basis) const
{
    const auto counterpart = unassembled(item, details);
    if (!counterpart) return item.tracksStock() ? item.available(basis) : std::nullopt;
    const auto theirs = counterpart->available(basis);
    // A counterpart without a usable figure makes the whole answer unknown, even when the item has
    // its own, as the sum would lack a part.
    if (!counterpart->tracksStock() || !theirs) return std::nullopt;
    const auto own = item.tracksStock() ? item.available(basis) : std::nullopt;
    const Decimal zero;
    // Each side is raised to zero first, so a shortage on one does not eat into the other: -3 and
    // 10 give 10, not 7.
    const Decimal sum = std::max(*theirs, zero) + std::max(own.value_or(zero), zero);
    // Otherwise neither side has stock, and the item's own figure goes before the counterpart's:
    // -3 and 0 give -3, while no own figure and -2 give -2.
    if (sum > zero) return sum;
    // Keep a negative figure visible.
    return own ? own : theirs;
}

}  // namespace tarnel
