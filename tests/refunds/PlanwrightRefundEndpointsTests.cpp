/*
 * Drives the Planwright refund endpoints against a scripted server and checks what is sent and
 * what the answers become. The fixture's tests queue answers for a path and then make calls that
 * use them up in order, so adding or moving a call shifts the answers that later expectations rely
 * on. Failures are compared as one string from outcome, holding the kind of failure, its sentence,
 * a code in square brackets if there is one, and a status in parentheses. The last three tests
 * need no server: they cover refusal wording, raw action names, and matching a refund against its
 * draft and plan.
 */
#include "refunds/RefundFixtures.h"
#include "support/PlanwrightClientFixture.h"

#include "core/refunds/PlanwrightRefundEndpoints.h"

#include <nlohmann/json.hpp>

namespace tarnel::testing {
namespace {

namespace Endpoints = PlanwrightRefundEndpoints;

constexpr const char* refundsPath = "/api/tarnel/refunds";
constexpr const char* planPath = "/api/tarnel/refunds/plan";
constexpr const char* actionsPath = "/api/tarnel/refunds/actions";

// The JSON is joined as plain text with nothing escaped. The extra part lands inside the refund
// object after its last field, so it must start with a comma.
std::string refundOf(const std::string& id, const std::string& invoice = "I1", const std::string& extra = "")
{
    return R"({"id":")" + id + R"(","invoiceId":")" + invoice + R"(","kind":"refund","mode":"paid_return",)" +
           R"("state":"recording","amount":10,"credit":10)" + extra + "}";
}

// Here the extra part sits beside the refund, not inside it, and must also start with a comma.
std::string answerWith(const std::string& refund, const std::string& extra = "")
{
    return R"({"refund":)" + refund + extra + "}";
}

class PlanwrightRefunds : public ClientTest {
protected:
    // Gives "returned" when the call doesn't throw. A fault found in the content of a 200 answer
    // shows status 0, as does a 404 turned into notOffered.
    static std::string outcome(const std::function<void()>& call) { return planwrightOutcome(call); }
    // Builds an equal draft on each call, so a test can compare a sent body with a second draft.
    // Its request id, req-1, is also the id the started refund must come back with.
    RefundDraft draft() const
    {
        RefundDraft draft("I1", "req-1");
        draft.set("L1", RefundDraft::Field::quantity, 1);
        draft.reason = "Wrong colour";
        return draft;
    }
    // The empty last argument leaves out the callback that can stop a start before anything is
    // sent.
    SquareRefund start() { return Endpoints::startRefund(client(), "7", draft(), std::nullopt, {}); }
    HandbackAnswer handback(const std::optional<std::string>& device = std::nullopt,
                            const std::optional<std::string>& note = std::nullopt)
    {
        return Endpoints::handbackAction(client(), HandbackAction::handback, "r-1", "I1", "C1", "op-1", device, note, {});
    }
};

TEST_F(PlanwrightRefunds, PlanSendsTheDraftAndChecksTheAnswer)
{
    const std::string plan = R"({"mode":"paid_return","number":"INV-7","refund":10,"credit":10})";
    // The three answers serve four calls, as the last one goes on being given. The first has live
    // as the text "true", which still reads as true, and no shopifyLive, which reads as false.
    server.on("POST", planPath,
              {Answer::json(200, R"({"plan":)" + plan + R"(,"canRefund":true,"live":"true"})"),
               Answer::json(200, R"({"canRefund":true})"), Answer::json(200, R"({"plan":)" + plan + "}")});
    // The plan's number is INV-7 and the expected one inv-7, so the comparison ignores case.
    const Endpoints::PlanAnswer answer = Endpoints::refundPlan(client(), "7", draft(), std::nullopt, "inv-7");
    EXPECT_TRUE(answer.canRefund);
    EXPECT_TRUE(answer.live);
    EXPECT_FALSE(answer.shopifyLive);
    EXPECT_EQ(answer.plan.refund, Decimal(10));
    EXPECT_EQ(parsedJson(requestsTo(planPath)[0].body), draft().body("7", std::nullopt));

    EXPECT_EQ(outcome([&] { Endpoints::refundPlan(client(), "7", draft(), std::nullopt, std::nullopt); }),
              "unavailable: The Planwright did not return the refund plan. Try again. (0)");
    EXPECT_EQ(outcome([&] { Endpoints::refundPlan(client(), "7", draft(), std::nullopt, "INV-8"); }),
              "unavailable: The Planwright answered with another invoice's refund plan. Try again. (0)");
    // The same answer that failed for INV-8 is accepted here, because without an expected number
    // nothing is compared.
    EXPECT_EQ(outcome([&] { Endpoints::refundPlan(client(), "7", draft(), std::nullopt, std::nullopt); }), "returned");
}

TEST_F(PlanwrightRefunds, StartSendsOnceAndTakesOnlyItsOwnRefund)
{
    // After the good answer come a wrong id, a right id on the wrong invoice, and no refund at
    // all. The first two faults give the same sentence.
    server.on("POST", refundsPath,
              {Answer::json(200, answerWith(refundOf("req-1"))), Answer::json(200, answerWith(refundOf("other"))),
               Answer::json(200, answerWith(refundOf("req-1", "I2"))), Answer::json(200, R"({"ok":true})")});
    EXPECT_EQ(start().id, "req-1");
    const Json body = parsedJson(requestsTo(refundsPath)[0].body);
    EXPECT_EQ(body["requestId"], "req-1");
    EXPECT_EQ(body["reason"], "Wrong colour");
    EXPECT_EQ(body["invoiceId"], "I1");
    EXPECT_EQ(body["lines"].size(), 1U);

    EXPECT_EQ(outcome([&] { start(); }), "unavailable: The Planwright answered with another refund. Try again. (0)");
    EXPECT_EQ(outcome([&] { start(); }), "unavailable: The Planwright answered with another refund. Try again. (0)");
    EXPECT_EQ(outcome([&] { start(); }), "unavailable: The Planwright did not return the refund. Try again. (0)");
    // Four calls made four requests, so an answer that is turned down doesn't cause the start to
    // be sent again.
    EXPECT_EQ(requestsTo(refundsPath).size(), 4U);

    bool asked = false;
    EXPECT_EQ(outcome([&] {
                  // The comma expression notes that the callback ran and then returns false. That
                  // ends the start as replaced before sending, which is why the request count
                  // below is still four.
                  Endpoints::startRefund(client(), "7", draft(), std::nullopt, [&] { return asked = true, false; });
              }),
              "refused: " + std::string(PlanwrightError::replaced) + " (0)");
    EXPECT_TRUE(asked);
    EXPECT_EQ(requestsTo(refundsPath).size(), 4U);
}

TEST_F(PlanwrightRefunds, RefusalsBecomeTheirSentences)
{
    struct Case {
        Answer answer;
        std::string expected;
    };
    const std::string unknownAnswer =
        " Tarnel doesn't know this answer (new_code), so nothing more is tried from here: check this refund in the "
        "Planwright before handing back any cash or refunding again.";
    // The code, once trimmed, picks the sentence. A known code can replace the server's words, as
    // refund_closing does with "closing", or go before them, as repaid_required does with "Payment
    // A." An unknown code adds the warning above, and an answer with no code is refused, not
    // declined, in the server's own words.
    const Case cases[] = {
        {Answer::json(422, R"({"code":" refund_closing\n","error":"closing"})"),
         "declined: This refund is already closing: the gift card share of cash not handed back is being put back "
         "on the card first. Nothing more is needed here. [refund_closing] (422)"},
        {Answer::json(422, R"({"error":"Not now."})"), "refused: Not now. (422)"},
        {Answer::json(409, R"({"code":"new_code"})"), "declined: The Planwright refused this." + unknownAnswer + " [new_code] (409)"},
        {Answer::json(400, R"({"code":"repaid_required","error":"Payment A."})"),
         "declined: Not closed: say how much was repaid another way (0 if nothing) of each payment Square didn't "
         "refund and nobody handed back. Payment A. [repaid_required] (400)"},
        {Answer::json(401, R"({"code":"signed_out"})"),
         "declined: " + std::string(PlanwrightError::refundsSignedOut) + " [signed_out] (401)"},
        {Answer::text(404, ""), "notOffered: " + std::string(Endpoints::notOffered) + " (0)"},
    };
    for (const Case& row : cases) {
        server.on("POST", refundsPath, row.answer);
        EXPECT_EQ(outcome([&] { start(); }), row.expected);
    }

    // With the answer cut off, nobody here can tell whether the refund was started. The outcome
    // must therefore be a failure, but not "declined", which would claim that the Planwright said
    // no.
    Answer dropped = Answer::json(200, answerWith(refundOf("req-1")));
    dropped.dropAfter = 5;
    server.on("POST", refundsPath, dropped);
    const std::string lost = outcome([&] { start(); });
    EXPECT_NE(lost, "returned");
    EXPECT_EQ(lost.find("declined"), std::string::npos) << lost;
}

TEST_F(PlanwrightRefunds, ReadChecksTheInvoiceAndReadsTheList)
{
    // Flags may arrive as text in either case, so "TRUE" pauses, and missing flags read as false.
    // A cursor of 3.7 is cut to 3.
    server.on("GET", refundsPath,
              {Answer::json(200, R"({"refunds":[)" + refundOf("r-1") + R"(],"live":true,"next":3.7,"paused":"TRUE"})"),
               Answer::json(200, R"({"refunds":[)" + refundOf("r-2", "I2") + "]}"),
               Answer::json(200, R"({"refunds":[)" + refundOf("r-2", "I2") + "]}"), Answer::json(200, R"({"refunds":[3]})"),
               Answer::json(200, R"({"refunds":[{"id":""}]})"), Answer::text(404, "")});
    const RefundList list = Endpoints::refunds(client(), "7", std::string("I1"));
    EXPECT_TRUE(list.live);
    EXPECT_FALSE(list.canRefund);
    EXPECT_FALSE(list.shopifyLive);
    EXPECT_TRUE(list.paused);
    EXPECT_EQ(list.next, 3);
    ASSERT_EQ(list.refunds.size(), 1U);
    // A read for one invoice hands back next without following it. Had it asked for another page,
    // the answers below would no longer line up with their calls.
    EXPECT_EQ(requestsTo(refundsPath)[0].query, "organizationId=7&invoiceId=I1");

    EXPECT_EQ(outcome([&] { Endpoints::refunds(client(), "7", std::string("I1")); }),
              "unavailable: The Planwright answered about another invoice. Try again. (0)");
    // The answer just rejected for I1 is fine here, since a read of all invoices has no invoice to
    // hold it to.
    EXPECT_EQ(Endpoints::refunds(client(), "7", std::nullopt).refunds[0].invoiceID, "I2");
    EXPECT_EQ(requestsTo(refundsPath)[2].query, "organizationId=7");
    // An entry that isn't an object spoils the whole answer, and so does an object that can't be
    // read as a refund, though with a different sentence. Neither is skipped to return a shorter
    // list.
    EXPECT_EQ(outcome([&] { Endpoints::refunds(client(), "7", std::nullopt); }),
              "unavailable: The Planwright's answer about refunds couldn't be read. Try again. (0)");
    EXPECT_EQ(outcome([&] { Endpoints::refunds(client(), "7", std::nullopt); }),
              "unavailable: " + std::string(SquareRefund::unreadable) + " (0)");
    EXPECT_EQ(outcome([&] { Endpoints::refunds(client(), "7", std::nullopt); }),
              "notOffered: " + std::string(Endpoints::notOffered) + " (0)");
}

TEST_F(PlanwrightRefunds, EveryInvoicesReadFollowsEachPagesNextToTheLast)
{
    // Three reads use these answers: the first takes three pages, the second the two with next 7,
    // the third the page with next 9 and then the 503.
    server.on("GET", refundsPath,
              {Answer::json(200, R"({"refunds":[)" + refundOf("r-1") + R"(],"live":true,"next":40})"),
               Answer::json(200, R"({"refunds":[)" + refundOf("r-2", "I2") + R"(],"live":true,"next":20.5})"),
               Answer::json(200, R"({"refunds":[)" + refundOf("r-3", "I3") + R"(],"live":true,"canRefund":true})"),
               Answer::json(200, R"({"refunds":[],"next":7})"), Answer::json(200, R"({"refunds":[],"next":7})"),
               Answer::json(200, R"({"refunds":[],"next":9})"), Answer::json(503, R"({"error":"Down"})")});
    const RefundList list = Endpoints::refunds(client(), "7", std::nullopt);
    std::vector<std::string> ids;
    for (const SquareRefund& refund : list.refunds) ids.push_back(refund.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"r-1", "r-2", "r-3"}));
    // Only the third page carries canRefund, yet the joined list has it. Its next is empty because
    // the last page named none.
    EXPECT_TRUE(list.canRefund);
    EXPECT_EQ(list.next, std::nullopt);
    const auto asked = requestsTo(refundsPath);
    ASSERT_EQ(asked.size(), 3U);
    EXPECT_EQ(asked[1].query, "organizationId=7&before=40");
    EXPECT_EQ(asked[2].query, "organizationId=7&before=20");

    // A cursor that comes round again is no end, and a page that fails fails the read.
    EXPECT_EQ(outcome([&] { Endpoints::refunds(client(), "7", std::nullopt); }),
              "unavailable: The Planwright's list of refunds didn't come to an end, so it couldn't be read. Try "
              "again. (0)");
    // Three requests from the first read and two from this one. The second page names cursor 7
    // again, and the read stops there without asking a third time.
    EXPECT_EQ(requestsTo(refundsPath).size(), 5U);
    EXPECT_NE(outcome([&] { Endpoints::refunds(client(), "7", std::nullopt); }).find("Down"), std::string::npos);
}

TEST_F(PlanwrightRefunds, RefundActionSendsItsKeysAndChecksTheRefund)
{
    server.on("POST", actionsPath,
              {Answer::json(200, answerWith(refundOf("r-1"))), Answer::json(200, answerWith(refundOf("r-1", "I2"))),
               Answer::json(422, R"({"code":"refund_pending_in_square","error":"Still pending."})")});
    // The id in here must lose to the refund's own id, or an action could be sent for a different
    // refund. The reason passes through untouched.
    const Json extra = {{"reason", "Settled"}, {"id", "ignored"}};
    EXPECT_EQ(Endpoints::refundAction(client(), RefundAction::close, "r-1", "I1", extra, {}).id, "r-1");
    EXPECT_EQ(parsedJson(requestsTo(actionsPath)[0].body),
              parsedJson(R"({"reason":"Settled","id":"r-1","action":"close"})"));
    // The id r-1 is right but the invoice is I2, so both have to agree. The request itself had
    // already gone out, as the next check shows.
    EXPECT_EQ(outcome([&] { Endpoints::refundAction(client(), RefundAction::check, "r-1", "I1", Json::object(), {}); }),
              "unavailable: The Planwright answered about another refund. Try again. (0)");
    EXPECT_EQ(parsedJson(requestsTo(actionsPath)[1].body), parsedJson(R"({"id":"r-1","action":"check"})"));
    EXPECT_EQ(outcome([&] { Endpoints::refundAction(client(), RefundAction::close, "r-1", "I1", Json::object(), {}); }),
              "declined: Still pending. [refund_pending_in_square] (422)");
}

TEST_F(PlanwrightRefunds, HandbackConflictsAnswerAndOtherFailuresThrow)
{
    // The tender's payment is C1, the one the handback names, but its key is op-0 while op-1 is
    // sent. Finding op-0 in a result proves it was read from the answer.
    const std::string claimedTender =
        R"(,"tenders":[{"paymentId":"C1","kind":"cash","handback":{"state":"claimed","operationKey":"op-0"}}])";
    server.on("POST", actionsPath,
              {Answer::json(409, R"({"code":" handback_claimed ","error":"Taken.","refund":{"id":""}})"),
               Answer::json(409, R"({"code":"handback_claimed","refund":)" + refundOf("r-1", "I1", claimedTender) + "}"),
               Answer::json(400, R"({"code":"handback_claimed","error":"Taken."})"),
               Answer::json(200, answerWith(refundOf("r-1", "I1", claimedTender), R"(,"handback":null)")),
               Answer::json(200, answerWith(refundOf("r-1", "I1", claimedTender)))});

    // The code is trimmed, and a refund that can't be read is left out instead of failing the
    // call, so the refusal still reaches the caller.
    EXPECT_EQ(handback(), HandbackAnswer::refused("handback_claimed", "Taken.", std::nullopt, std::nullopt));
    const HandbackAnswer withRefund = handback();
    EXPECT_EQ(withRefund.answerCase, HandbackAnswer::Case::refused);
    EXPECT_EQ(withRefund.message, "The Planwright refused the request.");
    ASSERT_TRUE(withRefund.refund);
    // This answer has no handback of its own, so the one on the refund's C1 tender is used.
    EXPECT_EQ(withRefund.handback->operationKey, "op-0");
    // The same code under 400 throws: it is the 409 that turns a conflict into an answer the
    // caller can act on.
    EXPECT_EQ(outcome([&] { handback(); }), "declined: Taken. [handback_claimed] (400)");

    const HandbackAnswer done = handback(std::string(100, 'd'), std::string("Counted twice"));
    EXPECT_EQ(done.answerCase, HandbackAnswer::Case::done);
    // An explicit null means no handback, even though the C1 tender has one. The next call's
    // answer lacks the key altogether, and then the tender's is used.
    EXPECT_EQ(done.handback, std::nullopt);
    EXPECT_EQ(handback(std::string(""), std::string("")).handback->operationKey, "op-0");

    const auto requests = requestsTo(actionsPath);
    ASSERT_EQ(requests.size(), 5U);
    // The 100-character device was cut to 80. In the request after this one, the empty device and
    // note are left out, not sent as empty text.
    EXPECT_EQ(parsedJson(requests[3].body),
              (Json{{"id", "r-1"}, {"action", "handback"}, {"paymentId", "C1"}, {"operationKey", "op-1"},
                    {"device", std::string(80, 'd')}, {"note", "Counted twice"}}));
    EXPECT_EQ(parsedJson(requests[4].body),
              parsedJson(R"({"id":"r-1","action":"handback","paymentId":"C1","operationKey":"op-1"})"));
}

TEST(RefundRefusals, SentencesAndFamiliarCodes)
{
    EXPECT_EQ(SquareRefund::refusal("repaid_required", ""),
              "Not closed: say how much was repaid another way (0 if nothing) of each payment Square didn't refund and "
              "nobody handed back.");
    // This code has no sentence of its own, so the server's words stand, and with neither the
    // general refusal is used. For refunds_paused it is the other way round: the fixed sentence
    // wins over "x".
    EXPECT_EQ(SquareRefund::refusal("refund_pending_in_square", "Its own words."), "Its own words.");
    EXPECT_EQ(SquareRefund::refusal("refunds_paused", "x"), SquareRefund::paused);
    EXPECT_EQ(SquareRefund::refusal("handback_released", ""), "The Planwright refused this.");
    EXPECT_EQ(SquareRefund::refusal("signed_out", "Sign in."), "Sign in.");
    // The count is fixed, so adding or removing a known code has to be matched here.
    EXPECT_EQ(SquareRefund::knownCodes().size(), 17U);
    for (const std::string& code : SquareRefund::knownCodes()) EXPECT_FALSE(SquareRefund::isUnfamiliar(code)) << code;
    EXPECT_FALSE(SquareRefund::isUnfamiliar(""));
    EXPECT_FALSE(SquareRefund::isUnfamiliar("replaced"));
    // Codes are compared by exact case, so the upper-case spelling of a known code is unfamiliar.
    EXPECT_TRUE(SquareRefund::isUnfamiliar("REFUND_CLOSING"));
    EXPECT_TRUE(SquareRefund::isUnfamiliar("new_code"));
}

TEST(RefundActions, RawValuesBothWays)
{
    EXPECT_EQ(rawValue(HandbackAction::handbackCancel), "handback_cancel");
    EXPECT_EQ(refundActionFromRaw("close"), RefundAction::close);
    // Raw names must match exactly, case included. Anything else gives an empty optional, not a
    // default action.
    EXPECT_EQ(refundActionFromRaw("Close"), std::nullopt);
    EXPECT_EQ(handbackActionFromRaw("confirm"), HandbackAction::confirm);
    EXPECT_EQ(handbackDispositionFromRaw("not_handed_back"), SquareRefund::HandbackDisposition::notHandedBack);
    EXPECT_EQ(handbackDispositionFromRaw("unknown"), std::nullopt);
}

TEST(RefundMatches, SameKindAmountsLinesAndSplit)
{
    RefundDraft draft("I1", "req-1");
    draft.set("L1", RefundDraft::Field::quantity, 1);
    draft.set("L2", RefundDraft::Field::returned, 2);
    RefundPlan plan;
    plan.refund = 10;
    plan.credit = 10;
    plan.tenders = {{"P1", SquareRefund::TenderKind::card, 10, 10, true, 10}};
    SquareRefund refund;
    refund.kind = SquareRefund::Kind::refund;
    refund.amount = 10;
    // Amounts compare by value, so 10.00 matches the plan's 10 despite its extra decimals.
    refund.credit = dec("10.00");
    refund.tenders = {cardTender("P1", "10")};
    // The lines stand in the opposite order from the draft's, so matching can't depend on
    // position.
    refund.lines = {{"L2", "", 2, 0, 2, 0}, {"L1", "", 1, 0, 0, 0}};
    EXPECT_TRUE(refund.matches(draft, plan));

    SquareRefund moreLines = refund;
    moreLines.lines.push_back({"L3", "", 1, 0, 0, 0});
    EXPECT_FALSE(moreLines.matches(draft, plan));
    // The refund's total stays at 10 and only the card's share is a cent more, so it is the split
    // that fails to match.
    SquareRefund moreMoney = refund;
    moreMoney.tenders[0].amount = dec("10.01");
    EXPECT_FALSE(moreMoney.matches(draft, plan));
    // This changes the shared draft, so it has to come after the checks that need the kinds to
    // agree.
    draft.kind = SquareRefund::Kind::exchange;
    EXPECT_FALSE(refund.matches(draft, plan));
}

}  // namespace
}  // namespace tarnel::testing
