#pragma once

#include "core/common/Date.h"
#include "core/common/Decimal.h"
#include "core/common/Json.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

// What Zoho Books holds of one payment of a Shopify order.
enum class ShopifyPaymentState { recorded, manual, waiting, review, unseen };

std::string_view rawValue(ShopifyPaymentState state);
// Exactly one of the five wire texts, case-sensitive.
std::optional<ShopifyPaymentState> shopifyPaymentStateFromRaw(std::string_view raw);
std::string_view label(ShopifyPaymentState state);

// A Zoho Books record linked to an order: its identifier and what the sheet shows for it.
struct ShopifyBooksLink {
    std::string id;
    std::string label;

    friend bool operator==(const ShopifyBooksLink&, const ShopifyBooksLink&) = default;
};

// One payment (transaction) of an order.
struct ShopifyOrderPayment {
    std::string id;
    std::string gateway;
    Decimal amount;
    std::optional<Date> processedAt;
    ShopifyPaymentState state = ShopifyPaymentState::unseen;
    std::optional<std::string> note;

    friend bool operator==(const ShopifyOrderPayment&, const ShopifyOrderPayment&) = default;

    std::string gatewayLabel() const;
};

// One refund of an order.
struct ShopifyOrderRefund {
    enum class State { recorded, review, unseen };

    std::string id;
    Decimal amount;
    std::optional<Date> createdAt;
    State state = State::unseen;
    std::optional<std::string> note;

    friend bool operator==(const ShopifyOrderRefund&, const ShopifyOrderRefund&) = default;

    std::string_view label() const;
};

std::string_view rawValue(ShopifyOrderRefund::State state);
std::optional<ShopifyOrderRefund::State> shopifyRefundStateFromRaw(std::string_view raw);

// One order of the online store, with the Books state of its payments and refunds. Read strictly:
// a required field that fails its check makes the whole order unreadable.
struct ShopifyOrder {
    std::string id;
    std::string name;
    std::optional<Date> createdAt;
    std::string currency;
    Decimal total;
    Decimal refunded;
    std::optional<std::string> financialStatus;
    std::optional<std::string> fulfillmentStatus;
    std::optional<bool> cancelled;
    std::optional<ShopifyBooksLink> customer;
    std::optional<ShopifyBooksLink> salesOrder;
    std::optional<ShopifyBooksLink> invoice;
    std::vector<ShopifyOrderPayment> payments;
    std::vector<ShopifyOrderRefund> refunds;

    friend bool operator==(const ShopifyOrder&, const ShopifyOrder&) = default;

    // Nothing when `json` is not a readable order.
    static std::optional<ShopifyOrder> fromJson(const Json& json);

    // "PARTIALLY_REFUNDED" reads "Partially refunded".
    static std::string words(std::string_view text);
    std::string paymentLabel() const;
    std::string fulfillmentLabel() const;
    bool statusUnknown() const;
    bool needsReview() const;
    bool needsAttention() const;
    // The one-line Books state of the order.
    std::string_view bookkeeping() const;
};

// One page of the server's list, newest first.
struct ShopifyOrderPage {
    std::string organizationID;
    std::vector<ShopifyOrder> orders;
    std::optional<std::string> next;

    friend bool operator==(const ShopifyOrderPage&, const ShopifyOrderPage&) = default;
};

}  // namespace tarnel
