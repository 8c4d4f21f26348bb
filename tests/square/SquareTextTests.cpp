/*
 * Checks the texts people read about Square sales and the rules for what may be done with them.
 * SquareText words amounts, tenders, actions and review items; SquareSales puts sales in order for
 * a balance and tests reasons and actions; SquareActionOutcome holds an answer against what was
 * asked and words the result. The records are filled in by hand, not read from JSON, so members
 * left out keep their struct defaults, and some expected texts rest on those, such as the dollar
 * sign for a payment with no currency set.
 */
#include "core/checkout/RegisterCheckout.h"
#include "core/square/SquareActionOutcome.h"
#include "core/square/SquareSales.h"
#include "core/square/SquareText.h"

#include <gtest/gtest.h>

namespace tarnel::testing {
namespace {

using Action = SquareReviewAction;
using Kind = SquareReviewItem::Kind;

TEST(SquareText, MinorDigitsAndMoney)
{
    EXPECT_EQ(SquareText::minorDigits("JPY"), 0);
    EXPECT_EQ(SquareText::minorDigits("KWD"), 3);
    EXPECT_EQ(SquareText::minorDigits("USD"), 2);
    // Codes have to be in capitals already. A code that isn't known gives nothing, not a guess of
    // two digits.
    EXPECT_EQ(SquareText::minorDigits("usd"), std::nullopt);
    EXPECT_EQ(SquareText::minorDigits("ABC"), std::nullopt);

    struct Row {
        std::int64_t minor;
        const char* currency;
        const char* expected;
    };
    // The amount is in minor units and the currency's digits place the point: 123456 with two
    // digits is 1,234.56, and 5 with the four of CLF is 0.0005. The minus goes before the symbol.
    // A currency shown by its code is followed by a no-break space, so amount and code stay on one
    // line. "12" is no currency code, so the bare number follows it after an ordinary space.
    const Row rows[] = {
        {123456, "USD", "$1,234.56"}, {1234, "JPY", "¥1,234"},       {-1234, "USD", "-$12.34"},
        {5, "CLF", "CLF\u00A00.0005"}, {1, "KWD", "KWD\u00A00.001"}, {900719925474099, "USD", "$9,007,199,254,740.99"},
        {7, "12", "12 7"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.currency);
        EXPECT_EQ(SquareText::money(row.minor, row.currency), row.expected);
    }
}

TEST(SquareText, TenderAndActionTitles)
{
    // Lower-case "card" comes back unchanged, an empty type falls back to a general word, and the
    // gift card flag wins over the type.
    EXPECT_EQ(SquareText::tender("card", false), "card");
    EXPECT_EQ(SquareText::tender("", false), "Square");
    EXPECT_EQ(SquareText::tender("CASH", true), "Gift card");
    EXPECT_EQ(SquareText::tender("BANK_TRANSFER", false), "Bank transfer");
    EXPECT_EQ(SquareText::tender("BUY_NOW_PAY_LATER", false), "Afterpay");

    SquareReviewItem checkout;
    checkout.kind = Kind::of(Kind::Case::checkout);
    // The item may be null, which gives the general title. A checkout item changes the title of
    // resolve but not that of notDuplicate.
    EXPECT_EQ(SquareText::action(Action::resolve, nullptr), "Resolve");
    EXPECT_EQ(SquareText::action(Action::resolve, &checkout), "Close checkout");
    EXPECT_EQ(SquareText::actionDetail(Action::resolve, &checkout), SquareText::checkoutCloseDetail);
    EXPECT_EQ(SquareText::action(Action::notDuplicate, &checkout), "Not a duplicate");
    EXPECT_EQ(SquareText::action(Action::settleClaim, nullptr), "Settled by hand");
    EXPECT_EQ(SquareText::health(SquareHealthLevel::red), "Square sales aren't being recorded");
    EXPECT_EQ(SquareText::kind("sale_missing"), "Sale missing");
}

TEST(SquareText, SubjectLines)
{
    SquareReviewItem item;
    item.kind = Kind::of(Kind::Case::payment);
    item.subjectID = "P9";
    SquareReviewSubject::Payment payment;
    payment.amount = 2500;
    item.subject = {payment};
    // Without a receipt the line falls back to the item's subject id.
    EXPECT_EQ(SquareText::subject(item), "Sale P9 · $25.00");
    // More than one tender turns "Sale" into "Split sale", and the receipt takes the place of P9.
    payment.tenders = 3;
    payment.receipt = "R1";
    item.subject = {payment};
    EXPECT_EQ(SquareText::subject(item), "Split sale R1 · $25.00");

    item.kind = Kind::of(Kind::Case::checkout);
    item.subject = {SquareReviewSubject::Checkout{"quote", "QT-1", "", 100, "USD", "awaiting_payment", 0}};
    // The title is fetched from RegisterCheckout, so rewording it there doesn't break this test.
    EXPECT_EQ(SquareText::subject(item), "Checkout QT-1 · $1.00 · " +
                                             std::string(RegisterCheckout::title(RegisterCheckout::State::awaitingPayment)));
    // With no number the line uses the subject id. Empty parts are left out together with their
    // separator, which is why "Ann" shows here and left no gap above.
    item.subject = {SquareReviewSubject::Checkout{"quote", "", "Ann", 100, "USD", "sent_back", 0}};
    EXPECT_EQ(SquareText::subject(item), "Checkout P9 · Ann · $1.00 · sent back");
    item.subject = {SquareReviewSubject::Payout{-5000, "USD", "2026-12-03", "paid", ""}};
    item.kind = Kind::of(Kind::Case::payout);
    EXPECT_EQ(SquareText::subject(item), "Payout 2026-12-03 · -$50.00");
    // Without a subject only the id is left. The kind made from raw text below puts its own words
    // in front of it.
    item.subject = {};
    EXPECT_EQ(SquareText::subject(item), "P9");
    item.kind = Kind::fromRaw("sale_missing");
    EXPECT_EQ(SquareText::subject(item), "Sale missing P9");
}

// No review is set, so salesFor keeps a sale made here.
SquareSale sale(const std::string& id, std::int64_t amount, const std::string& currency = "USD")
{
    SquareSale made;
    made.paymentID = id;
    made.amount = amount;
    made.currency = currency;
    return made;
}

std::vector<std::string> ids(const std::vector<SquareSale>& sales)
{
    std::vector<std::string> out;
    for (const SquareSale& one : sales) out.push_back(one.paymentID);
    return out;
}

// A sale under review is left out whatever the balance. Sales that settle the balance exactly move
// to the front, and within both groups the given order is kept.
TEST(SquareSales, SalesForTheBalanceComeFirst)
{
    SquareSale reviewed = sale("R", 10000);
    reviewed.review = SquareSaleReview{};
    const std::vector<SquareSale> sales{sale("A", 500), sale("CAD", 10000, "CAD"), reviewed, sale("USD", 10000)};
    EXPECT_EQ(ids(SquareSales::salesFor(sales, std::nullopt, std::nullopt)), (std::vector<std::string>{"A", "CAD", "USD"}));
    EXPECT_EQ(ids(SquareSales::salesFor(sales, 10000, "USD")), (std::vector<std::string>{"USD", "A", "CAD"}));
    // Without a currency the amount alone decides, so the CAD sale matches as well and stays ahead
    // of the USD one.
    EXPECT_EQ(ids(SquareSales::salesFor(sales, 10000, std::nullopt)), (std::vector<std::string>{"CAD", "USD", "A"}));
    // With no balance there is nothing to settle, so no order changes in the first call above.
    EXPECT_FALSE(SquareSales::settlesExactly(sale("A", 5), std::nullopt, std::nullopt));
}

TEST(SquareSales, ReasonsAndAllowedActions)
{
    // The length is taken after trimming: "ab" has two characters and is too short, "abc" has
    // three and passes.
    EXPECT_FALSE(SquareSales::isReason("  ab \n"));
    EXPECT_TRUE(SquareSales::isReason(" abc "));
    EXPECT_TRUE(SquareSales::isReason(std::string(500, 'a')));
    EXPECT_FALSE(SquareSales::isReason(std::string(501, 'a')));
    // Each emoji is two UTF-16 units.
    std::string emoji;
    // In UTF-8 these 250 emoji take 1000 bytes, but they are 500 UTF-16 units, exactly the limit.
    // Counting bytes would refuse them, and counting characters would let the extra "a" below
    // through.
    for (int index = 0; index < 250; ++index) emoji += "\U0001F600";
    EXPECT_TRUE(SquareSales::isReason(emoji));
    EXPECT_FALSE(SquareSales::isReason(emoji + "a"));

    SquareReviewItem item;
    item.actions = {Action::resolve, Action::undoClaim};
    // Item and page must both agree. The item offers undoClaim but this page doesn't permit it,
    // and notDuplicate isn't offered by the item at all.
    const SquareReviewPage resolver{{}, std::nullopt, true, false};
    EXPECT_TRUE(SquareSales::allowed(resolver, item, Action::resolve));
    EXPECT_FALSE(SquareSales::allowed(resolver, item, Action::undoClaim));
    EXPECT_FALSE(SquareSales::allowed(resolver, item, Action::notDuplicate));
    // Once an item is resolved, even the action allowed a moment ago is refused.
    item.resolvedAt = 5;
    EXPECT_FALSE(SquareSales::allowed(resolver, item, Action::resolve));
}

// An answer that arrives isn't yet success: it has to show that the action was carried out, and on
// the sale and document that were asked for.
TEST(SquareActionOutcome, WordsTheAnswer)
{
    SquareReviewItem resolved;
    resolved.resolvedAt = 9;
    // Works on a copy, so the rows don't share a resolution. Each item has its resolvedAt set,
    // which is what makes it count as closed.
    auto withResolution = [&](std::optional<std::string> text) {
        SquareReviewItem item = resolved;
        item.resolution = std::move(text);
        return SquareReviewAnswer{item};
    };
    SquareSale claimed = sale("P1", 5);
    claimed.state = "claimed";
    // Agrees with the request below in customer 55, kind and id 88. The claim has no document
    // number, so the INV-9 in the expected text comes from the request.
    claimed.claim = SquareSaleClaim{"Ann", 1, "55", {SquareClaimKind::invoice, "88", std::nullopt}, true};
    const SquareActionOutcome::Requested requested{"55", SquareClaimKind::invoice, "88", "INV-9"};
    SquareReviewItem checkoutItem = resolved;
    checkoutItem.kind = Kind::of(Kind::Case::checkout);
    checkoutItem.subject = {SquareReviewSubject::Checkout{"quote", "QT-1", "", 0, "USD", "completed", 0}};

    struct Row {
        const char* name;
        Action action;
        SquareReviewAnswer answer;
        // What a claim was meant for; the rows for other actions leave it out.
        std::optional<SquareActionOutcome::Requested> requested;
        // The sale the action was about. Given nothing, the sale in the answer isn't compared with
        // it.
        std::optional<std::string> subject;
        SquareActionOutcome expected;
    };
    // A default SquareReviewItem has no resolvedAt, so it stands for an item still open: a claim
    // or a resolve answered with it gets a notice to refresh. The row for another document differs
    // from the recorded claim in its kind alone, quote against invoice, and that is enough for a
    // warning. A resolution that begins "Resolved by" gives the plain message, while other text
    // such as "Merged" is repeated in it.
    const Row rows[] = {
        {"claim answered with an item",
         Action::claim,
         SquareReviewAnswer{SquareReviewItem{}},
         requested,
         std::nullopt,
         {"The claim is still being recorded. Refresh to see where the sale stands.", std::nullopt, false,
          ToastKind::notice}},
        {"claim recorded",
         Action::claim,
         SquareReviewAnswer{claimed},
         requested,
         "P1",
         {"Square sale claimed for invoice INV-9", "P1", true}},
        {"claim for another document",
         Action::claim,
         SquareReviewAnswer{claimed},
         SquareActionOutcome::Requested{"55", SquareClaimKind::quote, "88", "QT"},
         std::nullopt,
         {"The Planwright recorded this sale's claim for another customer, invoice or quote. Look at the sale before "
          "going on.",
          std::nullopt, true, ToastKind::notice}},
        {"another sale",
         Action::claim,
         SquareReviewAnswer{claimed},
         requested,
         "P2",
         {"The Planwright answered about another Square sale. Refresh to see where this one stands.", std::nullopt,
          false, ToastKind::notice}},
        {"undo to unclaimed",
         Action::undoClaim,
         SquareReviewAnswer{SquareReviewAnswer::State{"unclaimed"}},
         std::nullopt,
         std::nullopt,
         {"Claim undone; the sale is waiting for a claim again", std::nullopt, true}},
        {"settle not yet manual",
         Action::settleClaim,
         SquareReviewAnswer{SquareReviewAnswer::State{"claimed"}},
         std::nullopt,
         std::nullopt,
         {"The claim is still being settled. Refresh to see where the sale stands.", std::nullopt, false,
          ToastKind::notice}},
        {"resolved by",
         Action::resolve,
         withResolution("Resolved by Ann"),
         std::nullopt,
         std::nullopt,
         {"Review item resolved", std::nullopt, true}},
        {"resolution text",
         Action::resolve,
         withResolution("Merged"),
         std::nullopt,
         std::nullopt,
         {"Review item closed: Merged", std::nullopt, true}},
        {"no resolution",
         Action::notDuplicate,
         withResolution(std::nullopt),
         std::nullopt,
         std::nullopt,
         {"Review item closed", std::nullopt, true}},
        {"not closed yet",
         Action::resolve,
         SquareReviewAnswer{SquareReviewItem{}},
         std::nullopt,
         std::nullopt,
         {"The Planwright hasn't closed this review item yet. Refresh to see where it stands.", std::nullopt, false,
          ToastKind::notice}},
        {"checkout closed",
         Action::resolve,
         SquareReviewAnswer{checkoutItem},
         std::nullopt,
         std::nullopt,
         {"Checkout QT-1 closed: sale complete", std::nullopt, true}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(SquareActionOutcome::of(row.action, row.answer, row.requested, row.subject), row.expected);
    }
}

}  // namespace
}  // namespace tarnel::testing
