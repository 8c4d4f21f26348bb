/*
 * Checks when a quote may serve as an exchange's replacement and which sentence the user sees when
 * it may not. Small builders make a checkout in a given state, wrap checkouts with the outcome of
 * reading them, and put both into quote QT-2. The tests then compare the answer of problem(),
 * where no value means the quote can be taken. Several cases meet two obstacles at once, which
 * pins down which one is reported.
 */
#include "core/refunds/ReplacementQuote.h"

#include <gtest/gtest.h>

namespace tarnel::testing {
namespace {

using CheckoutState = RegisterCheckout::State;

// Paid is set apart from the state, so a caller testing a sold quote passes true itself. The
// charge and register invoice are fixed because the refusal text quotes them: TN-CO1 and $756.00.
RegisterCheckout checkoutIn(CheckoutState state, bool paid = false)
{
    RegisterCheckout made;
    made.id = "CO1";
    made.quoteID = "Q2";
    made.state = state;
    made.stateTitle = std::string(RegisterCheckout::title(state));
    made.charge = *Decimal::parse("756.00");
    made.registerInvoice = "TN-CO1";
    made.paid = paid;
    return made;
}

// The two flags tell three situations apart: read (true, false), not read yet (false, false) and
// failed (false, true). Checkouts may be given with a failed read too, standing for what an
// earlier read had found.
QuoteCheckouts heldAs(bool read, bool failed, std::vector<RegisterCheckout> checkouts = {})
{
    QuoteCheckouts made;
    made.read = read;
    made.readFailed = failed;
    made.checkouts = std::move(checkouts);
    return made;
}

ReplacementQuote quoteQT2(QuoteCheckouts checkouts)
{
    ReplacementQuote quote;
    quote.number = "QT-2";
    quote.held = std::move(checkouts);
    return quote;
}

// The quote's own checkouts decide whether the exchange may sell it: one under way would charge
// the customer twice, a paid or completed one means it is sold already.
TEST(ReplacementQuote, RefusesAQuoteBeingPaidForOrSoldWithTheWayOut)
{
    const std::string twice =
        "QT-2 already has its own checkout on Square Register (TN-CO1, $756.00 · Ready on Square Register), so an "
        "exchange onto it would charge the customer twice. Cancel the quote's checkout first, or choose another quote.";
    const std::string sold = "QT-2 was already sold through checkout on Square Register, so it can't be this "
                             "exchange's replacement. Choose another quote.";
    struct Case {
        const char* name;
        QuoteCheckouts held;
        std::optional<std::string> problem;
    };
    // Where two checkouts disagree, a cancelled one doesn't hide one under way, and a completed
    // one outweighs one still awaiting payment, even when it comes later in the list.
    const Case cases[] = {
        {"no checkout", heldAs(true, false), std::nullopt},
        {"a cancelled one", heldAs(true, false, {checkoutIn(CheckoutState::cancelled)}), std::nullopt},
        {"ready on Register", heldAs(true, false, {checkoutIn(CheckoutState::awaitingPayment)}), twice},
        {"ready, beside a cancelled one",
         heldAs(true, false, {checkoutIn(CheckoutState::cancelled), checkoutIn(CheckoutState::awaitingPayment)}), twice},
        {"paid, being recorded", heldAs(true, false, {checkoutIn(CheckoutState::recording, true)}), sold},
        {"completed",
         heldAs(true, false, {checkoutIn(CheckoutState::awaitingPayment), checkoutIn(CheckoutState::completed, true)}),
         sold},
        {"not read yet", heldAs(false, false), "Checking whether QT-2 already has a checkout on Square Register…"},
        {"the read failed", heldAs(false, true),
         "Tarnel couldn't read whether QT-2 already has a checkout on Square Register, so it isn't taken as the "
         "replacement yet. Type its number again to check again, or choose another quote."},
        // What was read before the failure still stands in the way.
        {"ready, then a read failed", heldAs(false, true, {checkoutIn(CheckoutState::awaitingPayment)}), twice},
    };
    // Comparing the whole optional checks both that a usable quote gives no problem and that a
    // refusal has its exact wording. The case name is printed on a mismatch.
    for (const Case& each : cases) EXPECT_EQ(quoteQT2(each.held).problem(), each.problem) << each.name;
}

TEST(ReplacementQuote, RefusesAnInvoicedQuoteAndAnotherExchangesReplacement)
{
    ReplacementQuote invoiced = quoteQT2(heldAs(true, false));
    invoiced.invoiced = true;
    EXPECT_EQ(invoiced.problem(), std::optional<std::string>("QT-2 is already invoiced, so it can't be this exchange's "
                                                             "replacement. Choose another quote."));
    // Its difference's checkout is not the quote's own to cancel.
    ReplacementQuote taken = quoteQT2(heldAs(true, false, {checkoutIn(CheckoutState::awaitingPayment)}));
    // The checkout under way would by itself give the advice to cancel it. With replacing set, the
    // answer names the other exchange instead, so this check has to win over the checkout one.
    taken.replacing = "INV-3";
    EXPECT_EQ(taken.problem(), std::optional<std::string>("QT-2 is already the replacement of the exchange of INV-3, "
                                                          "so it can't be this exchange's replacement. Choose another "
                                                          "quote."));
}

}  // namespace
}  // namespace tarnel::testing
