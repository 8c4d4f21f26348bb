#pragma once

#include "core/checkout/QuoteCheckouts.h"

#include <optional>
#include <string>

namespace tarnel {

// Whether a quote may be sold as an exchange's replacement, by its own checkouts on Square
// Register as this computer read them. A quote whose checkout is under way would be paid twice
// (its checkout asks for its whole total while the exchange collects the difference), and a quote
// already sold would be sold again.
struct ReplacementQuote {
    std::string number;
    // Books says the quote was made into an invoice.
    bool invoiced = false;
    // The invoice number of another exchange that already sells this quote as its replacement.
    std::optional<std::string> replacing;
    QuoteCheckouts held;

    // The sentence that says why the quote can't be the replacement now, with the way out; none
    // when nothing stands in the way.
    std::optional<std::string> problem() const;
};

}  // namespace tarnel
