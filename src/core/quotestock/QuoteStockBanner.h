#pragma once

#include "core/catalog/StockBasis.h"
#include "core/common/Date.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

class QuoteLineStockStatus;

// The card above the quote's lines when some of them are out of stock or short.
struct QuoteStockBanner {
    // "2 lines out of stock · 1 line short of the quoted quantity".
    std::string summary;
    // "Physical stock as of 2:05 PM." or "Accounting stock." when no shortage has a read time.
    std::string detail;
    // Any line out of stock: the card takes the danger tint instead of the warning tint.
    bool anyOut = false;

    // Nothing when no line with a figure needs attention.
    static std::optional<QuoteStockBanner> make(const std::vector<QuoteLineStockStatus>& statuses, StockBasis basis,
                                                Date now, std::string_view timeZone = {});

    friend bool operator==(const QuoteStockBanner&, const QuoteStockBanner&) = default;
};

}  // namespace tarnel
