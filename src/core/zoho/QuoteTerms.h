#pragma once

#include "core/common/Decimal.h"

#include <optional>
#include <string>

namespace tarnel {

// What a quote message is written from, read from the Books estimate.
struct QuoteTerms {
    std::string customerID;
    std::string customerName;
    std::string number;
    std::optional<Decimal> total;
    std::string currency;  // upper case
    std::string expiryDate;
    std::string status;  // lower case
    std::optional<std::string> locationID;

    friend bool operator==(const QuoteTerms&, const QuoteTerms&) = default;
};

}  // namespace tarnel
