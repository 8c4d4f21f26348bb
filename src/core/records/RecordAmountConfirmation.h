#pragma once

#include "core/common/Decimal.h"

#include <optional>
#include <string>
#include <vector>

namespace tarnel {

// One row of an amount confirmation: a line, "Discount", "Shipping" or an adjustment.
struct RecordAmountChange {
    std::string label;
    std::optional<Decimal> old;          // none: no amount before (an added line, a percent discount)
    std::optional<Decimal> new_;         // none: no amount after (a removed line, a percent discount)
    std::optional<std::string> oldText;  // shown instead of the old amount ("None", "12.5%")
    std::optional<std::string> newText;

    friend bool operator==(const RecordAmountChange&, const RecordAmountChange&) = default;
};

// What a save changes in what the customer owes, shown for the user to confirm first. The totals
// are line subtotals without charges; `newTotal` is what a confirmed save sends.
struct RecordAmountConfirmation {
    std::vector<RecordAmountChange> changes;
    Decimal oldTotal;
    Decimal newTotal;

    friend bool operator==(const RecordAmountConfirmation&, const RecordAmountConfirmation&) = default;
};

}  // namespace tarnel
