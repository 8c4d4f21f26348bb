#pragma once

#include "core/checkout/RegisterCheckout.h"

#include <vector>

namespace tarnel {

// One quote's own checkouts as this computer holds them, and how far that can be trusted.
struct QuoteCheckouts {
    // False until a read of the quote's checkouts has answered.
    bool read = false;
    // The last read of them failed.
    bool readFailed = false;
    std::vector<RegisterCheckout> checkouts;
};

}  // namespace tarnel
