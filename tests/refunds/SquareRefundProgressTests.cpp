/*
 * Checks what a refund record tells staff about its progress and what it accepts when they close
 * it by hand. Most tests start from one exchange record, change a few fields and compare the
 * resulting steps, titles or alerts word for word. The closing tests pass a reason, answers about
 * cash hand-backs and typed repaid amounts through closeRequest, which gives either a request body
 * or the first problem found. Hand-back claims link the two halves: they show in the review titles
 * and decide which amounts closing asks for. The last test picks the newer of two records.
 */
#include "refunds/RefundFixtures.h"
#include "support/PlanwrightClientFixture.h"

#include "core/refunds/SquareRefund.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace tarnel::testing {
namespace {

using Step = SquareRefund::ProgressStep;
using Disposition = SquareRefund::HandbackDisposition;

// The exchange the progress table walks through: one card refund, one returned unit, no documents yet.
SquareRefund exchangeRefund(SquareRefund::State state)
{
    // The tender keeps cardTender's default status COMPLETED, so the money step counts as done
    // unless a test changes it. The line's four numbers are quantity, uncollected, returned and
    // received: one unit, returned but not yet received.
    SquareRefund refund;
    refund.id = "r-1";
    refund.kind = SquareRefund::Kind::exchange;
    refund.mode = SquareRefund::Mode::exchange;
    refund.state = state;
    refund.credit = 100;
    refund.tenders = {cardTender("P1", "10")};
    refund.lines = {{"L1", "Base", 1, 0, 1, 0}};
    return refund;
}

// An open claim on a tender's cash. The operation key becomes part of the tender's answer key, so
// tests that look up answers depend on its default, op-1.
SquareRefund::Handback claim(const std::string& byName, const std::string& operationKey = "op-1")
{
    SquareRefund::Handback handback;
    handback.state = SquareRefund::Handback::State::claimed;
    handback.byName = byName;
    handback.operationKey = operationKey;
    return handback;
}

// Flattens both outcomes of closeRequest into one string, so a table row can expect either a
// problem or a body. The "body " prefix keeps a request from being mistaken for a message.
std::string problemOf(const std::variant<Json, SquareRefund::CloseProblem>& answer)
{
    if (const auto* problem = std::get_if<SquareRefund::CloseProblem>(&answer)) return problem->message;
    return "body " + std::get<Json>(answer).dump();
}

// Reaching the collecting state is enough to mark the six earlier steps done: the record has no
// document numbers, and its returned unit has not been received. The collection step is shown here
// although no checkout ID is set.
TEST(SquareRefundProgress, AnExchangeCollectingHasSevenStepsOnlyTheLastOpen)
{
    EXPECT_EQ(exchangeRefund(SquareRefund::State::collecting).progress(),
              (std::vector<Step>{{"Refunded in Square", true},
                                 {"Sales return", true},
                                 {"Credit note", true},
                                 {"Replacement invoiced", true},
                                 {"Credit applied to the replacement invoice", true},
                                 {"Refund recorded in Zoho Books", true},
                                 {"Difference collected on Square Register", false}}));

    // While recording, the same bare record proves just the money step, through its completed
    // tender. With no checkout ID the collection step is left out, giving six steps instead of
    // seven.
    EXPECT_EQ(exchangeRefund(SquareRefund::State::recording).progress(),
              (std::vector<Step>{{"Refunded in Square", true},
                                 {"Sales return", false},
                                 {"Credit note", false},
                                 {"Replacement invoiced", false},
                                 {"Credit applied to the replacement invoice", false},
                                 {"Refund recorded in Zoho Books", false}}));

    // During recording, each document number marks its own step done and appears in its title. The
    // checkout ID brings back the seventh step, still open. Applying the credit and recording the
    // refund have no number here and stay open.
    SquareRefund numbered = exchangeRefund(SquareRefund::State::recording);
    numbered.checkoutID = "co-1";
    numbered.salesReturnNumber = "RMA-1";
    numbered.creditNoteNumber = "CN-1";
    numbered.exchangeInvoiceNumber = "INV-2";
    // Matches the one returned unit, so the step that covers both the sales return and its receipt
    // counts as done.
    numbered.lines[0].received = 1;
    EXPECT_EQ(numbered.progress(), (std::vector<Step>{{"Refunded in Square", true},
                                                      {"Sales return (RMA-1) and receive", true},
                                                      {"Credit note (CN-1)", true},
                                                      {"Replacement invoiced (INV-2)", true},
                                                      {"Credit applied to the replacement invoice", false},
                                                      {"Refund recorded in Zoho Books", false},
                                                      {"Difference collected on Square Register", false}}));
}

// The first step's wording and completion follow how the money goes back, and the later steps
// follow the mode.
TEST(SquareRefundProgress, MoneyStepAndModes)
{
    SquareRefund retainer = exchangeRefund(SquareRefund::State::awaitingProvider);
    retainer.mode = SquareRefund::Mode::retainer;
    retainer.kind = SquareRefund::Kind::refund;
    // One unit, uncollected, with nothing returned. A retainer's steps therefore speak of taking
    // units off the order and invoice, with no sales return or credit note.
    retainer.lines = {{"L1", "Deposit", 1, 1, 0, 0}};
    retainer.tenders = {cardTender("P1", "10", "PENDING")};
    retainer.booksPending = std::vector<std::string>{"P1"};
    EXPECT_EQ(retainer.progress(), (std::vector<Step>{{"Refunded in Square", false},
                                                      {"Uncollected units taken off the sales order and invoice", false},
                                                      {"Refund recorded in Zoho Books", false}}));

    // A manual tender is done once it is confirmed, though its status still says PENDING. The step
    // is then worded as a reimbursement by hand.
    SquareRefund byHand = retainer;
    byHand.booksPending.reset();
    byHand.tenders[0].manual = true;
    byHand.tenders[0].confirmed = true;
    EXPECT_EQ(byHand.progress()[0], (Step{"Reimbursed by hand", true}));

    // Handed-over cash also counts by its confirmation: the status UNRECORDED doesn't hold the
    // step back.
    SquareRefund cash = retainer;
    cash.booksPending.reset();
    cash.provider = "shopify";
    cash.tenders[0].status = "UNRECORDED";
    cash.tenders[0].handoff = true;
    cash.tenders[0].confirmed = true;
    EXPECT_EQ(cash.progress()[0], (Step{"Money back with the customer", true}));

    // A state this program doesn't know still counts as open, so the refund isn't taken for
    // finished, but it gives no steps at all.
    SquareRefund unknown = retainer;
    unknown.state = SquareRefund::State::unknown;
    EXPECT_TRUE(unknown.isOpen());
    EXPECT_FALSE(unknown.understood());
    EXPECT_TRUE(unknown.progress().empty());
}

// A record is understood when its provider and tender statuses are words the program knows. A
// missing provider and an empty status are both accepted, while "stripe" or "LOST" makes the whole
// record not understood.
TEST(SquareRefundProgress, UnderstoodOnlyWithKnownWords)
{
    SquareRefund refund = exchangeRefund(SquareRefund::State::review);
    EXPECT_TRUE(refund.understood());
    refund.provider = "square";
    EXPECT_TRUE(refund.understood());
    refund.provider = "stripe";
    EXPECT_FALSE(refund.understood());
    refund.provider.reset();
    refund.tenders[0].status = "";
    EXPECT_TRUE(refund.understood());
    refund.tenders[0].status = "LOST";
    EXPECT_FALSE(refund.understood());
    EXPECT_FALSE(exchangeRefund(SquareRefund::State::completed).isOpen());
}

// The match is exact and case-sensitive: "PENDING" has a title, while "pending" falls through to
// the unknown text, which quotes the word received. An empty status reads the same as PLANNED.
TEST(SquareRefundTenderTexts, StatusTitles)
{
    const std::pair<const char*, const char*> rows[] = {
        {"COMPLETED", "Refunded"},
        {"REJECTED", "Failed"},
        {"", "Planned"},
        {"PLANNED", "Planned"},
        {"PENDING", "Pending in Shopify"},
        {"MANUAL", "Reimburse by hand"},
        {"UNCONFIRMED", "Not confirmed in Shopify"},
        {"AMOUNT_MISMATCH", "Shopify refunded another amount"},
        {"UNRECORDED", "Not recorded in Shopify"},
        {"pending", "Unknown state (pending)"},
    };
    for (const auto& [status, title] : rows)
        EXPECT_EQ(SquareRefund::statusTitle(cardTender("P", "1", status), "Shopify"), title);
    // Without a provider name the title speaks of Square.
    EXPECT_EQ(SquareRefund::statusTitle(cardTender("P", "1", "PENDING")), "Pending in Square");
}

// Alerts come in a fixed order: the tender's status, then its unconfirmed candidates, then its
// state in the books.
TEST(SquareRefundTenderTexts, AlertsInOrderAndReworded)
{
    SquareRefund refund = exchangeRefund(SquareRefund::State::review);
    SquareRefund::Tender tender = cardTender("P1", "10", "UNCONFIRMED");
    tender.candidates = std::vector<std::string>{"sq-1", "sq-2"};
    tender.books = "unrecorded";
    const std::vector<std::string> alerts = refund.alerts(tender);
    ASSERT_EQ(alerts.size(), 3U);
    EXPECT_EQ(alerts[0], SquareRefund::unconfirmed);
    EXPECT_EQ(alerts[1], "Square has refunds on this payment that may be this refund's but can't be confirmed "
                         "(sq-1, sq-2): don't count them as refunded or refund again. It is settled in review.");
    EXPECT_EQ(alerts[2], SquareRefund::notInBooks);

    // The new tender drops the candidates and the books word, so the books alert now comes from
    // the refund's booksPending list naming P1. The provider changes the wording to Shopify and
    // its held payout.
    refund.provider = "shopify";
    tender = cardTender("P1", "10", "ODD");
    refund.booksPending = std::vector<std::string>{"P1"};
    EXPECT_EQ(refund.alerts(tender),
              (std::vector<std::string>{SquareRefund::unknownStatus("ODD"),
                                        "Zoho Books doesn't hold this Shopify refund yet, so its Shopify payout is "
                                        "held until someone records it."}));
    EXPECT_NE(refund.booksAlert()->find("one of this refund's Shopify refunds"), std::string::npos);
    // One pending payment is worded in the singular and two are counted. An empty list gives no
    // alert, just as if nothing were pending.
    refund.booksPending = std::vector<std::string>{"P1", "P2"};
    EXPECT_EQ(*refund.booksAlert(),
              "Zoho Books doesn't hold 2 of this refund's Shopify refunds yet, so Shopify holds their payouts. Someone "
              "in the override group records them in Books, or says how Books holds them, in the Planwright.");
    refund.booksPending = std::vector<std::string>{};
    EXPECT_EQ(refund.booksAlert(), std::nullopt);
}

// Two tenders with the same kind and amount would read alike, so their titles add the end of the
// payment ID. ABC1234567 and XYZ0234567 share the last six characters, 234567, so seven are shown.
// The $11.00 tender has no twin and gets no ID.
TEST(SquareRefundReviewTitles, TwinsShowEnoughOfTheirPaymentIDs)
{
    // Stays in scope to the end of the test, since the titles below expect amounts written as
    // $10.00.
    EnglishLocale english;
    const SquareRefund::Tender a = cardTender("ABC1234567", "10");
    const SquareRefund::Tender b = cardTender("XYZ0234567", "10");
    const SquareRefund::Tender other = cardTender("QQQ9999999", "11");
    const std::vector<SquareRefund::Tender> among{a, b, other};
    EXPECT_EQ(SquareRefund::reviewTitle(a, among, "USD"), "Card · $10.00 · payment …1234567");
    EXPECT_EQ(SquareRefund::reviewTitle(b, among, "USD"), "Card · $10.00 · payment …0234567");
    EXPECT_EQ(SquareRefund::reviewTitle(other, among, "USD"), "Card · $11.00");

    // With IDs this short the whole ID is shown, without the leading ellipsis.
    const SquareRefund::Tender shortA = cardTender("P1", "10");
    const SquareRefund::Tender shortB = cardTender("P2", "10");
    EXPECT_EQ(SquareRefund::reviewTitle(shortA, {shortA, shortB}, "USD"), "Card · $10.00 · payment P1");

    // The title names who started the hand-back. An empty name falls back to the email, and with
    // both empty that part is dropped rather than left without a person.
    SquareRefund::Tender claimed = cardTender("P1", "10");
    claimed.kind = SquareRefund::TenderKind::cash;
    claimed.handback = claim("");
    claimed.handback->byEmail = "bo@example.com";
    EXPECT_EQ(SquareRefund::reviewTitle(claimed, {claimed}, "USD"), "Cash · $10.00 · hand-back started by bo@example.com");
    claimed.handback->byEmail.clear();
    EXPECT_EQ(SquareRefund::reviewTitle(claimed, {claimed}, "USD"), "Cash · $10.00");
}

// One problem is reported at a time: the reason is checked first, then the cash amount, then the
// unanswered hand-back claim.
TEST(SquareRefundCloseRequest, ChecksInOrder)
{
    EnglishLocale english;
    SquareRefund refund = exchangeRefund(SquareRefund::State::review);
    SquareRefund::Tender cash = cardTender("C1", "40", "FAILED");
    cash.kind = SquareRefund::TenderKind::cash;
    SquareRefund::Tender claimed = cardTender("G1", "20", "PLANNED");
    claimed.kind = SquareRefund::TenderKind::giftCard;
    claimed.handback = claim("Bo");
    refund.tenders = {cash, claimed};
    // An answer key is the payment ID, a bar and the claim's operation key. Without a claim the
    // part after the bar is empty, giving "C1|". A new claim with another operation key would thus
    // not pick up an answer given for the old one.
    const std::string cashKey = SquareRefund::answerKey(cash);
    const std::string claimKey = SquareRefund::answerKey(claimed);
    EXPECT_EQ(cashKey, "C1|");
    EXPECT_EQ(claimKey, "G1|op-1");

    const std::string reasonProblem = "Say in 3 to 500 characters how this refund was settled.";
    // The reason is measured after trimming: " ok \n" leaves two characters, one short of the
    // minimum of three.
    EXPECT_EQ(problemOf(refund.closeRequest(" ok \n", {}, {})), reasonProblem);
    EXPECT_EQ(problemOf(refund.closeRequest(" \n\n ", {}, {})), reasonProblem);
    // These two calls mark the upper bound: 501 characters are refused, while 500 pass and let the
    // next check, the cash amount, speak.
    EXPECT_EQ(problemOf(refund.closeRequest(std::string(501, 'r'), {}, {})), reasonProblem);
    EXPECT_EQ(problemOf(refund.closeRequest(std::string(500, 'r'), {}, {})),
              "Enter how much of the cash payment's $40.00 was repaid another way (0 if nothing).");

    const std::map<std::string, Disposition> answered{{claimKey, Disposition::handedBack}};
    struct Case {
        std::string typed;
        std::string expected;
    };
    // The typed text is trimmed and must be a plain amount from 0 to what is owed. " 12. " is read
    // as 12, "1,000" is refused for its comma, and 40.01 exceeds the $40.00 tender. Zero is a real
    // answer, unlike blank text. The gift card is answered as handed back, so it appears under
    // handbacks and has no repaid entry.
    const Case cases[] = {
        {"1,000", "Enter how much of the cash payment's $40.00 was repaid another way (0 if nothing)."},
        {"-1", "Enter how much of the cash payment's $40.00 was repaid another way (0 if nothing)."},
        {"   ", "Enter how much of the cash payment's $40.00 was repaid another way (0 if nothing)."},
        {"40.01", "At most $40.00 of the cash payment's $40.00 can be said repaid."},
        {" 12. ", R"(body {"handbacks":[{"disposition":"handed_back","paymentId":"G1"}],"reason":"Paid in store","repaid":[{"amount":12,"paymentId":"C1"}]})"},
        {"0", R"(body {"handbacks":[{"disposition":"handed_back","paymentId":"G1"}],"reason":"Paid in store","repaid":[{"amount":0,"paymentId":"C1"}]})"},
    };
    for (const Case& row : cases)
        EXPECT_EQ(problemOf(refund.closeRequest(" Paid in store ", answered, {{cashKey, row.typed}})), row.expected)
            << row.typed;

    // With the cash settled at 0, the open claim is the next thing missing.
    EXPECT_EQ(problemOf(refund.closeRequest("Paid in store", {}, {{cashKey, "0"}})),
              "Say whether the gift card payment's $20.00 was handed back.");
    // Cash not handed back is owed again: its repaid amount is asked for.
    EXPECT_EQ(problemOf(refund.closeRequest("Paid in store", {{claimKey, Disposition::notHandedBack}}, {{cashKey, "0"}})),
              "Enter how much of the gift card payment's $20.00 was repaid another way (0 if nothing).");
}

// A tender owes a repaid amount when its money isn't known to be back with the customer. While a
// claim is open the question waits for its answer, and only "not handed back" makes the amount
// owed. Confirming the tender closes the claim and ends the debt, whatever the answer says.
TEST(SquareRefundCloseRequest, ClaimsAndRepaidRules)
{
    SquareRefund::Tender tender = cardTender("P1", "10", "");
    EXPECT_TRUE(SquareRefund::owesRepaid(tender, std::nullopt));
    tender.status = "COMPLETED";
    EXPECT_FALSE(SquareRefund::owesRepaid(tender, std::nullopt));
    tender.status = "MANUAL";
    tender.handback = claim("Bo");
    EXPECT_TRUE(SquareRefund::openClaim(tender));
    EXPECT_FALSE(SquareRefund::owesRepaid(tender, std::nullopt));
    EXPECT_FALSE(SquareRefund::owesRepaid(tender, Disposition::handedBack));
    EXPECT_TRUE(SquareRefund::owesRepaid(tender, Disposition::notHandedBack));
    tender.confirmed = true;
    EXPECT_FALSE(SquareRefund::openClaim(tender));
    EXPECT_FALSE(SquareRefund::owesRepaid(tender, Disposition::notHandedBack));
}

// The later updatedAt wins whichever side it is on. The stamps share one fixed-width UTC form, so
// their text order is their time order.
TEST(SquareRefundNewer, OrdersByUpdatedAtText)
{
    SquareRefund first = exchangeRefund(SquareRefund::State::review);
    first.updatedAt = "2026-12-01T10:00:00Z";
    SquareRefund second = first;
    second.state = SquareRefund::State::closed;
    // Equal stamps keep the first record, so a differing second copy of the same age doesn't
    // replace it.
    EXPECT_EQ(SquareRefund::newer(first, second)->state, SquareRefund::State::review);
    second.updatedAt = "2026-12-01T10:00:01Z";
    EXPECT_EQ(SquareRefund::newer(first, second)->state, SquareRefund::State::closed);
    EXPECT_EQ(SquareRefund::newer(second, first)->state, SquareRefund::State::closed);
    EXPECT_EQ(SquareRefund::newer(first, std::nullopt), first);
    // The arguments are not symmetrical: a missing second leaves the first in place, but a missing
    // first gives nothing, even when a second exists.
    EXPECT_EQ(SquareRefund::newer(std::nullopt, second), std::nullopt);
}

}  // namespace
}  // namespace tarnel::testing
