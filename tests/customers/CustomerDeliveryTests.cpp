/*
 * Checks that a customer's delivery destination comes from the first usable address and is
 * returned as one tidy line.
 */
#include "core/customers/Customer.h"

#include <gtest/gtest.h>

namespace tarnel {
namespace {

TEST(Customer, DeliveryDestinationPrefersTheDeliveryThenShippingThenBillingAddress)
{
    struct Case {
        std::optional<std::string> delivery;
        std::string shipping, billing, expected;
    };
    // Lines are trimmed, empty ones dropped and the rest joined with commas. A blank shipping
    // address falls through to billing, and "ab" gives no destination.
    const Case cases[] = {
        {"Dock 4, Millbrook", "1 Main St\nMillbrook", "9 Elm St", "Dock 4, Millbrook"},
        {std::nullopt, "1  Main St\n\n Millbrook ", "9 Elm St", "1 Main St, Millbrook"},
        {std::nullopt, " \n ", "9 Elm St\nMillbrook", "9 Elm St, Millbrook"},
        {std::nullopt, "", "ab", ""},
    };
    for (const Case& c : cases) {
        Customer customer;
        customer.deliveryAddress = c.delivery;
        customer.shippingAddress = c.shipping;
        customer.billingAddress = c.billing;
        EXPECT_EQ(customer.deliveryDestination(), c.expected) << c.shipping;
    }
}

}  // namespace
}  // namespace tarnel
