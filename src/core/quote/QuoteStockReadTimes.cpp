/*
 * Tells how old the stock figures behind a quote's lines are, and which items should be read
 * again. Both asOf and asOfs end in the same rule: a line is only as fresh as the oldest reading
 * among its item, that item's unassembled counterpart and the quote's other items with the same
 * counterpart. The refresh list instead judges each distinct item by its own read time.
 */
#include "core/catalog/QuoteStockCatalog.h"

#include "core/quote/QuoteDraftLine.h"
#include "core/quote/QuoteLineStock.h"

#include <algorithm>
#include <set>

namespace tarnel {

namespace {

Date readTime(const InventoryItem& item, std::optional<StockBasis> basis)
{
    return basis ? item.readAt(*basis) : item.fetchedAt;
}

// `all` holds the items of every line of the quote with their counterparts.
std::optional<Date> asOfAmong(const QuoteLineItems& own, const std::vector<QuoteLineItems>& all,
                              std::optional<StockBasis> basis)
{
    if (!own.item) return std::nullopt;
    Date earliest = readTime(*own.item, basis);
    if (!own.unassembled) return earliest;
    earliest = std::min(earliest, readTime(*own.unassembled, basis));
    // Items that share a counterpart age together. If A was read at 10:00, its counterpart at 9:50
    // and B, with the same counterpart, at 9:30, both lines report 9:30.
    for (const QuoteLineItems& other : all) {
        if (!other.item || other.item->id == own.item->id) continue;
        if (other.unassembled && other.unassembled->id == own.unassembled->id) {
            earliest = std::min(earliest, readTime(*other.item, basis));
        }
    }
    return earliest;
}

}  // namespace

std::optional<Date> QuoteStockCatalog::asOf(const QuoteDraftLine& line, const std::vector<QuoteDraftLine>& lines,
                                            const InventoryItemDetails& details, std::optional<StockBasis> basis) const
{
    QuoteLineItems own{quoteLineItem(*this, line, details), std::nullopt};
    if (!own.item) return std::nullopt;
    own.unassembled = unassembled(*own.item, details);
    // Without a counterpart no other line can matter, so the items of the whole quote needn't be
    // gathered.
    if (!own.unassembled) return readTime(*own.item, basis);
    return asOfAmong(own, quoteLineItems(*this, lines, details), basis);
}

std::vector<std::optional<Date>> QuoteStockCatalog::asOfs(const std::vector<QuoteDraftLine>& lines,
                                                          const InventoryItemDetails& details,
                                                          std::optional<StockBasis> basis) const
{
    return asOfs(quoteLineItems(*this, lines, details), basis);
}

std::vector<std::optional<Date>> QuoteStockCatalog::asOfs(const std::vector<QuoteLineItems>& all,
                                                          std::optional<StockBasis> basis)
{
    std::vector<std::optional<Date>> result;
    result.reserve(all.size());
    // One entry per line in the same order, nullopt where no item was found, so callers can match
    // by index.
    for (const QuoteLineItems& own : all) result.push_back(asOfAmong(own, all, basis));
    return result;
}

std::vector<InventoryItem> QuoteStockCatalog::items(const std::vector<QuoteDraftLine>& lines,
                                                    const InventoryItemDetails& details) const
{
    std::vector<InventoryItem> result;
    std::set<std::string> seen;
    for (QuoteLineItems& found : quoteLineItems(*this, lines, details)) {
        for (auto* item : {&found.item, &found.unassembled}) {
            // The id goes into the set before the item is moved out. The first appearance wins,
            // with an item placed ahead of its counterpart.
            if (*item && seen.insert((*item)->id).second) result.push_back(std::move(**item));
        }
    }
    return result;
}

std::vector<InventoryItem> QuoteStockCatalog::itemsToRefresh(const std::vector<QuoteDraftLine>& lines,
                                                             const InventoryItemDetails& details, double olderThan,
                                                             Date now, std::optional<StockBasis> basis) const
{
    std::vector<InventoryItem> old = items(lines, details);
    // An age of exactly olderThan still counts as fresh: with 60, an item read 60 seconds ago is
    // dropped and one read 61 seconds ago stays.
    std::erase_if(old,
                  [&](const InventoryItem& item) { return !(now.secondsSince(readTime(item, basis)) > olderThan); });
    // Stable: equal read times keep the quote's order.
    std::ranges::stable_sort(old, {}, [&](const InventoryItem& item) { return readTime(item, basis); });
    return old;
}

}  // namespace tarnel
