#include "core/quotestock/QuoteStockStatusMap.h"

namespace tarnel {

std::vector<QuoteLineStockStatus> quoteStockStatusMap(const QuoteStockStatusInputs& inputs)
{
    const auto items = quoteLineItems(inputs.catalog, inputs.lines, inputs.details);
    const auto stocks = quoteLineStocks(inputs.lines, items, inputs.basis, inputs.locationID);
    const auto readTimes = QuoteStockCatalog::asOfs(items, inputs.basis);
    std::vector<QuoteLineStockStatus> statuses;
    statuses.reserve(inputs.lines.size());
    for (std::size_t index = 0; index < inputs.lines.size(); ++index) {
        statuses.emplace_back(stocks[index], readTimes[index], QuoteLineStockStatus::mayHaveItem(inputs.lines[index]),
                              inputs.catalogLoaded, inputs.loading, inputs.now, inputs.staleLimit);
    }
    return statuses;
}

}  // namespace tarnel
