#pragma once

#include "core/checkout/RegisterCheckout.h"
#include "core/common/Decimal.h"

#include <optional>
#include <string>

namespace tarnel {

struct SquareRefund;

// Where the difference an exchange's customer still owes stands. The checkout that collects it
// decides, as its record was last read, so that the invoice, the quote and every computer agree:
// paid on Register is never shown as still to collect, and a cancelled checkout leaves it owed.
struct ExchangeDifference {
    enum class Stage {
        // Waiting on Register, or its checkout not read yet.
        collecting,
        // Register took the payment; the sale is still being recorded.
        paid,
        // Its checkout completed; the exchange is still to be checked.
        collected,
        // Its checkout was cancelled with nothing taken: a new checkout must collect it.
        owed,
    };

    Stage stage = Stage::collecting;
    std::string checkoutID;
    // What the customer owes: the checkout's charge, else what the plan said.
    std::optional<Decimal> amount;
    std::optional<RegisterCheckout::Payment> payment;

    friend bool operator==(const ExchangeDifference&, const ExchangeDifference&) = default;

    // None unless `exchange` waits on a checkout (state collecting, a checkout named). `checkout` is
    // that checkout as last read, if it is; `owed` the difference the exchange's plan left.
    static std::optional<ExchangeDifference> of(const SquareRefund& exchange,
                                                const std::optional<RegisterCheckout>& checkout,
                                                const std::optional<Decimal>& owed);

    // The card's badge for this stage; empty while collecting, where the exchange's own title holds.
    std::string badge() const;
    // The line that says what is owed, paid or collected; empty without an amount.
    std::string line(const std::string& currency) const;
    // Whether the way forward is a new checkout for the difference.
    bool needsCheckout() const { return stage == Stage::owed; }
};

}  // namespace tarnel
