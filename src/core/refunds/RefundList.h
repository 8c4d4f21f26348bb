#pragma once

#include "core/refunds/SquareRefund.h"

#include <optional>
#include <vector>

namespace tarnel {

// The answer of the refunds read.
struct RefundList {
    bool live = false;
    bool canRefund = false;
    std::vector<SquareRefund> refunds;
    std::optional<long long> next;
    bool shopifyLive = false;
    bool paused = false;

    friend bool operator==(const RefundList&, const RefundList&) = default;
};

}  // namespace tarnel
