#include "core/checkout/QuoteCheckouts.h"

#include <gtest/gtest.h>

namespace tarnel::testing {
namespace {

using State = RegisterCheckout::State;

RegisterCheckout made(std::string id, State state, std::string createdAt)
{
    RegisterCheckout checkout;
    checkout.id = std::move(id);
    checkout.quoteID = "503";
    checkout.state = state;
    checkout.createdAt = std::move(createdAt);
    return checkout;
}

// The one rule of the checkout a quote's card shows, whatever order the checkouts are held in.
TEST(QuoteCheckouts, ShowsTheNewestOpenOrCompletedElseTheNewest)
{
    const std::string early = "2025-03-10T15:00:00Z";
    const std::string late = "2025-03-10T15:05:00Z";
    struct Case {
        const char* name;
        std::vector<RegisterCheckout> held;
        const char* shown;
    };
    const Case cases[] = {
        {"none", {}, nullptr},
        {"a newer one cancelled", {made("a", State::awaitingPayment, early), made("b", State::cancelled, late)}, "a"},
        {"a newer sale completed", {made("a", State::awaitingPayment, early), made("b", State::completed, late)}, "b"},
        {"held newest last", {made("a", State::recording, late), made("b", State::awaitingPayment, early)}, "a"},
        {"only cancelled ones", {made("a", State::cancelled, early), made("b", State::cancelled, late)}, "b"},
        // Started within the same second: the one held first, as the demo holds its newest first.
        {"the same moment", {made("a", State::awaitingPayment, early), made("b", State::completed, early)}, "a"},
    };
    for (const Case& each : cases) {
        QuoteCheckouts checkouts;
        checkouts.checkouts = each.held;
        const RegisterCheckout* shown = checkouts.shown();
        if (!each.shown) {
            EXPECT_EQ(shown, nullptr) << each.name;
            continue;
        }
        ASSERT_NE(shown, nullptr) << each.name;
        EXPECT_EQ(shown->id, each.shown) << each.name;
    }
}

}  // namespace
}  // namespace tarnel::testing
