/*
 * Holds two readers of the same JSON against each other: `ShopifyOrderReader::page`, which may
 * decline an answer, and `ShopifyOrder::fromJson`, which works on a parsed tree. A table states
 * for each answer whether the fast reader should take it, and whatever it takes must equal the
 * full reader's orders. A last pass checks individual values, because agreement alone would not
 * notice both readers making the same mistake.
 */
#include "core/common/Json.h"
#include "core/shopify/ShopifyOrder.h"
#include "core/shopify/ShopifyOrderReader.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace tarnel {
namespace {

// The orders the full reader makes of an answer, or nothing when one of them is unreadable.
std::optional<std::vector<ShopifyOrder>> fullyRead(const std::string& text)
{
    // Text that does not parse, is not an object or has no `orders` gives nothing, the same result
    // as an unreadable order.
    const auto answer = parseJson(text);
    if (!answer || !answer->is_object() || !answer->contains("orders")) return std::nullopt;
    std::vector<ShopifyOrder> orders;
    for (const Json& element : answer->at("orders")) {
        auto order = ShopifyOrder::fromJson(element);
        // One unreadable order discards those already collected, so a caller never gets a
        // shortened list.
        if (!order) return std::nullopt;
        orders.push_back(std::move(*order));
    }
    return orders;
}

// `rest` is raw JSON placed after the orders, so it must begin with its own comma. Passing ""
// leaves out `next` altogether.
std::string answerWith(const std::string& order, const std::string& rest = R"(,"next":"c2")")
{
    return R"({"organizationId":"200","orders":[)" + order + "]" + rest + "}";
}

// Carries the values that need tidying, next to ordinary ones: a padded name and note, a blank
// note, a null gateway, statuses and a gateway in mixed case, and a date that is no date. None of
// them may make the order unreadable.
const std::string plainOrder =
    R"({"id":"1001","name":"#1001","createdAt":"2026-12-19T15:04:05.250Z","currency":"USD","total":"1240.50",
        "refunded":"53.13","financialStatus":"partially_refunded","fulfillmentStatus":"FULFILLED","cancelled":false,
        "customer":{"id":"62","name":"  Harbor Lane  "},"salesOrder":null,"invoice":{"id":"64"},
        "payments":[{"id":"71","gateway":"Shopify_Payments","amount":"1000.00","processedAt":"2026-12-19T15:04:05Z",
                     "state":"recorded","note":"  kept  "},
                    {"id":"72","gateway":null,"amount":"240.5","processedAt":"not a date","state":"waiting"}],
        "refunds":[{"id":"73","amount":"53.13","createdAt":null,"state":"review","note":"   "}]})";

// Whatever the fast reader reads, it reads as the full reader does; what it cannot be sure of it
// leaves, and the full reader decides.
TEST(ShopifyOrderReader, ReadsAsTheFullReaderOrLeavesTheAnswer)
{
    // `direct` says whether the fast reader is expected to answer by itself. False does not mean
    // the answer is bad: the order with a repeated `id` is merely left to the full reader. Among
    // the true cases, the same order twice stays two orders, and unknown keys are skipped however
    // deeply they nest.
    struct Case {
        std::string text;
        bool direct;
    } cases[] = {
        {answerWith(plainOrder), true},
        {answerWith(plainOrder + "," + plainOrder, R"(,"next":null,"extra":[{"deep":[1,2.5,"x"]}])"), true},
        {answerWith(R"({"id":"9","name":"Caf\u00e9 \"Nord\"","currency":"EUR","total":"1","refunded":"0",
                        "payments":[],"refunds":[],"unknown":{"a":true}})", ""), true},
        // Types the strict readers take from a number or leave unread: the full reader decides.
        {answerWith(R"({"id":1001,"name":"#1","currency":"USD","total":"1","refunded":"0","payments":[],"refunds":[]})"), false},
        {answerWith(R"({"id":"1","name":"#1","currency":"USD","total":1,"refunded":"0","payments":[],"refunds":[]})"), false},
        {answerWith(R"({"id":"1","name":"#1","currency":"USD","total":"1","refunded":"0","payments":[],"refunds":[],
                        "cancelled":"no"})"), false},
        {answerWith(R"({"id":"1","name":"#1","currency":"USD","total":"1","refunded":"0","payments":[],"refunds":[],
                        "financialStatus":7})"), false},
        // A repeated key: the full reader keeps the last.
        {answerWith(R"({"id":"1","id":"2","name":"#1","currency":"USD","total":"1","refunded":"0","payments":[],"refunds":[]})"), false},
        // Unreadable orders and pages.
        {answerWith(R"({"id":"1","name":"#1","currency":"usd","total":"1","refunded":"0","payments":[],"refunds":[]})"), false},
        {answerWith(R"({"id":"1","name":"#1","currency":"USD","total":"1","refunded":"0","payments":[]})"), false},
        {answerWith(R"({"id":"1","name":"#1","currency":"USD","total":"1","refunded":"0","payments":[1],"refunds":[]})"), false},
        {answerWith(R"({"id":"1","name":"#1","currency":"USD","total":"1","refunded":"0","payments":[],"refunds":[],
                        "customer":"62"})"), false},
        {answerWith(plainOrder, R"(,"next":5)"), false},
        {R"({"orders":[]})", false},
        {answerWith(plainOrder) + " {}", false},
        {"[]", false},
    };
    for (const auto& each : cases) {
        // The reader gets its own copy, so `each.text` stays as written for the full reader and
        // for the failure messages.
        std::string body = each.text;
        const auto page = ShopifyOrderReader::page(body);
        // Checked in both directions: taking an answer that should be left fails just as leaving
        // one that should be taken does.
        ASSERT_EQ(page.has_value(), each.direct) << each.text;
        // An answer left alone has nothing to compare, so the case ends here.
        if (!page) continue;
        const auto full = fullyRead(each.text);
        ASSERT_TRUE(full.has_value()) << each.text;
        // Whole orders are compared, so a field that only one reader fills in or tidies shows up
        // here.
        EXPECT_EQ(page->orders, *full) << each.text;
        EXPECT_EQ(page->organizationID, "200");
    }
    // From here the expected values are written out by hand instead of coming from the full
    // reader.
    std::string body = answerWith(plainOrder);
    const auto page = ShopifyOrderReader::page(body);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->next, "c2");
    const ShopifyOrder& order = page->orders.front();
    // The spaces around the name in the JSON are trimmed away.
    EXPECT_EQ(order.customer->label, "Harbor Lane");
    // The invoice has an ID but no name: the reference is kept, with an empty label. A null
    // `salesOrder` gives no reference at all.
    EXPECT_EQ(order.invoice->label, "");
    EXPECT_FALSE(order.salesOrder);
    // Statuses are raised to upper case while gateways are lowered, so code comparing either must
    // use the matching case.
    EXPECT_EQ(order.financialStatus, "PARTIALLY_REFUNDED");
    EXPECT_EQ(order.payments[0].gateway, "shopify_payments");
    EXPECT_EQ(order.payments[0].note, "kept");
    // The text "not a date" costs only this one field; the payment and its order are still read.
    EXPECT_EQ(order.payments[1].processedAt, std::nullopt);
    // A note of nothing but spaces becomes no note, not an empty one, whereas "  kept  " above is
    // trimmed and stays.
    EXPECT_EQ(order.refunds[0].note, std::nullopt);
}

}  // namespace
}  // namespace tarnel
