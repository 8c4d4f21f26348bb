/*
 * Translates a line's stock status into the text, tint and symbols of a badge. The words and flags
 * are copied from the status first, then the case decides between a spinner, a question mark and
 * the figure's own tint and symbols. A status without a label gives no badge at all.
 */
#include "core/quotestock/QuoteStockBadge.h"

#include "core/quotestock/QuoteLineStockStatus.h"

namespace tarnel {

StockTint stockTint(const QuoteLineStock& stock)
{
    switch (stock.stockCase()) {
    case QuoteLineStock::Case::out:
        return StockTint::danger;
    case QuoteLineStock::Case::shortOfQuantity:
        return StockTint::warning;
    // Untracked and unknown stock share the neutral tint with sufficient stock, so colour is kept
    // for a shortage.
    case QuoteLineStock::Case::inStock:
    case QuoteLineStock::Case::untracked:
    case QuoteLineStock::Case::unknown:
        break;
    }
    return StockTint::secondary;
}

std::optional<QuoteStockBadge> QuoteStockBadge::make(const QuoteLineStockStatus& status, std::string_view unit,
                                                     StockBasis basis, Date now, std::string_view timeZone)
{
    auto label = status.label(unit);
    // A status of none has no label and ends here.
    if (!label) return std::nullopt;
    QuoteStockBadge badge;
    badge.label = std::move(*label);
    badge.staleNote = status.staleNote(now, timeZone);
    badge.help = status.help(basis, now, timeZone);
    badge.attention = status.needsAttention();
    badge.stale = status.isStale();
    using Case = QuoteLineStockStatus::Case;
    switch (status.statusCase()) {
    case Case::loading:
        badge.spinning = true;
        break;
    case Case::notLoaded:
    case Case::unknown:
        badge.symbols = {"questionmark.circle"};
        break;
    case Case::figure: {
        // Only a figure carries stock, so it is dereferenced in this case alone.
        const QuoteLineStock stock = *status.stock();
        badge.tint = stockTint(stock);
        if (badge.attention) {
            badge.symbols.emplace_back(stock.stockCase() == QuoteLineStock::Case::out
                                           ? "exclamationmark.circle.fill"
                                           : "exclamationmark.triangle.fill");
        }
        // Added after any warning symbol, so a stale figure that is out of stock shows the filled
        // circle and then the clock.
        if (badge.stale) badge.symbols.emplace_back("clock");
        break;
    }
    case Case::none:
        break;
    }
    return badge;
}

}  // namespace tarnel
