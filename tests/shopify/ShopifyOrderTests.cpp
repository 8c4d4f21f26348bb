/*
 * Checks how Shopify order JSON becomes typed values, and how those values become the labels and
 * the attention mark shown for an order. The first tests call the single field readers in `Read`
 * with one JSON value each. The next ones start from a readable order in `order()`, edit one or
 * more members and send the result through `ShopifyOrder::fromJson`. The bookkeeping test goes
 * round the JSON and sets payment and refund states directly, and the last test checks the demo
 * page against a fixed time.
 */
#include "core/common/Json.h"
#include "core/shopify/ShopifyOrder.h"
#include "core/shopify/ShopifyOrderDemo.h"
#include "core/shopify/ShopifyOrderJSON.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace tarnel {
namespace {

namespace Read = ShopifyOrderJSON;

// Dereferences the parse result unchecked, so only valid JSON text may be passed in.
Json parsed(const std::string& text) { return *parseJson(text); }

// A readable order; `change` edits its members before it is read.
std::optional<ShopifyOrder> order(const std::function<void(Json&)>& change = {})
{
    // Tests lean on this content: `payments[0]` must exist to be edited, the gateway has capitals
    // so that lowering them can be seen, and the customer and `createdAt` are missing because an
    // order reads without them.
    Json json = parsed(R"({"id":"1001","name":"#1001","currency":"USD","total":"10.00","refunded":"0",
        "financialStatus":"PAID","fulfillmentStatus":"FULFILLED","cancelled":false,
        "payments":[{"id":"5","gateway":"Shopify_Payments","amount":"10.00","state":"recorded"}],"refunds":[]})");
    // The default `change` is an empty function, and calling one throws `std::bad_function_call`.
    if (change) change(json);
    return ShopifyOrder::fromJson(json);
}

// Filled by position, so the order of the struct's fields matters. The id and amount are fillers;
// the state is what the bookkeeping test varies.
ShopifyOrderPayment paid(ShopifyPaymentState state) { return ShopifyOrderPayment{"1", "", Decimal(1), {}, state, {}}; }
ShopifyOrderRefund refund(ShopifyOrderRefund::State state) { return ShopifyOrderRefund{"2", Decimal(1), {}, state, {}}; }

TEST(ShopifyOrderJSON, AmountsAreOnlyPlainTexts)
{
    // At most twelve digits stand before the point and four after it: 123456789012.1234 reads,
    // while a thirteenth digit or a fifth decimal refuses the text. A sign, a comma, a space or a
    // bare trailing point refuses it too, and so does a JSON number such as 12.5.
    struct Case {
        const char* json;
        bool read;
    } cases[] = {
        {R"("123456789012.1234")", true}, {R"("12")", true},      {R"("0.5")", true},
        {R"("1234567890123")", false},    {R"("1.23456")", false}, {R"("-1.00")", false},
        {R"("1,000.00")", false},         {R"(12.5)", false},      {R"("1.")", false},
        {R"(" 1.00")", false},            {R"(null)", false},
    };
    for (const auto& each : cases) {
        const Json value = parsed(each.json);
        EXPECT_EQ(Read::amount(&value).has_value(), each.read) << each.json;
    }
    // A null pointer stands for a member that isn't there; JSON null, in the table above, gives
    // the same empty result.
    EXPECT_EQ(Read::amount(nullptr), std::nullopt);
    const Json exact = parsed(R"("123456789012.1234")");
    EXPECT_EQ(Read::amount(&exact)->toString(), "123456789012.1234");
    // Read without going through text: the value the general reader gives, to the last digit.
    for (const char* text : {"0", "0.00", "007.50", "999999999999.9999", "1240.50", "0.0001", "100"}) {
        const auto read = Read::amountText(text);
        ASSERT_TRUE(read) << text;
        EXPECT_EQ(*read, *Decimal::parse(text)) << text;
        // The printed text is compared as well, since equality alone wouldn't show a difference in
        // how the two values print.
        EXPECT_EQ(read->toString(), Decimal::parse(text)->toString()) << text;
    }
}

TEST(ShopifyOrderJSON, IdsStatusesDatesFlagsAndNotes)
{
    // Thirty digits is the longest id taken, and 31 are refused rather than cut. A whole JSON
    // number is taken too and comes back as text.
    const Json thirty = std::string(30, '7'), thirtyOne = std::string(31, '7'), number = 12345, letter = "12a";
    EXPECT_EQ(Read::id(&thirty), std::string(30, '7'));
    EXPECT_EQ(Read::id(&thirtyOne), std::nullopt);
    EXPECT_EQ(Read::id(&number), "12345");
    EXPECT_EQ(Read::id(&letter), std::nullopt);

    // A status comes back in capitals. Underscores alone are refused although the character itself
    // is allowed between words.
    const Json small = "partially_refunded", punctuated = "PAID!", underscores = "___";
    EXPECT_EQ(Read::status(&small), "PARTIALLY_REFUNDED");
    EXPECT_EQ(Read::status(&punctuated), std::nullopt);
    EXPECT_EQ(Read::status(&underscores), std::nullopt);

    // A time of day and a zone are given in both accepted forms, with or without a fraction of a
    // second; a bare day is no moment.
    const Json fraction = "2026-03-04T15:22:07.123Z", whole = "2026-03-04T15:22:07-05:00", day = "2026-03-04";
    EXPECT_TRUE(Read::date(&fraction));
    EXPECT_TRUE(Read::date(&whole));
    EXPECT_FALSE(Read::date(&day));

    // Only a JSON boolean counts. Neither 1 nor "true" is converted, and both give no value rather
    // than false.
    const Json yes = true, one = 1, text = "true";
    EXPECT_EQ(Read::flag(&yes), true);
    EXPECT_EQ(Read::flag(&one), std::nullopt);
    EXPECT_EQ(Read::flag(&text), std::nullopt);

    // Notes are trimmed, and one with nothing left counts as absent. A long one is cut to 1000
    // characters instead of being refused.
    const Json blank = " \n\t ", longNote = std::string(1500, 'n'), padded = "  Check it \n";
    EXPECT_EQ(Read::note(&blank), std::nullopt);
    EXPECT_EQ(Read::note(&longNote)->size(), 1000U);
    EXPECT_EQ(Read::note(&padded), "Check it");
}

TEST(ShopifyOrderJSON, LinksAreAbsentReadOrInvalid)
{
    // Three outcomes keep a missing link apart from a broken one, because `fromJson` accepts an
    // order without a customer but refuses one whose customer can't be read.
    const Json null = nullptr, text = "42", noID = parsed(R"({"name":"A"})"),
               linked = parsed(R"({"id":"42","name":"  Ada Stone "})"), unlabelled = parsed(R"({"id":42})");
    EXPECT_TRUE(std::holds_alternative<Read::NoLink>(Read::link(nullptr, "name")));
    EXPECT_TRUE(std::holds_alternative<Read::NoLink>(Read::link(&null, "name")));
    EXPECT_TRUE(std::holds_alternative<Read::InvalidLink>(Read::link(&text, "name")));
    EXPECT_TRUE(std::holds_alternative<Read::InvalidLink>(Read::link(&noID, "name")));
    EXPECT_EQ(std::get<ShopifyBooksLink>(Read::link(&linked, "name")), (ShopifyBooksLink{"42", "Ada Stone"}));
    // Only the id is required: without the member named as label, the link stands with an empty
    // label.
    EXPECT_EQ(std::get<ShopifyBooksLink>(Read::link(&unlabelled, "number")), (ShopifyBooksLink{"42", ""}));
}

TEST(ShopifyOrder, RequiredFieldsFailTheOrderAndOptionalOnesAreLeftOut)
{
    // If the unedited order didn't read, each refusal expected below would pass for the wrong
    // reason.
    ASSERT_TRUE(order());
    EXPECT_EQ(order()->payments.at(0).gateway, "shopify_payments");
    struct Case {
        const char* name;
        std::function<void(Json&)> change;
    } unreadable[] = {
        {"amount as a number", [](Json& j) { j["total"] = 10.5; }},
        {"id of 31 digits", [](Json& j) { j["id"] = std::string(31, '1'); }},
        {"currency in small letters", [](Json& j) { j["currency"] = "usd"; }},
        {"customer as text", [](Json& j) { j["customer"] = "Ada"; }},
        {"customer without id", [](Json& j) { j["customer"] = parsed(R"({"name":"Ada"})"); }},
        {"payment state in capitals", [](Json& j) { j["payments"][0]["state"] = "Recorded"; }},
        {"refund amount missing", [](Json& j) { j["refunds"] = parsed(R"([{"id":"3","state":"review"}])"); }},
        {"payments missing", [](Json& j) { j.erase("payments"); }},
        {"refunds holding a number", [](Json& j) { j["refunds"] = parsed("[1]"); }},
    };
    // Every change is made to a fresh order, so its one edit is what fails it. A single bad
    // payment or refund fails the whole order instead of being dropped from the list.
    for (const auto& each : unreadable) EXPECT_FALSE(order(each.change)) << each.name;

    const auto loose = order([](Json& j) {
        j["customer"] = nullptr;
        j["cancelled"] = 1;
        j["financialStatus"] = "PAID!";
        j["createdAt"] = "2026-03-04";
    });
    ASSERT_TRUE(loose);
    EXPECT_FALSE(loose->customer);
    EXPECT_FALSE(loose->cancelled);
    EXPECT_FALSE(loose->createdAt);
    // The unreadable payment status doesn't fail the order, but it stays visible in the label and
    // the order asks for attention.
    EXPECT_EQ(loose->paymentLabel(), "Unknown");
    EXPECT_TRUE(loose->statusUnknown());
    EXPECT_TRUE(loose->needsAttention());
}

TEST(ShopifyOrder, LabelsReadAsWords)
{
    EXPECT_EQ(ShopifyOrder::words("PARTIALLY_REFUNDED"), "Partially refunded");
    EXPECT_EQ(ShopifyOrder::words("__"), "");
    ShopifyOrderPayment payment;
    // "Shopify Payments" keeps its second capital, where the general rule would give "Shopify
    // payments", as it gives "Gift card".
    for (const auto& [gateway, shown] : std::vector<std::pair<std::string, std::string>>{
             {"shopify_payments", "Shopify Payments"}, {"gift_card", "Gift card"}, {"manual", "Manual"},
             {"", "Unknown"}, {"cash_on_delivery", "Cash on delivery"}}) {
        payment.gateway = gateway;
        EXPECT_EQ(payment.gatewayLabel(), shown);
    }
    // Cancellation replaces the payment label although the status is still PAID; the fulfillment
    // label doesn't change.
    ShopifyOrder cancelled = *order();
    cancelled.cancelled = true;
    EXPECT_EQ(cancelled.paymentLabel(), "Cancelled");
    EXPECT_EQ(cancelled.fulfillmentLabel(), "Fulfilled");
}

TEST(ShopifyOrder, BookkeepingTakesTheFirstRuleThatHolds)
{
    using P = ShopifyPaymentState;
    using R = ShopifyOrderRefund::State;
    // Rows with mixed states fix the order of the rules: a refund in review outranks a waiting
    // payment, and a waiting payment outranks an unseen one. One recorded payment beside an unseen
    // one is "Partly recorded", but beside a manual one it is "In Books".
    struct Case {
        std::vector<P> payments;
        std::vector<R> refunds;
        const char* shown;
        bool attention;
    } cases[] = {
        {{P::unseen, P::recorded}, {}, "Partly recorded", false},
        {{P::unseen, P::unseen}, {}, "Not recorded yet", false},
        {{P::manual, P::recorded}, {}, "In Books", false},
        {{P::manual}, {}, "Entered by hand", false},
        {{P::waiting}, {R::review}, "In review", true},
        {{P::review}, {}, "In review", true},
        {{P::recorded}, {R::unseen}, "Refund not recorded yet", true},
        {{}, {}, "No payment", false},
        {{P::waiting, P::unseen}, {R::recorded}, "Waiting for Zoho", false},
    };
    for (const auto& each : cases) {
        ShopifyOrder made = *order();
        // The base order's own recorded payment has to go, or the row of two unseen payments would
        // read "Partly recorded".
        made.payments.clear();
        for (const auto state : each.payments) made.payments.push_back(paid(state));
        for (const auto state : each.refunds) made.refunds.push_back(refund(state));
        EXPECT_EQ(made.bookkeeping(), each.shown);
        EXPECT_EQ(made.needsAttention(), each.attention) << each.shown;
    }
}

TEST(ShopifyOrderDemo, ThreeOrdersOneNeedingAttention)
{
    const Date now = Date::fromUnixSeconds(1'800'000'000);
    const ShopifyOrderPage page = ShopifyOrderDemo::page(now);
    EXPECT_EQ(page.organizationID, "demo");
    EXPECT_FALSE(page.next);
    ASSERT_EQ(page.orders.size(), 3U);
    EXPECT_EQ(page.orders[0].name, "#2003");
    EXPECT_EQ(page.orders[0].bookkeeping(), "Waiting for Zoho");
    EXPECT_EQ(page.orders[1].bookkeeping(), "In review");
    EXPECT_EQ(page.orders[2].bookkeeping(), "In Books");
    EXPECT_FALSE(page.orders[0].needsAttention());
    EXPECT_TRUE(page.orders[1].needsAttention());
    EXPECT_FALSE(page.orders[2].needsAttention());
    // 100,800 seconds is 28 hours before `now`, and the refund's 18,000 seconds is 5 hours.
    EXPECT_EQ(page.orders[1].createdAt, now.advanced(-100'800.0));
    EXPECT_EQ(page.orders[1].refunds.at(0).createdAt, now.advanced(-18'000.0));
    EXPECT_EQ(page.orders[2].invoice->label, "INV-DEMO-1");
    EXPECT_EQ(page.orders[1].invoice->label, "INV-DEMO-2");
    EXPECT_EQ(page.orders[0].total.toString(), "1240.5");
    // Every identifier is twelve digits and none repeats.
    std::set<std::string> ids;
    for (const auto& each : page.orders) {
        ids.insert(each.id);
        // Links are optional, so an absent one adds no id.
        for (const auto* link : {&each.customer, &each.salesOrder, &each.invoice})
            if (*link) ids.insert((*link)->id);
        for (const auto& payment : each.payments) ids.insert(payment.id);
        for (const auto& made : each.refunds) ids.insert(made.id);
    }
    // A set drops repeats, so two records sharing an id would leave fewer than 14.
    EXPECT_EQ(ids.size(), 14U);
    for (const auto& id : ids) EXPECT_EQ(id.size(), 12U);
}

}  // namespace
}  // namespace tarnel
