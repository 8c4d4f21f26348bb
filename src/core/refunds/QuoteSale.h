#pragma once

#include "core/checkout/QuoteCheckouts.h"
#include "core/common/Decimal.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

// Who sells one quote now, as this computer knows it, and whether another may start to. A quote is
// sold by at most one of its own checkout on Square Register, an exchange (as that exchange's
// replacement, from its start until it completes or is closed) or a package's combined payment
// link: a second would charge the customer again for the same goods. A start sent and not answered
// yet counts as under way.
struct QuoteSale {
    enum class Seller { checkout, exchange, package };

    // An exchange that takes the quote as its replacement.
    struct Exchange {
        // The refund's id, or the request its start was sent under while it is unanswered.
        std::string id;
        // The returned invoice.
        std::string invoiceID;
        std::string invoiceNumber;
        std::string currency = "USD";
        Decimal credit;
        // What the customer still owes on the quote after the credit, where known.
        std::optional<Decimal> owed;
        // The checkout collecting that difference, once one is named.
        std::optional<std::string> checkoutID;
        // Its start was sent and hasn't been answered.
        bool starting = false;
        bool completed = false;
    };

    std::string number;
    // Books says the quote was made into an invoice.
    bool invoiced = false;
    // The quote's checkouts on Square Register, with whether a start of one is on its way.
    QuoteCheckouts held;
    // The exchanges that sell it, open or completed, and those whose start is on its way.
    std::vector<Exchange> exchanges;
    // The package's combined payment link that takes the quote, made or being made: how it is named.
    std::optional<std::string> package;

    // The exchange selling the quote, other than `except`; none when no exchange does.
    const Exchange* exchange(std::string_view except = {}) const;
    // The quote's own checkout that sells it, open, paid or completed (never an exchange's
    // difference); none without one.
    const RegisterCheckout* ownCheckout() const;

    // Why `seller` can't start to sell the quote now, in a sentence with the way out; none when it
    // may. For an exchange, `exchangeID` names it: one already under way collects its difference,
    // any other would be a new exchange onto the quote.
    std::optional<std::string> refusal(Seller seller, std::string_view exchangeID = {}) const;
    // The quote card's sentence while an exchange sells the quote, with its credit and what is left
    // to collect; none when none does.
    std::optional<std::string> soldByExchange() const;
};

}  // namespace tarnel
