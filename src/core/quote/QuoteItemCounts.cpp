/*
 * Keeps the quote's quantities per item between reads and does as little work as a change allows.
 * A read first tries the kept counts, then sums changed quantities again with the items found
 * earlier, and looks lines up in the catalog only when both fail. `counted_` records the lines
 * behind `counts_`, so the two have to change together.
 */
#include "core/quote/QuoteItemCounts.h"

#include "core/quote/QuoteLineStock.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>

namespace tarnel {

// Lines are paired by position, so a line added, removed or swapped with a different one counts as
// a change.
bool QuoteItemCounts::sameAsCounted(const std::vector<QuoteDraftLine>& lines) const
{
    return counted_ && std::ranges::equal(lines, *counted_, [](const QuoteDraftLine& line, const Counted& counted) {
               return line.quantity == counted.quantity && line.sourceItemID == counted.sourceItemID &&
                      line.sku == counted.sku && line.booksItemID == counted.booksItemID;
           });
}

// The reference is to the kept map, which a later call may alter or replace.
const QuoteItemCounts::Counts& QuoteItemCounts::counts(const QuoteStockCatalog& catalog,
                                                       const std::vector<QuoteDraftLine>& lines,
                                                       const InventoryItemDetails& details)
{
    // While the flag is down the lines are not compared at all, so an edit not announced through
    // `quoteChanged()` would get the old counts.
    if (counted_ && (!quoteChanged_ || sameAsCounted(lines))) {
        quoteChanged_ = false;
        return counts_;
    }
    quoteChanged_ = false;
    if (recountQuantities(lines)) return counts_;
    const auto items = quoteLineItems(catalog, lines, details, false);
    counts_ = quoteItemQuantities(lines, items);
    std::vector<Counted> counted;
    counted.reserve(lines.size());
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const QuoteDraftLine& line = lines[index];
        counted.push_back({line.sourceItemID, line.booksItemID, line.sku, line.quantity,
                           items[index].item ? items[index].item->id : std::string()});
    }
    counted_ = std::move(counted);
    return counts_;
}

// Nothing is written until all lines have passed the identity comparison, so a false return leaves
// the kept counts as they were.
bool QuoteItemCounts::recountQuantities(const std::vector<QuoteDraftLine>& lines)
{
    if (!counted_ || counted_->size() != lines.size()) return false;
    // The views point into the `itemID` strings of `counted_`, which stay untouched until the end
    // of this method.
    std::unordered_set<std::string_view> changed;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const QuoteDraftLine& line = lines[index];
        const Counted& was = (*counted_)[index];
        if (line.sourceItemID != was.sourceItemID || line.sku != was.sku || line.booksItemID != was.booksItemID)
            return false;
        if (line.quantity != was.quantity && !was.itemID.empty()) changed.insert(was.itemID);
    }
    // Each changed item summed again over its lines, as a count from nothing would.
    for (const std::string_view id : changed) {
        // An item on lines of 2 and 3, the first now set to 4, is summed as 4 + 3 = 7.
        Decimal total;
        for (std::size_t index = 0; index < lines.size(); ++index)
            if ((*counted_)[index].itemID == id) total += lines[index].quantity;
        counts_[std::string(id)] = total;
    }
    for (std::size_t index = 0; index < lines.size(); ++index) (*counted_)[index].quantity = lines[index].quantity;
    return true;
}

}  // namespace tarnel
