#pragma once

// An exchange as the loopback Planwright lists it, for the tests of the refund model and of the
// quotes' sellers.
#include <nlohmann/json.hpp>

#include <string>

namespace tarnel::testing {

// Exchange `id` of invoice `number` (`invoiceID`) onto quote `quoteID`, in `state`, crediting `credit`.
inline nlohmann::json listedExchange(const std::string& id, const std::string& invoiceID, const std::string& number,
                                     const std::string& quoteID, const std::string& state, int credit)
{
    return {{"id", id},
            {"kind", "exchange"},
            {"mode", "exchange"},
            {"invoiceId", invoiceID},
            {"number", number},
            {"currency", "USD"},
            {"amount", 0},
            {"credit", credit},
            {"state", state},
            {"exchangeQuoteId", quoteID},
            {"tenders", nlohmann::json::array()},
            {"lines", nlohmann::json::array()},
            {"ownerName", "Sam"},
            {"mine", true},
            {"createdAt", "2026-12-01T10:00:00Z"},
            {"updatedAt", "2026-12-01T10:00:00Z"}};
}

}  // namespace tarnel::testing
