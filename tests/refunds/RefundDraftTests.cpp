/*
 * Checks how a refund plan is read from JSON, how it is held against the user's draft, and how the
 * draft keeps its quantities, splits money across payments and builds its request body. Most plan
 * tests begin with the same sample reply, change a field or two and read it through
 * RefundPlan::fromJson, so an edit to that sample shifts expectations in several tests. The draft
 * tests build up state through RefundDraft::set, where each call starts from the line the previous
 * call left behind, so their order matters.
 */
#include "refunds/RefundFixtures.h"
#include "support/PlanwrightClientFixture.h"

#include "core/planwright/PlanwrightError.h"
#include "core/refunds/RefundDraft.h"
#include "core/refunds/RefundPlan.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace tarnel::testing {
namespace {

using Field = RefundDraft::Field;
using Line = RefundDraft::Line;

// The sample is untidy on purpose for the reader tests: the number is padded, the currency is
// lower case, one amount is a string and one note is a number. The tender carries no eligibility
// flag and the line no handedOver.
Json serverPlan()
{
    return Json::parse(R"({"mode": "paid_return", "number": " INV-7 ", "customerName": "Ada", "currency": "usd",
        "credit": 30, "refund": "30.00", "charges": 0, "tenders": [{"paymentId": "P1", "kind": "card",
        "applied": 100, "refundable": 100, "share": 30}], "lines": [{"lineItemId": "L1", "name": "Base",
        "quantity": 2, "rate": 15, "amount": 30}], "notes": ["One", 2, " Two "]})");
}

// Turns the reader's result into text so one table can hold both failures and successes. Any
// exception other than PlanwrightError escapes and fails the test.
std::string readOutcome(const Json& json)
{
    try {
        RefundPlan::fromJson(json);
    } catch (const PlanwrightError& error) {
        return error.errorDescription();
    }
    return "read";
}

TEST(RefundPlanReader, UnreadableOrTooNew)
{
    const std::string unreadable(RefundPlan::unreadable);
    const std::string tooNew(RefundPlan::tooNew);
    struct Case {
        std::string key;
        Json value;
        std::string expected;
    };
    // Payment ids are trimmed before the duplicate check, so "P1" and " P1 " collide, while a kind
    // is matched exactly and " card" counts as unknown. Unknown kinds, modes and providers give
    // tooNew rather than unreadable. A blank provider, or lines or an exchange of the wrong type,
    // doesn't stop the read.
    const Case cases[] = {
        {"tenders", "card", unreadable},
        {"tenders", Json::array({{{"paymentId", "P1"}, {"kind", "card"}}, {{"paymentId", " P1 "}, {"kind", "cash"}}}),
         unreadable},
        {"tenders", Json::array({{{"kind", "card"}}}), unreadable},
        {"tenders", Json::array({{{"paymentId", "P1"}, {"kind", "unknown"}}}), tooNew},
        {"tenders", Json::array({{{"paymentId", "P1"}, {"kind", " card"}}}), tooNew},
        {"mode", "unknown", tooNew},
        {"mode", nullptr, tooNew},
        {"provider", "stripe", tooNew},
        {"provider", " shopify ", "read"},
        {"provider", "", "read"},
        {"lines", "none", "read"},
        {"exchange", 3, "read"},
    };
    for (const Case& row : cases) {
        // A fresh plan for each row keeps one row's change from leaking into the next.
        Json json = serverPlan();
        json[row.key] = row.value;
        EXPECT_EQ(readOutcome(json), row.expected) << row.key << " " << row.value.dump();
    }
    // A missing tenders key reads as no payments, unlike a tenders value of the wrong type, which
    // is refused.
    Json noTenders = serverPlan();
    noTenders.erase("tenders");
    EXPECT_TRUE(RefundPlan::fromJson(noTenders).tenders.empty());
}

TEST(RefundPlanReader, ReadsEveryField)
{
    Json json = serverPlan();
    json["lines"][0]["handedOver"] = 0;
    // The second line has no handedOver, which must stay distinct from the explicit 0 on the
    // first. Its giftCard flag is the string "true" and still reads as true.
    json["lines"].push_back({{"lineItemId", "L2"}, {"giftCard", "true"}});
    json["exchange"] = {{"quoteNumber", "QT-1"}, {"total", 150}, {"owed", 50}};
    json["provider"] = "shopify";
    json["shopifyOrder"] = "#1001";
    const RefundPlan plan = RefundPlan::fromJson(json);
    EXPECT_EQ(plan.number, "INV-7");
    EXPECT_EQ(plan.currency, "USD");
    EXPECT_EQ(plan.refund, Decimal(30));
    EXPECT_TRUE(plan.tenders[0].eligible);
    EXPECT_EQ(plan.lines[0].handedOver, Decimal());
    EXPECT_EQ(plan.lines[1].handedOver, std::nullopt);
    EXPECT_TRUE(plan.lines[1].giftCard);
    EXPECT_EQ(plan.exchange, (RefundPlan::Exchange{"QT-1", 150, 50}));
    // The numeric note is dropped, and the remaining notes keep their spaces, unlike the invoice
    // number.
    EXPECT_EQ(plan.notes, (std::vector<std::string>{"One", " Two "}));
    EXPECT_TRUE(plan.isShopify());
    EXPECT_EQ(plan.shopifyNote(), "Paid through Shopify: the money goes back through Shopify, on order #1001, to the "
                                  "card it was paid with.");
}

TEST(RefundPlanProblem, PlanMustAnswerTheDraft)
{
    const std::string mismatch = "The Planwright's refund plan doesn't match what is chosen on this screen. Try again.";
    RefundPlan plan = RefundPlan::fromJson(serverPlan());
    RefundDraft refund("I1", "req-1");
    // Invoice numbers are compared without regard to case or surrounding whitespace. Passing
    // nullopt, as below, skips this comparison.
    EXPECT_EQ(plan.problem(refund, std::string(" inv-7\n")), std::nullopt);
    EXPECT_EQ(plan.problem(refund, std::string("INV-8")),
              "The Planwright answered with another invoice's refund plan. Try again.");
    plan.mode = SquareRefund::Mode::retainer;
    EXPECT_EQ(plan.problem(refund, std::nullopt), mismatch);

    RefundDraft exchange = refund;
    exchange.kind = SquareRefund::Kind::exchange;
    plan.mode = SquareRefund::Mode::exchange;
    // An empty quote number agrees with an exchange draft that has no quote chosen. Once the draft
    // names "qt-1", the plan must carry that number too, in any case.
    plan.exchange = RefundPlan::Exchange{"", 0, 0};
    EXPECT_EQ(plan.problem(exchange, std::nullopt), std::nullopt);
    EXPECT_EQ(plan.problem(refund, std::nullopt), mismatch);
    exchange.exchangeQuoteID = "Q1";
    exchange.exchangeQuoteNumber = "qt-1";
    EXPECT_EQ(plan.problem(exchange, std::nullopt), mismatch);
    plan.exchange->quoteNumber = "QT-1";
    EXPECT_EQ(plan.problem(exchange, std::nullopt), std::nullopt);
}

TEST(RefundDraftSet, KeepsEachLineConsistent)
{
    RefundDraft draft("I1", "req-1");
    draft.shares = std::map<std::string, Decimal>{{"P1", 1}};
    // Items received must also have been returned and be part of the quantity, so 3 received
    // raises both to 3. A successful set also discards the manual split, since the amounts behind
    // it may have changed.
    draft.set("L1", Field::received, 3);
    EXPECT_EQ(draft.lines["L1"], (Line{3, 0, 3, 3}));
    EXPECT_EQ(draft.shares, std::nullopt);
    // Lowering the quantity pulls returned and received down with it.
    draft.set("L1", Field::quantity, 2);
    EXPECT_EQ(draft.lines["L1"], (Line{2, 0, 2, 2}));
    draft.set("L1", Field::returned, 1);
    EXPECT_EQ(draft.lines["L1"], (Line{2, 0, 1, 1}));
    // Uncollected and returned items together must fit in the quantity: 2 + 1 raises it from 2 to
    // 3.
    draft.set("L1", Field::uncollected, 2);
    EXPECT_EQ(draft.lines["L1"], (Line{3, 2, 1, 1}));
    // When the quantity shrinks to 1, uncollected gives way first (2 to 0) and the 1 returned item
    // stays.
    draft.set("L1", Field::quantity, 1);
    EXPECT_EQ(draft.lines["L1"], (Line{1, 0, 1, 1}));

    draft.shares = std::map<std::string, Decimal>{{"P1", 1}};
    // A negative value is ignored entirely, so the split survives. Setting the value the line
    // already has still clears it.
    draft.set("L1", Field::quantity, -1);
    EXPECT_EQ(draft.lines["L1"], (Line{1, 0, 1, 1}));
    EXPECT_TRUE(draft.shares);
    draft.set("L1", Field::quantity, 1);
    EXPECT_EQ(draft.shares, std::nullopt);
    EXPECT_TRUE(draft.chosen());
    draft.set("L1", Field::quantity, 0);
    EXPECT_FALSE(draft.chosen());
    // Charges alone count as a choice, even with every line at zero.
    draft.charges = dec("0.01");
    EXPECT_TRUE(draft.chosen());
}

TEST(RefundDraftSplit, AllocateCardFirst)
{
    using Kind = SquareRefund::TenderKind;
    // Cards are filled before cash whatever the input order: 50 to the card, then the remaining 50
    // of 100 to cash.
    EXPECT_EQ(RefundDraft::allocate({{"CASH", Kind::cash, 80}, {"CARD", Kind::card, 50}}, 100),
              (std::map<std::string, Decimal>{{"CARD", 50}, {"CASH", 50}}));
    // A refund larger than what the payments can take isn't forced onto them, so 40 stays
    // unallocated here.
    EXPECT_EQ(RefundDraft::allocate({{"CARD", Kind::card, 60}}, 100), (std::map<std::string, Decimal>{{"CARD", 60}}));
    // The gift card takes its full 5 before the external payment gets the other 7 of 12. Payments
    // that receive nothing are left out of the map.
    EXPECT_EQ(RefundDraft::allocate({{"X", Kind::unknown, 60}, {"E", Kind::external, 10}, {"G", Kind::giftCard, 5},
                                     {"Z", Kind::card, 0}},
                                    12),
              (std::map<std::string, Decimal>{{"E", 7}, {"G", 5}}));
}

TEST(RefundDraftSplit, ShareProblems)
{
    EnglishLocale english;
    RefundPlan plan = RefundPlan::fromJson(serverPlan());
    EXPECT_EQ(RefundDraft::shareProblem(plan, {{"P1", 30}}), std::nullopt);
    EXPECT_EQ(RefundDraft::shareProblem(plan, {{"P9", 30}}), "Split the refund only across this sale's payments.");
    EXPECT_EQ(RefundDraft::shareProblem(plan, {{"P1", 101}}), "At most $100.00 can go back to the card payment.");
    EXPECT_EQ(RefundDraft::shareProblem(plan, {}), "The payments' shares add up to $0.00, not the $30.00 to refund.");
    // With nothing to refund, an empty split adds up correctly.
    plan.refund = 0;
    EXPECT_EQ(RefundDraft::shareProblem(plan, {}), std::nullopt);
}

TEST(RefundDraftAmounts, ReadAmount)
{
    struct Case {
        const char* typed;
        std::optional<Decimal> read;
    };
    // Spaces and tabs around the amount are trimmed but a newline is not, and blank input means
    // zero. Signs, exponents, commas and a lone point are refused.
    const Case cases[] = {
        {"12", 12},          {"12.", 12},          {".5", dec("0.5")},     {"", 0},
        {" \t12.50 ", dec("12.5")}, {"1e3", std::nullopt}, {"+1", std::nullopt}, {"1 2", std::nullopt},
        {"1,5", std::nullopt}, {"-1", std::nullopt}, {"12\n", std::nullopt}, {".", std::nullopt},
        {"\xd9\xa1", std::nullopt},
    };
    for (const Case& row : cases) EXPECT_EQ(RefundDraft::readAmount(row.typed), row.read) << row.typed;
}

TEST(RefundDraftBody, ChosenLinesSortedAndTheSplit)
{
    RefundDraft draft("I1", "req-1");
    draft.set("L2", Field::quantity, 1);
    // Setting returned to 1.50 lifts the quantity from 0 to 1.5, which is why the body below shows
    // both.
    draft.set("L1", Field::returned, dec("1.50"));
    draft.set("L3", Field::quantity, 0);
    draft.charges = 5;
    draft.exchangeQuoteID = "Q1";
    // Lines come out ordered by id, not by entry, and the zero line L3 is dropped. The quote id is
    // set but left out because the draft's kind is still refund.
    EXPECT_EQ(draft.body("7", std::nullopt),
              parsedJson(R"({"organizationId":"7","kind":"refund","invoiceId":"I1","charges":5,"lines":[
                  {"lineItemId":"L1","quantity":1.5,"uncollected":0,"returned":1.5,"received":0},
                  {"lineItemId":"L2","quantity":1,"uncollected":0,"returned":0,"received":0}]})"));

    RefundPlan plan = RefundPlan::fromJson(serverPlan());
    plan.tenders.push_back({"P2", SquareRefund::TenderKind::cash, 0, 10, true, 0});
    draft.kind = SquareRefund::Kind::exchange;
    draft.shares = std::map<std::string, Decimal>{{"P2", 3}};
    const Json body = draft.body("7", plan);
    // The allocation lists every payment of the plan, with 0 for P1, which the split doesn't
    // mention. Without a plan there is no allocation, even though shares are set.
    EXPECT_EQ(body["allocation"], parsedJson(R"([{"paymentId":"P1","amount":0},{"paymentId":"P2","amount":3}])"));
    EXPECT_EQ(body["exchangeQuoteId"], "Q1");
    EXPECT_FALSE(draft.body("7", std::nullopt).contains("allocation"));

    RefundDraft empty("I1", "req-1");
    empty.set("L1", Field::quantity, 0);
    // With no line chosen, lines is still sent as an empty array rather than left out.
    EXPECT_EQ(empty.body("7", std::nullopt)["lines"], Json::array());
}

}  // namespace
}  // namespace tarnel::testing
