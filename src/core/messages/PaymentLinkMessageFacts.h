#pragma once

#include "core/common/Decimal.h"

#include <string>
#include <vector>

namespace tarnel {

// The facts of a Square payment link that a customer message about it is written from.
struct PaymentLinkMessageFacts {
    std::string quoteNumber;
    std::string retainerNumber;
    Decimal amount;
    std::string currency;
    std::string firstName;  // the customer's, or empty
    std::string url;
    // The numbers of all quotes of a package link, in order; empty for the link of one quote.
    std::vector<std::string> packageQuotes;

    friend bool operator==(const PaymentLinkMessageFacts&, const PaymentLinkMessageFacts&) = default;

    // "quote Q-1", or for a package "quotes and Q-3".
    std::string quotesLabel() const;
};

}  // namespace tarnel
