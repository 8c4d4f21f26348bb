#pragma once

#include "core/catalog/StockBasis.h"
#include "core/common/Date.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

class QuoteLineStock;
class QuoteLineStockStatus;

// Which of the theme's colours a piece of stock text takes.
enum class StockTint { secondary, warning, danger };

// Out of stock is danger, short is warning, everything else secondary.
StockTint stockTint(const QuoteLineStock& stock);

// What a quote line's stock badge shows, decided from its status.
struct QuoteStockBadge {
    // Symbol names, in order; "clock" follows an attention symbol for a stale figure.
    std::vector<std::string> symbols;
    // A progress indicator in place of a symbol while the catalog loads.
    bool spinning = false;
    std::string label;
    // "as of 9:41 AM" for a stale figure.
    std::optional<std::string> staleNote;
    // The tooltip.
    std::string help;
    StockTint tint = StockTint::secondary;
    // Out of stock or short: semibold, on a pill.
    bool attention = false;
    // A stale figure is drawn faded.
    bool stale = false;

    // Nothing for a status without a label.
    static std::optional<QuoteStockBadge> make(const QuoteLineStockStatus& status, std::string_view unit,
                                               StockBasis basis, Date now, std::string_view timeZone = {});

    friend bool operator==(const QuoteStockBadge&, const QuoteStockBadge&) = default;
};

}  // namespace tarnel
