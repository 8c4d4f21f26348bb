/*
 * Checks how the difference still owed on an exchange is staged and worded, and how a new checkout
 * is numbered when one has to be started again. Two builders supply an exchange in the collecting
 * state and a checkout record, and the two belong together only when their checkout ids agree. The
 * first test passes such pairs through ExchangeDifference::of and reads the stage, the sentence
 * and needsCheckout from what comes back. The second works on DemoRefunds, whose refund list
 * carries state from one collectAgain call to the next, so its calls must stay in order.
 */
#include "core/checkout/DemoCheckouts.h"
#include "core/refunds/DemoRefunds.h"
#include "core/refunds/ExchangeDifference.h"
#include "core/refunds/SquareRefund.h"

#include <gtest/gtest.h>

namespace tarnel::testing {
namespace {

using Stage = ExchangeDifference::Stage;
using CheckoutState = RegisterCheckout::State;

// The default id equals the one differenceCheckout gives its record, so the two match unless a
// test passes another id.
SquareRefund exchangeWaitingOn(const std::string& checkoutID = "CO1")
{
    SquareRefund exchange;
    exchange.id = "R7";
    exchange.kind = SquareRefund::Kind::exchange;
    exchange.state = SquareRefund::State::collecting;
    exchange.checkoutID = checkoutID;
    return exchange;
}

// The charge is 50 while the table's plan amount is 40, so the figure in a sentence shows which
// source it came from.
RegisterCheckout differenceCheckout(CheckoutState state, bool paid)
{
    RegisterCheckout made;
    made.id = "CO1";
    made.state = state;
    made.charge = Decimal(50);
    made.paid = paid;
    if (paid) made.payment = RegisterCheckout::Payment{Decimal(50), "card", "RC-1", "2026-12-01"};
    return made;
}

// The checkout's record decides; the plan's amount stands only while nothing is read.
TEST(ExchangeDifference, FollowsTheCheckoutThatCollectsIt)
{
    struct Case {
        const char* name;
        std::optional<RegisterCheckout> checkout;
        Stage stage;
        const char* line;
    };
    // Recording and review share a stage and a sentence: the money is taken but not yet in Zoho.
    // Completed alone reaches collected.
    const Case cases[] = {
        {"not read yet", std::nullopt, Stage::collecting, "$40.00 more to collect on Square Register"},
        {"on Register", differenceCheckout(CheckoutState::awaitingPayment, false), Stage::collecting,
         "$50.00 more to collect on Square Register"},
        {"paid, recording", differenceCheckout(CheckoutState::recording, true), Stage::paid,
         "Paid on Register · recording in Zoho · $50.00 by card · receipt RC-1. Nothing more to collect."},
        {"paid, in review", differenceCheckout(CheckoutState::review, true), Stage::paid,
         "Paid on Register · recording in Zoho · $50.00 by card · receipt RC-1. Nothing more to collect."},
        {"completed", differenceCheckout(CheckoutState::completed, true), Stage::collected,
         "Paid on Register · recorded in Zoho · $50.00 by card · receipt RC-1. Nothing more to collect."},
        {"cancelled", differenceCheckout(CheckoutState::cancelled, false), Stage::owed,
         "$50.00 still owed: its checkout on Square Register was cancelled and took nothing. Collect the "
         "difference starts a new checkout for it."},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        const auto difference = ExchangeDifference::of(exchangeWaitingOn(), each.checkout, Decimal(40));
        ASSERT_TRUE(difference);
        EXPECT_EQ(difference->stage, each.stage);
        EXPECT_EQ(difference->line("USD"), each.line);
        EXPECT_EQ(difference->needsCheckout(), each.stage == Stage::owed);
    }
    // Another checkout's record says nothing of this one; nothing waits on a checkout outside collecting.
    EXPECT_EQ(ExchangeDifference::of(exchangeWaitingOn("CO2"), differenceCheckout(CheckoutState::cancelled, false),
                                     std::nullopt)
                  ->stage,
              Stage::collecting);
    // Neither a checkout record nor a plan amount is given, so there is no figure for the line to
    // state.
    EXPECT_EQ(ExchangeDifference::of(exchangeWaitingOn("CO2"), std::nullopt, std::nullopt)->line("USD"), "");
    SquareRefund completed = exchangeWaitingOn();
    completed.state = SquareRefund::State::completed;
    EXPECT_FALSE(ExchangeDifference::of(completed, differenceCheckout(CheckoutState::completed, true), std::nullopt));
}

// A difference whose checkout took nothing gets a new checkout, numbered on from the last, and
// Register's invoice of each is its own.
TEST(ExchangeDifference, TheDemoCollectsAgainUnderANewCheckout)
{
    DemoRefunds demo;
    SquareRefund exchange = exchangeWaitingOn("demo-checkout-ABCD");
    exchange.id = "ab-cd-ef";
    demo.refunds.push_back(exchange);
    const Date at = Date::fromReferenceSeconds(800000000);
    EXPECT_EQ(demo.collectAgain("ab-cd-ef", at).checkoutID, "demo-checkout-ABCD-2");
    // The same date is passed again, yet the number moves from 2 to 3, because counting goes on
    // from the id the first call stored.
    EXPECT_EQ(demo.collectAgain("ab-cd-ef", at).checkoutID, "demo-checkout-ABCD-3");
    EXPECT_EQ(demo.refunds.front().state, SquareRefund::State::collecting);
    EXPECT_EQ(DemoCheckouts::tag("demo-checkout-ABCD"), "ABCD");
    EXPECT_EQ(DemoCheckouts::tag("demo-checkout-ABCD-3"), "ABCD-3");
    // Only the state changes here, so the throw comes from the exchange no longer collecting.
    demo.refunds.front().state = SquareRefund::State::completed;
    EXPECT_THROW(demo.collectAgain("ab-cd-ef", at), std::exception);
}

}  // namespace
}  // namespace tarnel::testing
