#pragma once

#include "core/quotestock/QuoteLineStockStatus.h"

#include <string_view>
#include <vector>

namespace tarnel {

// Everything a draw of the quote's lines needs to tell each line's stock.
struct QuoteStockStatusInputs {
    const QuoteStockCatalog& catalog;
    const std::vector<QuoteDraftLine>& lines;
    const InventoryItemDetails& details;
    StockBasis basis;
    // Empty: all locations.
    std::string_view locationID;
    bool catalogLoaded;
    bool loading;
    Date now;
    // Infinite in demo mode, where figures never turn stale.
    double staleLimit = QuoteLineStockStatus::staleAfter;
};

// The status of every line, in line order, computed once per draw and handed to the rows.
std::vector<QuoteLineStockStatus> quoteStockStatusMap(const QuoteStockStatusInputs& inputs);

}  // namespace tarnel
