#pragma once

#include "core/common/Decimal.h"

#include <optional>
#include <string>

namespace tarnel {

// The facts of a quote that a customer message about it is written from.
struct QuoteMessageFacts {
    std::string number;
    std::optional<Decimal> total;  // none leaves the amount out of the message
    std::string currency;
    std::string firstName;   // the customer's, or empty
    std::string expiryDate;  // as printed, or empty

    friend bool operator==(const QuoteMessageFacts&, const QuoteMessageFacts&) = default;
};

}  // namespace tarnel
