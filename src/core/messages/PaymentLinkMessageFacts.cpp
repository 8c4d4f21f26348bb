/*
 * Names the quotes a link covers: fewer than two packageQuotes fall back to quoteNumber, while
 * three give "quotes Q-1, Q-2 and Q-3".
 */
#include "core/messages/PaymentLinkMessageFacts.h"

namespace tarnel {

std::string PaymentLinkMessageFacts::quotesLabel() const
{
    if (packageQuotes.size() < 2) return "quote " + quoteNumber;
    std::string label = "quotes ";
    for (std::size_t index = 0; index + 1 < packageQuotes.size(); ++index) {
        if (index > 0) label += ", ";
        label += packageQuotes[index];
    }
    return label + " and " + packageQuotes.back();
}

}  // namespace tarnel
