/*
 * Checks what the Square endpoints send to the Planwright and how they sort what comes back. Each
 * test gives `server` its answers for a path, calls an endpoint through `client()` with the
 * fixture's lease, then reads the recorded requests with `requestsTo`. Writes are the delicate
 * part: input refused before sending, a refusal by the server and an outcome that can't be known
 * must each surface as a different error. Counting requests before and after a refused call shows
 * that nothing was sent.
 */
#include "support/PlanwrightClientFixture.h"

#include "core/planwright/SquareWriteRefusal.h"
#include "core/square/PlanwrightSquareEndpoints.h"
#include "core/square/SquareWriteFailure.h"

#include <nlohmann/json.hpp>

#include <string>
#include <tuple>

namespace tarnel::testing {
namespace {

namespace Endpoints = PlanwrightSquareEndpoints;
using State = SquareOperationStatus::State;

constexpr const char* salesPath = "/api/tarnel/square-sales";
constexpr const char* reviewPath = "/api/tarnel/square-review";
constexpr const char* healthPath = "/api/tarnel/square-health";
// Both ids contain hex letters, so their upper-case forms differ, and they differ from each other,
// so one sent in place of the other would show.
const std::string askedItem = "0a1b2c3d-0000-4000-8000-00000000abcd";
const std::string askedKey = "0a1b2c3d-0000-4000-8000-0000000000ff";

// The id goes into the JSON unescaped, so it must hold no quote or backslash. The amount and time
// make the sale readable; one with only a `paymentId` is skipped.
std::string sale(const std::string& id) { return R"({"paymentId":")" + id + R"(","amount":100,"paidAt":5})"; }

class PlanwrightSquare : public ClientTest {
protected:
    // GoogleTest builds the fixture anew for each test, so a lease retired in one test leaves the
    // others alone.
    std::shared_ptr<PlanwrightLease> lease = std::make_shared<PlanwrightLease>();

    // The defaults pass the checks on id and reason, so a test changes just the part it is about.
    SquareReviewRequest review(SquareReviewAction action, std::string reason = "Checked it")
    {
        SquareReviewRequest request;
        request.id = askedItem;
        request.action = action;
        request.reason = std::move(reason);
        return request;
    }
    Endpoints::Acted act(const SquareReviewRequest& request)
    {
        // Sends an operation key but no expected state, which is why the bodies below have
        // `operationKey` and no `expected`.
        return Endpoints::actOnSquareReview(client(), "7", request, lease, SquareOperationFields{askedKey, std::nullopt});
    }
    // `back()` needs at least one recorded request, so call this only after something was sent to
    // the path.
    Json lastBody(const std::string& path) { return parsedJson(requestsTo(path).back().body); }
};

TEST_F(PlanwrightSquare, SalesPagesSkipUnreadableSalesAndSendTheirQuery)
{
    // The answers are used in turn, one for each call. In the first, sale B lacks its amount and
    // time and is left out while A and C stay; in the last, `sales` is an object instead of a
    // list, which fails the whole page.
    server.on("GET", salesPath,
              {Answer::json(200, R"({"sales":[)" + sale("A") + R"(,{"paymentId":"B"},)" + sale("C") +
                                     R"(],"next":"c2"})"),
               Answer::json(200, R"({"sales":[],"next":""})"), Answer::json(200, R"({"sales":{}})")});
    const SquareSalesPage page = Endpoints::squareSales(client(), "7", std::nullopt, lease);
    ASSERT_EQ(page.sales.size(), 2U);
    EXPECT_EQ(page.sales[1].paymentID, "C");
    EXPECT_EQ(page.next, "c2");
    // An empty `next` means there is no further page, so it reads as no cursor rather than as an
    // empty one.
    EXPECT_EQ(Endpoints::squareSales(client(), "7", "c2", lease).next, std::nullopt);
    EXPECT_EQ(failureText([&] { Endpoints::squareSales(client(), "7", std::nullopt, lease); }),
              "The Planwright returned Square sales Tarnel could not read. Try again.");
    const auto requests = requestsTo(salesPath);
    ASSERT_EQ(requests.size(), 3U);
    EXPECT_EQ(requests[0].query, "organizationId=7");
    EXPECT_EQ(requests[1].query, "organizationId=7&before=c2");
    // An organization id must be all digits. "7a" is refused before sending, so the count stays at
    // three.
    EXPECT_EQ(failureText([&] { Endpoints::squareSales(client(), "7a", std::nullopt, lease); }),
              "Choose a Zoho Books organization first.");
    EXPECT_EQ(requestsTo(salesPath).size(), 3U);
}

TEST_F(PlanwrightSquare, ReviewPagesNeedTheirItemsAndPermissions)
{
    // The number 3 is no item and is dropped, leaving one. A permission not named in `can` is off,
    // hence no recovery here, but a page without `can` at all is refused even though its list is
    // readable.
    server.on("GET", reviewPath,
              {Answer::json(200, R"({"items":[{"id":")" + askedItem + R"(","kind":"payout","subjectId":"P"},3],
                                     "can":{"resolve":true}})"),
               Answer::json(200, R"({"items":[]})")});
    const SquareReviewPage page = Endpoints::squareReview(client(), "7", false, "c9", lease);
    EXPECT_EQ(page.items.size(), 1U);
    EXPECT_TRUE(page.canResolve);
    EXPECT_FALSE(page.canRecover);
    EXPECT_EQ(failureText([&] { Endpoints::squareReview(client(), "7", true, std::nullopt, lease); }),
              "The Planwright returned a review queue Tarnel could not read. Try again.");
    const auto requests = requestsTo(reviewPath);
    // Open items are asked for by leaving `resolved` out, not by sending 0.
    EXPECT_EQ(requests[0].query, "organizationId=7&before=c9");
    EXPECT_EQ(requests[1].query, "organizationId=7&resolved=1");
}

TEST_F(PlanwrightSquare, ClaimSendsItsBodyAndChecksTheAnswer)
{
    // The second answer is well formed but names P2, while the call that receives it asks about
    // P1.
    server.on("POST", salesPath,
              {Answer::json(200, R"({"sale":)" + sale("P1") + R"(,"operation":{"key":")" + askedKey + R"("}})"),
               Answer::json(200, R"({"sale":)" + sale("P2") + "}")});
    // The third field is left empty and must not appear in the body's `expected`.
    const SquareExpected expected{"v3", "unclaimed", std::nullopt};
    const auto claimed = Endpoints::claimSquareSale(client(), "7", "P1", "55", {SquareClaimKind::quote, "88"}, lease,
                                                    SquareOperationFields{askedKey, expected});
    EXPECT_EQ(claimed.sale.paymentID, "P1");
    EXPECT_EQ(claimed.operation->key, askedKey);
    // Comparing parsed JSON ignores the order of members but fails on an extra one. A quote's id
    // travels as `estimateId`, an invoice's as `invoiceId`.
    EXPECT_EQ(lastBody(salesPath), parsedJson(R"({"organizationId":"7","paymentId":"P1","customerId":"55",
        "estimateId":"88","operationKey":")" + askedKey + R"(","expected":{"version":"v3","state":"unclaimed"}})"));

    // Answered for another payment: the claim may have landed somewhere this client can't see.
    std::exception_ptr error;
    try {
        Endpoints::claimSquareSale(client(), "7", "P1", "55", {SquareClaimKind::invoice, "88"}, lease, std::nullopt);
    } catch (...) {
        // Kept as an `exception_ptr` because that is what `isSquareUncertain` judges.
        error = std::current_exception();
    }
    EXPECT_TRUE(isSquareUncertain(error));
    EXPECT_EQ(lastBody(salesPath)["invoiceId"], "88");
    // Without operation fields the claim goes out with no key at all, not with an empty one.
    EXPECT_FALSE(lastBody(salesPath).contains("operationKey"));

    // Each row breaks one id: a space in the payment, a letter in the customer, an empty document.
    // All three give the same sentence, and none is sent.
    for (const auto& ids : {std::tuple{"P 1", "55", "88"}, std::tuple{"P1", "5a", "88"}, std::tuple{"P1", "55", ""}}) {
        const std::string payment = std::get<0>(ids), customer = std::get<1>(ids), document = std::get<2>(ids);
        EXPECT_EQ(failureText([&] {
                      Endpoints::claimSquareSale(client(), "7", payment, customer, {SquareClaimKind::invoice, document},
                                                 lease, std::nullopt);
                  }),
                  Endpoints::chooseSale);
    }
    EXPECT_EQ(requestsTo(salesPath).size(), 2U);
}

TEST_F(PlanwrightSquare, ReviewActionsCheckTheirInputBeforeSending)
{
    const std::string closedItem =
        R"({"item":{"id":")" + askedItem + R"(","kind":"payment","subjectId":"P","resolvedAt":9}})";
    // A single answer, unlike a list, serves every request to the path, so the same closed item
    // comes back each time.
    server.on("POST", reviewPath, Answer::json(200, closedItem));

    // With `allowMatched` set, no Books record has to be named. The exact body below shows that
    // neither a record nor the setting itself is sent.
    auto matched = review(SquareReviewAction::alreadyInBooks);
    matched.allowMatched = true;
    EXPECT_TRUE(act(matched).answer.item());
    EXPECT_EQ(lastBody(reviewPath), parsedJson(R"({"organizationId":"7","id":")" + askedItem +
                                               R"(","action":"already_in_books","reason":"Checked it","operationKey":")" +
                                               askedKey + R"("})"));
    // Spaces and line breaks around the reason are removed before it is sent; the record below is
    // trimmed the same way.
    auto resolve = review(SquareReviewAction::resolve, "  Closed by hand \n");
    resolve.noSalesOrder = true;
    act(resolve);
    EXPECT_EQ(lastBody(reviewPath)["reason"], "Closed by hand");
    EXPECT_EQ(lastBody(reviewPath)["noSalesOrder"], true);
    auto settle = review(SquareReviewAction::settleClaim);
    settle.booksRecord = " JE-12 ";
    act(settle);
    EXPECT_EQ(lastBody(reviewPath)["booksRecord"], "JE-12");
    // Taken after the accepted calls, so that the refused rows can be shown to add no request.
    const std::size_t sent = requestsTo(reviewPath).size();

    auto oneCharacter = review(SquareReviewAction::alreadyInBooks);
    oneCharacter.booksRecord = "7";
    auto badID = review(SquareReviewAction::resolve);
    // The same id as `askedItem` in capitals. Review item ids are refused in this form, whereas
    // `squareOperation` accepts an operation key in capitals.
    badID.id = "0A1B2C3D-0000-4000-8000-00000000ABCD";
    const std::string reason500(500, 'r');
    struct Row {
        const char* name;
        SquareReviewRequest request;
        std::string expected;
    };
    // Limits apply to the trimmed text: "  ab  " counts as two characters, one short of three. A
    // reason of 501 characters is refused with the same sentence as a short one.
    const Row rows[] = {
        {"a one-character record", oneCharacter,
         "Name the Zoho Books record it is recorded as (a payment, refund, credit note or journal number)."},
        {"a short reason", review(SquareReviewAction::resolve, "  ab  "),
         "Type why, so the next person knows (at least three characters)."},
        {"a reason of 501", review(SquareReviewAction::resolve, reason500 + "r"),
         "Type why, so the next person knows (at least three characters)."},
        {"settled without a record", review(SquareReviewAction::settleClaim),
         "Name the Zoho Books record (or records) the claim was settled with by hand."},
        {"claim without a document", review(SquareReviewAction::claim),
         "Open the invoice or quote this sale is for, then claim it from there."},
        {"an upper-case item id", badID, "Choose a review item and what to do with it."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(failureText([&] { act(row.request); }), row.expected);
    }
    EXPECT_EQ(requestsTo(reviewPath).size(), sent);
    // Exactly 500 characters goes through, so the upper limit is inclusive.
    EXPECT_EQ(failureText([&] { act(review(SquareReviewAction::resolve, reason500)); }), "returned");
}

TEST_F(PlanwrightSquare, ReviewClaimCarriesItsDocumentAndReadsTheSale)
{
    // The second answer holds a readable sale, but its item's id ends in ffff where the request's
    // ends in abcd. An answer about another item is not accepted on the strength of its sale.
    server.on("POST", reviewPath,
              {Answer::json(200, R"({"sale":)" + sale("P1") + R"(,"operation":{"key":")" + askedKey + R"(","state":"succeeded"}})"),
               Answer::json(200, R"({"item":{"id":"0a1b2c3d-0000-4000-8000-00000000ffff"},"sale":)" + sale("P1") + "}")});
    auto claim = review(SquareReviewAction::claim);
    claim.customerID = "55";
    claim.target = SquareReviewRequest::Target{SquareClaimKind::invoice, "88"};
    const auto acted = act(claim);
    ASSERT_TRUE(acted.answer.sale());
    EXPECT_EQ(acted.operation->state, "succeeded");
    EXPECT_EQ(lastBody(reviewPath)["customerId"], "55");
    EXPECT_EQ(lastBody(reviewPath)["invoiceId"], "88");
    // The same request succeeded a moment ago, so the mismatched item is what makes this answer
    // unreadable.
    EXPECT_EQ(failureText([&] { act(claim); }), Endpoints::unreadableWrite);
}

TEST_F(PlanwrightSquare, WriteFailuresAfterSendingAreSorted)
{
    struct Row {
        const char* name;
        Answer answer;
        std::string expected;
    };
    const std::string uncertain(squareUncertain);
    // A 503 counts as "nothing was done" only with a code known to mean it: draining gets Tarnel's
    // own sentence and `undo_starting` passes on the server's. Any other 503, or a 500, leaves the
    // write uncertain, since it may have been carried out. The 409 with a code is a definite
    // refusal.
    const Row rows[] = {
        {"draining", Answer::json(503, R"({"code":"operations_draining"})"),
         "Square claims and review actions are paused on the Planwright for maintenance, so nothing was done. Try "
         "again once they are back."},
        {"undo starting", Answer::json(503, R"({"code":"undo_starting","error":"Soon"})"), "Soon"},
        {"another 503", Answer::json(503, R"({"code":"busy","error":"Busy"})"), uncertain},
        {"a 500 without a body", Answer::json(500, ""), uncertain},
        {"a refusal with an echo", Answer::json(409, R"({"code":"sale_busy","operation":{"key":"k"}})"),
         "refusal sale_busy"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Set again for each row, so the row's own answer is the one its call gets.
        server.on("POST", reviewPath, row.answer);
        std::string got;
        try {
            act(review(SquareReviewAction::notDuplicate));
            // Matches no row's expected text, so a failure that went unreported would fail the
            // row.
            got = "returned";
        } catch (const SquareWriteRefusal& refusal) {
            // Compares the code instead of the sentence, which tells a refusal from the plain
            // errors caught next.
            got = "refusal " + refusal.code();
        } catch (const PlanwrightError& error) {
            got = error.errorDescription();
        }
        EXPECT_EQ(got, row.expected);
    }

    // Done last, because the rows above need a live lease. A retired one stops the write before it
    // leaves, so the error is `SquareNotSent` and not the uncertain one.
    lease->retire();
    std::string notSent;
    try {
        act(review(SquareReviewAction::notDuplicate));
    } catch (const SquareNotSent& error) {
        notSent = error.what();
    }
    EXPECT_EQ(notSent, PlanwrightError::replaced);
}

TEST_F(PlanwrightSquare, OperationStatusFromAnswersAndRefusals)
{
    // Built from the lower-case key while the calls pass the upper-case one, so the rows are
    // answered only if the key is lowered for the address.
    const std::string path = "/api/tarnel/square-sales/operations/" + askedKey;
    const std::string upper = "0A1B2C3D-0000-4000-8000-0000000000FF";
    const std::string echo = R"("operation":{"key":")" + upper + R"(","state":"uncertain"})";
    struct Row {
        const char* name;
        Answer answer;
        std::string expected;  // a state, or the error's sentence
    };
    const std::string unreadable = "The Planwright returned an operation Tarnel could not read. Try again.";
    // "unknown" is accepted only from a 404 with its code and an echo of the asked key; the same
    // word in a 200, or the code without the echo, is unreadable. A bare 404 or 405 means the
    // operation lookup is unsupported. Echoed keys match whatever their case, and another key is
    // refused.
    const Row rows[] = {
        {"succeeded", Answer::json(200, R"({"operation":{"key":")" + upper +
                                             R"(","state":"succeeded","status":201,"result":{"x":1}}})"),
         "succeeded"},
        {"the word unknown", Answer::json(200, R"({"operation":{"key":")" + askedKey + R"(","state":"unknown"}})"),
         unreadable},
        {"another key", Answer::json(200, R"({"operation":{"key":"other","state":"pending"}})"), unreadable},
        {"uncertain refusal", Answer::json(409, "{" + echo + "}"), "uncertain"},
        {"unknown with its echo",
         Answer::json(404, R"({"code":"operation_unknown","operation":{"key":")" + askedKey + R"("}})"), "unknown"},
        {"unknown without an echo", Answer::json(404, R"({"code":"operation_unknown"})"), unreadable},
        {"404 without a body", Answer::json(404, ""), "unsupported"},
        {"405 without a body", Answer::json(405, ""), "unsupported"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        server.on("GET", path, row.answer);
        std::string got;
        try {
            const auto status = Endpoints::squareOperation(client(), "7", upper, lease);
            got = std::string(rawValue(status.state));
            if (status.state == State::succeeded) {
                // This is the status recorded inside the operation; the answer carrying it was a
                // 200.
                EXPECT_EQ(status.status, 201);
                EXPECT_EQ(status.result->dump(), R"({"x":1})");
            }
            if (status.state == State::uncertain) {
                // The echo has no status of its own, so the one from the HTTP answer is used.
                EXPECT_EQ(status.status, 409);
            }
        } catch (const PlanwrightError& error) {
            got = error.errorDescription();
        }
        EXPECT_EQ(got, row.expected);
    }
    // One request for each row: every call reached the server, and none was tried again.
    EXPECT_EQ(requestsTo(path).size(), std::size(rows));
    EXPECT_EQ(requestsTo(path)[0].query, "organizationId=7");
    // Braces around an otherwise good key are not stripped; the key is refused.
    EXPECT_EQ(failureText([&] { Endpoints::squareOperation(client(), "7", "{" + askedKey + "}", lease); }),
              "That operation key can't be read.");
}

TEST_F(PlanwrightSquare, ReadsWaitThirtySecondsAndWritesTwoMinutes)
{
    server.on("GET", healthPath, Answer::json(200, R"({"level":"green"})"));
    server.on("POST", salesPath, Answer::json(200, R"({"sale":)" + sale("P1") + "}"));
    Endpoints::squareImportHealth(client(), "7", lease);
    Endpoints::claimSquareSale(client(), "7", "P1", "55", {SquareClaimKind::invoice, "88"}, lease, std::nullopt);
    std::vector<std::pair<std::string, long long>> seen;
    // Keeps only the Square requests, so anything else the client sends through the same transport
    // can't upset the comparison.
    for (const HTTPRequest& request : transport->requests())
        if (request.url.find("/api/tarnel/square-") != std::string::npos)
            seen.emplace_back(request.method, static_cast<long long>(request.timeout.count()));
    // Timeouts are in milliseconds: 30,000 is thirty seconds and 120,000 two minutes.
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, long long>>{{"GET", 30000}, {"POST", 120000}}));
}

TEST_F(PlanwrightSquare, HealthIsNoneWhenNotConfigured)
{
    // `configured: false` outweighs the green level beside it and gives no health at all. Without
    // that member the level is read, as with red, and a level outside the known ones is an error
    // rather than none.
    server.on("GET", healthPath,
              {Answer::json(200, R"({"configured":false,"level":"green"})"),
               Answer::json(200, R"({"level":"red","live":true})"), Answer::json(200, R"({"level":"blue"})")});
    EXPECT_EQ(Endpoints::squareImportHealth(client(), "7", lease), std::nullopt);
    EXPECT_EQ(Endpoints::squareImportHealth(client(), "7", lease)->level, SquareHealthLevel::red);
    EXPECT_EQ(failureText([&] { Endpoints::squareImportHealth(client(), "7", lease); }),
              "The Planwright returned a health status Tarnel could not read. Try again.");
}

}  // namespace
}  // namespace tarnel::testing
