/*
 * Boils the lines' statuses down to one card: figures go to QuoteLineStock::summary, whose empty
 * answer means no card, and the detail sentence is built from the basis and the time shortageAsOf
 * gives, if any.
 */
#include "core/quotestock/QuoteStockBanner.h"

#include "core/quotestock/QuoteLineStockStatus.h"

namespace tarnel {

std::optional<QuoteStockBanner> QuoteStockBanner::make(const std::vector<QuoteLineStockStatus>& statuses,
                                                       StockBasis basis, Date now, std::string_view timeZone)
{
    std::vector<QuoteLineStock> stocks;
    bool anyOut = false;
    for (const QuoteLineStockStatus& status : statuses) {
        const auto stock = status.stock();
        // A status without a stock is left out here, yet shortageAsOf below still gets the full
        // list.
        if (!stock) continue;
        stocks.push_back(*stock);
        anyOut = anyOut || stock->stockCase() == QuoteLineStock::Case::out;
    }
    auto summary = QuoteLineStock::summary(stocks);
    if (!summary) return std::nullopt;
    std::string detail(title(basis));
    const auto asOf = QuoteLineStockStatus::shortageAsOf(statuses);
    detail += asOf ? " stock as of " + QuoteLineStockStatus::time(*asOf, now, timeZone) + "." : " stock.";
    return QuoteStockBanner{std::move(*summary), std::move(detail), anyOut};
}

}  // namespace tarnel
