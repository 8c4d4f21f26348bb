/*
 * Builds a fixed page of sample orders, dated relative to the given time so that they stay recent.
 * The helpers fill in what the samples share, and page then adds links, payments and refunds so
 * that each order gives a different bookkeeping line. The amounts are chosen to add up and should
 * be kept so.
 */
#include "core/shopify/ShopifyOrderDemo.h"

#include <string_view>

namespace tarnel::ShopifyOrderDemo {

namespace {

// The parse result is dereferenced unchecked, so pass only well-formed amounts such as the
// literals below.
Decimal money(std::string_view text) { return *Decimal::parse(text); }

ShopifyOrderPayment payment(std::string id, std::string gateway, std::string_view amount, ShopifyPaymentState state,
                            Date at)
{
    return ShopifyOrderPayment{std::move(id), std::move(gateway), money(amount), at, state, std::nullopt};
}

ShopifyOrder order(std::string id, std::string name, Date created, std::string_view total, std::string_view refunded,
                   std::string financial, std::string fulfillment)
{
    ShopifyOrder made;
    made.id = std::move(id);
    made.name = std::move(name);
    made.createdAt = created;
    made.currency = "USD";
    made.total = money(total);
    made.refunded = money(refunded);
    made.financialStatus = std::move(financial);
    made.fulfillmentStatus = std::move(fulfillment);
    // Set explicitly, because an unset flag would make paymentLabel read "Unknown" and the order
    // need attention.
    made.cancelled = false;
    return made;
}

}  // namespace

ShopifyOrderPage page(Date now)
{
    // In seconds, these are 3, 28 and 75 hours back, which keeps the page newest first.
    const Date first = now.advanced(-10'800.0);
    const Date second = now.advanced(-100'800.0);
    const Date third = now.advanced(-270'000.0);

    // Has no Books links yet, and its one payment waits, so bookkeeping reads "Waiting for Zoho".
    ShopifyOrder waiting = order("600000000003", "#2003", first, "1240.50", "0", "PAID", "UNFULFILLED");
    waiting.payments = {payment("610000000003", "shopify_payments", "1240.50", ShopifyPaymentState::waiting, first)};

    // The refund below equals the refunded total: 653.13 less 53.13 leaves 600.00. Its review
    // state outranks the recorded payment, so the order reads "In review".
    ShopifyOrder reviewed =
        order("600000000002", "#2002", second, "653.13", "53.13", "PARTIALLY_REFUNDED", "FULFILLED");
    reviewed.customer = ShopifyBooksLink{"620000000002", "Harbor Lane Kitchens"};
    reviewed.salesOrder = ShopifyBooksLink{"630000000002", "SO-DEMO-2"};
    reviewed.invoice = ShopifyBooksLink{"640000000002", "INV-DEMO-2"};
    reviewed.payments = {payment("610000000002", "shopify_payments", "653.13", ShopifyPaymentState::recorded, second)};
    // Dated five hours back, later than the payment it refunds.
    reviewed.refunds = {ShopifyOrderRefund{
        "650000000002", money("53.13"), now.advanced(-18'000.0), ShopifyOrderRefund::State::review,
        "$53.13 was refunded in Shopify admin. Record the credit note and refund in Zoho Books, with the Shopify "
        "refund ID in the refund’s reference."}};

    ShopifyOrder inBooks = order("600000000001", "#2001", third, "212.50", "0", "PAID", "FULFILLED");
    inBooks.customer = ShopifyBooksLink{"620000000001", "Maple Row Builders"};
    inBooks.salesOrder = ShopifyBooksLink{"630000000001", "SO-DEMO-1"};
    inBooks.invoice = ShopifyBooksLink{"640000000001", "INV-DEMO-1"};
    // The two payments make up the total, 50.00 + 162.50 = 212.50, and both are recorded, so the
    // order reads "In Books".
    inBooks.payments = {payment("610000000011", "gift_card", "50.00", ShopifyPaymentState::recorded, third),
                        payment("610000000001", "shopify_payments", "162.50", ShopifyPaymentState::recorded, third)};

    // Without a cursor this is the only page.
    return ShopifyOrderPage{"demo", {std::move(waiting), std::move(reviewed), std::move(inBooks)}, std::nullopt};
}

}  // namespace tarnel::ShopifyOrderDemo
