#include "core/quote/QuoteItemCounts.h"

#include "core/quote/QuoteLineStock.h"

#include <algorithm>

namespace tarnel {

bool QuoteItemCounts::sameAsCounted(const std::vector<QuoteDraftLine>& lines) const
{
    return counted_ && std::ranges::equal(lines, *counted_, [](const QuoteDraftLine& line, const Counted& counted) {
               return line.quantity == counted.quantity && line.sourceItemID == counted.sourceItemID &&
                      line.sku == counted.sku && line.booksItemID == counted.booksItemID;
           });
}

const QuoteItemCounts::Counts& QuoteItemCounts::counts(const QuoteStockCatalog& catalog,
                                                       const std::vector<QuoteDraftLine>& lines,
                                                       const InventoryItemDetails& details)
{
    if (counted_ && (!quoteChanged_ || sameAsCounted(lines))) {
        quoteChanged_ = false;
        return counts_;
    }
    quoteChanged_ = false;
    counts_ = quoteItemQuantities(catalog, lines, details);
    std::vector<Counted> counted;
    counted.reserve(lines.size());
    for (const QuoteDraftLine& line : lines)
        counted.push_back({line.sourceItemID, line.booksItemID, line.sku, line.quantity});
    counted_ = std::move(counted);
    return counts_;
}

}  // namespace tarnel
