#pragma once

#include "core/checkout/RegisterCheckout.h"

#include <span>
#include <vector>

namespace tarnel {

// One quote's own checkouts as this computer holds them, and how far that can be trusted.
struct QuoteCheckouts {
    // False until a read of the quote's checkouts has answered.
    bool read = false;
    // The last read of them failed.
    bool readFailed = false;
    // A start of a checkout of the quote was sent and hasn't been answered yet.
    bool starting = false;
    std::vector<RegisterCheckout> checkouts;

    // The checkout the quote's card shows among `checkouts`: the newest that is open or completed,
    // else the newest; none when there are none. A sale completed (an exchange's difference paid)
    // outranks an older checkout still open, which would ask for the quote's whole total again, and
    // an open or completed one outranks a newer one cancelled. Newest by when it was created; of two
    // created at the same moment, the one earlier in `checkouts`.
    static const RegisterCheckout* shown(std::span<const RegisterCheckout* const> checkouts);
    const RegisterCheckout* shown() const;
};

}  // namespace tarnel
