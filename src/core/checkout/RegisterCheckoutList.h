#pragma once

#include "core/checkout/RegisterCheckout.h"

#include <optional>
#include <vector>

namespace tarnel {

// One page of checkouts as a list endpoint answers it.
struct RegisterCheckoutList {
    bool live = false;  // in-person checkout is switched on at the server
    std::vector<RegisterCheckout> checkouts;  // in the server's order
    std::optional<long long> next;  // the `before` cursor of the next older page

    friend bool operator==(const RegisterCheckoutList&, const RegisterCheckoutList&) = default;
};

}  // namespace tarnel
