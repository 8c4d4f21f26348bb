/*
 * Turns the server's JSON into orders and words their state for display. fromJson reads the
 * required fields first and gives up at the first bad one, including any bad payment, refund or
 * link; the optional fields come last and are merely left empty. The labels and the review and
 * attention tests work on the finished order alone, and bookkeeping boils all payments and refunds
 * down to one line by a fixed precedence.
 */
#include "core/shopify/ShopifyOrder.h"

#include "core/common/JSONValue.h"
#include "core/common/Text.h"
#include "core/shopify/ShopifyOrderJSON.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <utility>

namespace tarnel {

namespace {

namespace Read = ShopifyOrderJSON;

// Used in both directions, by rawValue and shopifyPaymentStateFromRaw. A state added to the enum
// needs a row here: without one it is written as "unseen" and its own text is refused on reading,
// which fails the whole order.
constexpr std::array<std::pair<ShopifyPaymentState, std::string_view>, 5> paymentStates{{
    {ShopifyPaymentState::recorded, "recorded"},
    {ShopifyPaymentState::manual, "manual"},
    {ShopifyPaymentState::waiting, "waiting"},
    {ShopifyPaymentState::review, "review"},
    {ShopifyPaymentState::unseen, "unseen"},
}};

// Refunds know fewer states than payments: "manual" or "waiting" on a refund makes the order
// unreadable.
constexpr std::array<std::pair<ShopifyOrderRefund::State, std::string_view>, 3> refundStates{{
    {ShopifyOrderRefund::State::recorded, "recorded"},
    {ShopifyOrderRefund::State::review, "review"},
    {ShopifyOrderRefund::State::unseen, "unseen"},
}};

// A link member: false when it is invalid (which fails the order).
bool readLink(const Json& json, std::string_view key, std::string_view label, std::optional<ShopifyBooksLink>& into)
{
    // Three outcomes: a link is stored, an absent one leaves `into` unset and still succeeds, and
    // an invalid one fails.
    auto read = Read::link(JSONValue::member(json, key), label);
    if (std::holds_alternative<Read::InvalidLink>(read)) return false;
    if (auto* linked = std::get_if<ShopifyBooksLink>(&read)) into = std::move(*linked);
    return true;
}

// Identifier, amount and a known state are required. Gateway, date and note are optional, and an
// unreadable one does not fail the payment.
std::optional<ShopifyOrderPayment> readPayment(const Json& json)
{
    auto id = Read::id(JSONValue::member(json, "id"));
    auto amount = Read::amount(JSONValue::member(json, "amount"));
    const auto stateText = JSONValue::string(json, "state");
    const auto state = stateText ? shopifyPaymentStateFromRaw(*stateText) : std::nullopt;
    if (!id || !amount || !state) return std::nullopt;
    ShopifyOrderPayment payment;
    payment.id = std::move(*id);
    payment.amount = *amount;
    payment.state = *state;
    // Lower case is what gatewayLabel compares with; a missing gateway becomes empty text, shown
    // as "Unknown".
    payment.gateway = text::lowercased(JSONValue::string(json, "gateway").value_or(""));
    payment.processedAt = Read::date(JSONValue::member(json, "processedAt"));
    payment.note = Read::note(JSONValue::member(json, "note"));
    return payment;
}

// Follows readPayment's rule: identifier, amount and state are required, date and note may be
// missing.
std::optional<ShopifyOrderRefund> readRefund(const Json& json)
{
    auto id = Read::id(JSONValue::member(json, "id"));
    auto amount = Read::amount(JSONValue::member(json, "amount"));
    const auto stateText = JSONValue::string(json, "state");
    const auto state = stateText ? shopifyRefundStateFromRaw(*stateText) : std::nullopt;
    if (!id || !amount || !state) return std::nullopt;
    ShopifyOrderRefund refund;
    refund.id = std::move(*id);
    refund.amount = *amount;
    refund.state = *state;
    refund.createdAt = Read::date(JSONValue::member(json, "createdAt"));
    refund.note = Read::note(JSONValue::member(json, "note"));
    return refund;
}

// Every element of a list member is read by `read`; false when the list is missing, holds a
// non-object, or an element is unreadable.
template <class Record, class Reader>
bool readList(const Json* list, Reader read, std::vector<Record>& into)
{
    // The list is dereferenced unchecked, so the caller must rule out null first, as fromJson
    // does.
    into.reserve(list->size());
    for (const Json& element : *list) {
        auto record = read(element);
        // One unreadable element fails the list; skipping it would show an order with a payment or
        // refund silently missing.
        if (!record) return false;
        into.push_back(std::move(*record));
    }
    return true;
}

}  // namespace

std::string_view rawValue(ShopifyPaymentState state)
{
    for (const auto& [each, raw] : paymentStates)
        if (each == state) return raw;
    return "unseen";
}

std::optional<ShopifyPaymentState> shopifyPaymentStateFromRaw(std::string_view raw)
{
    for (const auto& [each, text] : paymentStates)
        if (text == raw) return each;
    return std::nullopt;
}

std::string_view label(ShopifyPaymentState state)
{
    switch (state) {
    case ShopifyPaymentState::recorded: return "In Books";
    case ShopifyPaymentState::manual: return "Entered by hand";
    case ShopifyPaymentState::waiting: return "Waiting for Zoho";
    case ShopifyPaymentState::review: return "In review";
    case ShopifyPaymentState::unseen: return "Not recorded yet";
    }
    // Reached only by a value outside the enum, since each state returns above.
    return "Not recorded yet";
}

std::string_view rawValue(ShopifyOrderRefund::State state)
{
    for (const auto& [each, raw] : refundStates)
        if (each == state) return raw;
    return "unseen";
}

std::optional<ShopifyOrderRefund::State> shopifyRefundStateFromRaw(std::string_view raw)
{
    for (const auto& [each, text] : refundStates)
        if (text == raw) return each;
    return std::nullopt;
}

std::string_view ShopifyOrderRefund::label() const
{
    switch (state) {
    case State::recorded: return "Recorded";
    case State::review: return "In review";
    case State::unseen: return "Not recorded yet";
    }
    return "Not recorded yet";
}

std::string ShopifyOrderPayment::gatewayLabel() const
{
    if (gateway == "shopify_payments") return "Shopify Payments";
    if (gateway == "gift_card") return "Gift card";
    if (gateway == "manual") return "Manual";
    if (gateway.empty()) return "Unknown";
    // Other gateways are shown by their own name: "cash_on_delivery" reads "Cash on delivery".
    return ShopifyOrder::words(gateway);
}

// The order is built up locally and returned only when each required field has passed, so a caller
// never sees a half-read one.
std::optional<ShopifyOrder> ShopifyOrder::fromJson(const Json& json)
{
    if (!json.is_object()) return std::nullopt;
    ShopifyOrder order;
    auto id = Read::id(JSONValue::member(json, "id"));
    if (!id) return std::nullopt;
    order.id = std::move(*id);
    auto name = JSONValue::string(json, "name");
    if (!name) return std::nullopt;
    order.name = std::move(*name);
    auto currency = JSONValue::string(json, "currency");
    // Exactly three ASCII capitals: "USD" passes, "usd" and "US" fail the order.
    if (!currency || currency->size() != 3 ||
        !std::all_of(currency->begin(), currency->end(), [](char c) { return c >= 'A' && c <= 'Z'; }))
        return std::nullopt;
    order.currency = std::move(*currency);
    const auto total = Read::amount(JSONValue::member(json, "total"));
    if (!total) return std::nullopt;
    order.total = *total;
    const auto refunded = Read::amount(JSONValue::member(json, "refunded"));
    if (!refunded) return std::nullopt;
    order.refunded = *refunded;
    // An order may lack any of these links, but one that is present and malformed fails it. The
    // customer is shown by its name, the other two by their number.
    if (!readLink(json, "customer", "name", order.customer) || !readLink(json, "salesOrder", "number", order.salesOrder) ||
        !readLink(json, "invoice", "number", order.invoice))
        return std::nullopt;
    const Json* payments = JSONValue::objectList(json, "payments");
    const Json* refunds = JSONValue::objectList(json, "refunds");
    // Must come before readList, which dereferences both pointers.
    if (payments == nullptr || refunds == nullptr) return std::nullopt;
    if (!readList(payments, readPayment, order.payments) || !readList(refunds, readRefund, order.refunds))
        return std::nullopt;
    // Nothing from here on fails the order. An unreadable status or cancellation flag stays empty,
    // which statusUnknown reports and the labels show as "Unknown".
    order.createdAt = Read::date(JSONValue::member(json, "createdAt"));
    order.financialStatus = Read::status(JSONValue::member(json, "financialStatus"));
    order.fulfillmentStatus = Read::status(JSONValue::member(json, "fulfillmentStatus"));
    order.cancelled = Read::flag(JSONValue::member(json, "cancelled"));
    return order;
}

// Underscores become spaces before the trim, so outer ones vanish: "__ON_HOLD_" turns into "  on
// hold " and then "On hold". Text of nothing but underscores and blanks gives an empty result,
// which the status labels replace by "Unknown".
std::string ShopifyOrder::words(std::string_view text)
{
    std::string spaced = text::lowercased(text::replacedAll(std::string(text), "_", " "));
    const auto first = spaced.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const auto last = spaced.find_last_not_of(" \t");
    return text::capitalized(spaced.substr(first, last - first + 1));
}

std::string ShopifyOrder::paymentLabel() const
{
    // Without a readable cancellation flag the financial status is withheld, because showing
    // "Paid" could hide that the order was cancelled. A cancelled order reads so whatever its
    // financial status.
    if (!cancelled) return "Unknown";
    if (*cancelled) return "Cancelled";
    if (!financialStatus) return "Unknown";
    std::string read = words(*financialStatus);
    return read.empty() ? "Unknown" : read;
}

std::string ShopifyOrder::fulfillmentLabel() const
{
    if (!fulfillmentStatus) return "Unknown";
    std::string read = words(*fulfillmentStatus);
    return read.empty() ? "Unknown" : read;
}

// Any one of the three missing is enough, even for an order known to be cancelled.
bool ShopifyOrder::statusUnknown() const { return !cancelled || !financialStatus || !fulfillmentStatus; }

bool ShopifyOrder::needsReview() const
{
    return std::any_of(payments.begin(), payments.end(),
                       [](const auto& payment) { return payment.state == ShopifyPaymentState::review; }) ||
           std::any_of(refunds.begin(), refunds.end(),
                       [](const auto& refund) { return refund.state == ShopifyOrderRefund::State::review; });
}

// Wider than needsReview: a refund not yet recorded or an unreadable status counts as well.
// Payments that are unseen or waiting do not.
bool ShopifyOrder::needsAttention() const
{
    const bool unseenRefund = std::any_of(refunds.begin(), refunds.end(), [](const auto& refund) {
        return refund.state == ShopifyOrderRefund::State::unseen;
    });
    return needsReview() || unseenRefund || statusUnknown();
}

// The first matching line wins, so the order of the tests is the precedence: review, then an
// unseen refund, then the payments. An order with a recorded payment and an unseen refund
// therefore reads "Refund not recorded yet", not "In Books".
std::string_view ShopifyOrder::bookkeeping() const
{
    const auto anyPayment = [this](ShopifyPaymentState state) {
        return std::any_of(payments.begin(), payments.end(), [state](const auto& each) { return each.state == state; });
    };
    if (needsReview()) return "In review";
    if (std::any_of(refunds.begin(), refunds.end(),
                    [](const auto& refund) { return refund.state == ShopifyOrderRefund::State::unseen; }))
        return "Refund not recorded yet";
    if (payments.empty()) return "No payment";
    if (anyPayment(ShopifyPaymentState::waiting)) return "Waiting for Zoho";
    const bool someUnseen = anyPayment(ShopifyPaymentState::unseen);
    // all_of is true for an empty list; the "No payment" return above keeps that case away from
    // here and from the manual test below.
    const bool allUnseen = std::all_of(payments.begin(), payments.end(),
                                       [](const auto& each) { return each.state == ShopifyPaymentState::unseen; });
    // One recorded and one unseen payment read "Partly recorded"; two unseen ones fall through to
    // "Not recorded yet".
    if (someUnseen && !allUnseen) return "Partly recorded";
    if (someUnseen) return "Not recorded yet";
    // Only when all payments were entered by hand; one manual and one recorded payment read "In
    // Books".
    if (std::all_of(payments.begin(), payments.end(),
                    [](const auto& each) { return each.state == ShopifyPaymentState::manual; }))
        return "Entered by hand";
    return "In Books";
}

}  // namespace tarnel
