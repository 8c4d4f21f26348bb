#pragma once

#include "core/common/Date.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

class QuoteLineStockStatus;

// The one line above the quote's lines that says how current its stock is.
struct QuoteStockHeader {
    enum class Tone { current, stale, busy, missing };

    std::string text;
    Tone tone = Tone::current;
    // Title of the header's refresh action; none offers no action.
    std::optional<std::string> refreshTitle;

    // The refresh action's tooltip; none without the action.
    std::optional<std::string> refreshHelp() const;

    // The header for the lines' statuses in quote order; nothing when no line has anything to show.
    static std::optional<QuoteStockHeader> make(const std::vector<QuoteLineStockStatus>& statuses, bool catalogLoaded,
                                                bool syncing, bool refreshing, bool failed, Date now,
                                                std::string_view timeZone = {});

    friend bool operator==(const QuoteStockHeader&, const QuoteStockHeader&) = default;
};

}  // namespace tarnel
