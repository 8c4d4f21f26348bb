// Decoding Zoho's answers through the whole relay path: success, missing records, rate limits,
// access refusals, write outcomes.
#include "core/documents/DocumentAccess.h"
#include "core/common/TarnelError.h"
#include "core/common/Text.h"
#include "core/planwright/PlanwrightClient.h"
#include "core/planwright/PlanwrightError.h"
#include "core/planwright/TransportError.h"
#include "core/zoho/CRMRequestError.h"
#include "core/zoho/ZohoRequestErrors.h"
#include "zoho/ZohoClientTesting.h"
#include "zoho/ZohoRelayFixture.h"

#include <nlohmann/json.hpp>


namespace tarnel::testing {
namespace {

using Call = ZohoClientTesting::Call;

// Sends single calls through ZohoClientTesting, so that decoding can be tested without one of the
// client's public operations around it. Reads and writes need separate helpers because their
// failures are reported as different types.
class ZohoRequestTest : public ZohoRelayTest {
protected:
    Json read(Call call) { return ZohoClientTesting::request(zohoClient(), call); }
    std::exception_ptr readFailure(Call call)
    {
        return failureOf([&] { read(std::move(call)); });
    }
    std::exception_ptr writeFailure(Call call)
    {
        // The presence of a body is what makes a call a write. Filling in an empty object lets
        // tests name just a path, while a body that is already set is left alone.
        if (!call.postBody) call.postBody = "{}";
        return failureOf([&] { ZohoClientTesting::request(zohoClient(), call); });
    }
    ZohoClient& zohoClient()
    {
        // Builds the client once and then keeps it, so a pause caused by one call is still there
        // for the next. A test that needs a client without a pause calls client() itself.
        if (!zoho) client();
        return *zoho;
    }
    // Whether a read sent now is refused by a pause, without anything reaching the relay.
    bool paused(bool background)
    {
        // Counted before and after so that the sentence alone isn't trusted: a refused call must
        // add no request, and one that passes must add exactly one. A call that passes also uses
        // up a scripted answer.
        const std::size_t before = relayed().size();
        Call call{"items", ZohoService::inventory};
        call.background = background;
        const auto failure = readFailure(call);
        // Any other failure counts as not paused, because the call did get as far as the relay.
        const bool refused = caught<ZohoRequestsPaused>(failure).has_value();
        EXPECT_EQ(relayed().size(), refused ? before : before + 1);
        return refused;
    }
};

// A plain foreground read. Tests that need a flag copy it first, as it is shared and constant.
const Call itemsRead{"items", ZohoService::inventory};

TEST_F(ZohoRequestTest, ASuccessIsA2xxAnswerWithCodeZero)
{
    readsAnswer({zohoAnswer(200, R"({"code":0,"items":[]})")});
    EXPECT_EQ(read(itemsRead), parsed(R"({"code":0,"items":[]})"));
    // The code is compared as a number, so 0.0 is a success as well, and the answer is returned
    // with its value unchanged.
    readsAnswer({zohoAnswer(200, R"({"code":0.0,"x":1})")});
    EXPECT_EQ(read(itemsRead), parsed(R"({"code":0.0,"x":1})"));
}

// A 2xx status alone is not enough. An object without a code and an answer without a body both
// fail with the same sentence, which gives the code as unknown.
TEST_F(ZohoRequestTest, A2xxAnswerWithoutACodeIsNoSuccess)
{
    readsAnswer({zohoAnswer(200, R"({"items":[]})")});
    EXPECT_TRUE(failsWith<TarnelError>(readFailure(itemsRead), "Zoho: Unexpected response. (HTTP 200, code unknown)."));
    readsAnswer({zohoAnswer(200, "")});
    EXPECT_TRUE(failsWith<TarnelError>(readFailure(itemsRead), "Zoho: Unexpected response. (HTTP 200, code unknown)."));
}

TEST_F(ZohoRequestTest, AMissingRecordIsEmptyOnlyWhereItIsAllowed)
{
    Call allowing = itemsRead;
    allowing.allowMissingRecord = true;
    readsAnswer({zohoAnswer(404, R"({"code":1002,"message":"Item does not exist."})")});
    EXPECT_EQ(read(allowing), Json::object());
    // Code 1002 means a missing record with status 200 just as with 404, so the caller gets an
    // empty object both times.
    readsAnswer({zohoAnswer(200, R"({"code":1002,"message":"Item does not exist."})")});
    EXPECT_EQ(read(allowing), Json::object());
    // The same answer without allowMissingRecord is an error that carries Zoho's message, so
    // callers have to opt in to the empty result.
    readsAnswer({zohoAnswer(404, R"({"code":1002,"message":"Item does not exist."})")});
    EXPECT_TRUE(
        failsWith<TarnelError>(readFailure(itemsRead), "Zoho: Item does not exist. (HTTP 404, code 1002)."));
}

TEST_F(ZohoRequestTest, ZohosMessageIsCutToItsFirst240Characters)
{
    std::string message;
    for (int i = 0; i < 30; ++i) message += "\u00e9chec-" + std::to_string(i % 10);
    readsAnswer({zohoAnswer(400, R"({"code":4,"message":")" + message + R"("})")});
    // Length is counted in Unicode characters and not in bytes: the accented letter takes two
    // bytes in UTF-8 but counts as one.
    const auto scalars = text::scalars(message);
    const std::string cut = text::utf8(std::u32string_view(scalars).substr(0, 240));
    EXPECT_TRUE(failsWith<TarnelError>(readFailure(itemsRead), "Zoho: " + cut + " (HTTP 400, code 4)."));
}

// The pause is the larger of 60 seconds and Retry-After: 120 stays 120, while 30 is raised to 60.
// A value that isn't a plain number counts as absent.
TEST_F(ZohoRequestTest, ARateLimitPausesForTheLongerOfRetryAfterAndAMinute)
{
    struct Case {
        const char* name;
        int status;
        const char* body;
        std::optional<std::string> retryAfter;
        double pause;
        const char* sentence;
    };
    const char* limiting = "Zoho is limiting API requests. Saved results are still searchable. Wait a minute and "
                           "refresh again.";
    const char* daily = "Zoho's daily API allowance is exhausted. Saved results are still searchable; stock cannot be "
                        "refreshed until the allowance resets.";
    // The codes matter as much as the status: 45 and 1070 limit the client even on a 200, and 1070
    // is recognized as text too. Code 45 has a sentence of its own but the same minimum pause. A
    // fraction such as 90.5 is kept.
    const Case cases[] = {
        {"429 retry after 120", 429, "", "120", 120, limiting},
        {"429 retry after 30", 429, "", "30", 60, limiting},
        {"429 without retry after", 429, "", std::nullopt, 60, limiting},
        {"429 retry after a date", 429, "", "Wed, 21 Oct 2026 07:28:00 GMT", 60, limiting},
        {"429 retry after with a blank", 429, "", " 120", 60, limiting},
        {"429 retry after 90.5", 429, "{}", "90.5", 90.5, limiting},
        {"daily limit code 45", 200, R"({"code":45,"message":"limit"})", std::nullopt, 60, daily},
        {"code 44", 400, R"({"code":44})", std::nullopt, 60, limiting},
        {"code 1070 as text", 200, R"({"code":"1070"})", "300", 300, limiting},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // A new client for each row, because a pause lives in the client and would otherwise carry
        // over from the row before.
        client();
        // The second answer waits for the probe after the pause. The probe during the pause never
        // reaches the relay, so it doesn't use it up.
        readsAnswer({zohoAnswer(row.status, row.body, row.retryAfter), zohoAnswer(200, R"({"code":0})")});
        EXPECT_TRUE(failsWith<ZohoRequestsLimited>(readFailure(itemsRead), row.sentence));
        // Stops one millisecond short of the end, for instance at 119.999 seconds of 120, where a
        // call must still be refused. The last millisecond then ends the pause, so the limit is
        // checked from both sides.
        clock.advance(std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<double>(row.pause)) -
                      std::chrono::milliseconds(1));
        EXPECT_TRUE(paused(false));
        clock.advance(std::chrono::milliseconds(1));
        EXPECT_FALSE(paused(false));
    }
}

TEST_F(ZohoRequestTest, ABackgroundOrQuoteStockLimitPausesOnlyBackgroundCalls)
{
    for (const bool quoteStock : {false, true}) {
        client();
        readsAnswer({zohoAnswer(429, ""), zohoAnswer(200, R"({"code":0})")});
        Call call = itemsRead;
        // The two rounds set one flag each: first a background call, then a foreground call for
        // quote stock. Both must leave ordinary calls running.
        call.background = !quoteStock;
        call.quoteStock = quoteStock;
        EXPECT_TRUE(caught<ZohoRequestsLimited>(readFailure(call)));
        EXPECT_TRUE(paused(true));
        // This one goes through and takes the second answer; the background probe before it was
        // refused without using any.
        EXPECT_FALSE(paused(false));
    }
}

// The counterpart of the test above: a limit met by an ordinary call stops both groups.
TEST_F(ZohoRequestTest, AForegroundLimitPausesEveryCall)
{
    client();
    readsAnswer({zohoAnswer(429, "")});
    EXPECT_TRUE(caught<ZohoRequestsLimited>(readFailure(itemsRead)));
    EXPECT_TRUE(paused(true));
    EXPECT_TRUE(paused(false));
}

// The first pause runs to 300 seconds. The limit at 10 seconds asks for 60 and would end at 70, so
// at 110 seconds a background call is refused only if the longer pause has been kept.
TEST_F(ZohoRequestTest, APauseIsNeverShortenedByALaterOne)
{
    client();
    Call background = itemsRead;
    background.background = true;
    Call quoteStock = itemsRead;
    quoteStock.quoteStock = true;
    readsAnswer({zohoAnswer(429, "", "300")});
    EXPECT_TRUE(caught<ZohoRequestsLimited>(readFailure(background)));
    clock.advance(std::chrono::seconds(10));
    readsAnswer({zohoAnswer(429, "")});
    EXPECT_TRUE(caught<ZohoRequestsLimited>(readFailure(quoteStock)));
    clock.advance(std::chrono::seconds(100));
    // A successful answer is ready, so a refusal in the next line can come from the pause alone.
    readsAnswer({zohoAnswer(200, R"({"code":0})")});
    EXPECT_TRUE(paused(true));
}

// Here set() moves the wall clock alone, while advance() lets time really pass. The pause has to
// follow the second.
TEST_F(ZohoRequestTest, AStepOfTheWallClockNeitherEndsNorStretchesAPause)
{
    client();
    readsAnswer({zohoAnswer(429, "")});
    EXPECT_TRUE(caught<ZohoRequestsLimited>(readFailure(itemsRead)));
    // An hour's jump forward would end a one-minute pause that was stored as a time of day.
    clock.set(clock.now().advanced(3600));
    EXPECT_TRUE(paused(false));
    // Going back two hours leaves the wall clock an hour behind its start. A pause stored as a
    // time of day would now last far too long, but 60 seconds of real time must end it.
    clock.set(clock.now().advanced(-7200));
    clock.advance(std::chrono::seconds(60));
    readsAnswer({zohoAnswer(200, R"({"code":0})")});
    EXPECT_FALSE(paused(false));
}

TEST_F(ZohoRequestTest, AReadAsksForAPDFAndTakesOnlyARealOne)
{
    Call pdf{"invoices/9001", ZohoService::books};
    // Two separate settings: the flag tells the client to accept a PDF, and the query asks Zoho to
    // send one.
    pdf.acceptPDF = true;
    pdf.query = {{"accept", "pdf"}};
    readsAnswer({pdfAnswer("%PDF-1.7 body")});
    const Json answer = read(pdf);
    // The PDF comes back as an object with a single binary member, so callers of a read get Json
    // in either case.
    ASSERT_EQ(answer.size(), 1u);
    const auto& bytes = answer.at(PlanwrightClient::relayedPDFKey).get_binary();
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "%PDF-1.7 body");

    const std::string unreadable = "Zoho didn't send a readable PDF. Try again in a moment.";
    // Served with the PDF content type like the others, so the refusal has to come from looking at
    // the bytes.
    readsAnswer({pdfAnswer("<html>sign in</html>")});
    EXPECT_TRUE(failsWith<TarnelError>(readFailure(pdf), unreadable));
    Call notAsked = pdf;
    // The query still asks for a PDF and the bytes are good, but a caller that didn't set the flag
    // expects JSON and must not be handed a file.
    notAsked.acceptPDF = false;
    readsAnswer({pdfAnswer("%PDF-1.7 body")});
    EXPECT_TRUE(failsWith<TarnelError>(readFailure(notAsked), unreadable));
}

// After a 5xx, a 408 or a 2xx without a code Zoho may have made the change, so the outcome is
// uncertain. A 400, a refusing code and a rate limit are clear refusals.
TEST_F(ZohoRequestTest, AWriteSaysWhetherZohoMayHaveActed)
{
    struct Case {
        const char* name;
        int status;
        const char* body;
        bool uncertain;
        const char* sentence;
    };
    const Case cases[] = {
        {"server error", 500, R"({"code":1,"message":"Oops"})", true, "Zoho: Oops (HTTP 500, code 1)."},
        {"bad request", 400, R"({"code":2,"message":"Bad"})", false, "Zoho: Bad (HTTP 400, code 2)."},
        {"request time-out", 408, "", true, "Zoho: Unexpected response. (HTTP 408, code unknown)."},
        {"refusing code", 200, R"({"code":3,"message":"No"})", false, "Zoho: No (HTTP 200, code 3)."},
        {"2xx without a code", 201, R"({"estimate":{}})", true, "Zoho: Unexpected response. (HTTP 201, code unknown)."},
        {"rate limit", 429, "", false,
         "Zoho is limiting API requests. Saved results are still searchable. Wait a minute and refresh again."},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // The new client matters for the rate limit, whose pause would otherwise refuse any row
        // added after it.
        client();
        writesAnswer({zohoAnswer(row.status, row.body)});
        // Zoho's failures reach the caller of a write as CRMRequestError, whereas the reads above
        // throw TarnelError or ZohoRequestsLimited.
        const auto error = caught<CRMRequestError>(writeFailure({"estimates/1/status/sent", ZohoService::books}));
        ASSERT_TRUE(error);
        EXPECT_EQ(*error, row.uncertain ? CRMRequestError::uncertain(row.sentence) : CRMRequestError::rejected(row.sentence));
    }
}

// The sentence depends on the path, the service and whether the call writes, so that the user
// learns which permission to look at.
TEST_F(ZohoRequestTest, ZohoRefusingAccessNamesWhatToReconnect)
{
    struct Case {
        const char* name;
        Call call;
        int status;
        std::string sentence;
        // Selects the helper that makes the call, and with it whether the request goes out as a
        // GET or a POST.
        bool write = false;
        // Empty means that a TarnelError is expected. This is separate from write because denied
        // customer access stays a TarnelError even when the call was a write.
        std::optional<CRMRequestError::Case> outcome = std::nullopt;
    };
    const std::string again = ZohoRelayText::reconnectBooks();
    // Paths under "estimates" show the finest split: reading, creating and e-mailing a quote each
    // have their own sentence. An unknown path is named by its first part, so "widgets/8/parts"
    // gives "widgets".
    const Case cases[] = {
        {"inventory customers", {"contacts/5", ZohoService::inventory}, 403,
         TarnelError::customerAccessRequired().errorDescription()},
        {"draft quote", {"estimates", ZohoService::books, "{}"}, 403,
         "Zoho denied draft quote creation. Check this user's estimate permissions in Zoho Books. " + again, true,
         CRMRequestError::Case::rejected},
        {"quotes read", {"estimates", ZohoService::books}, 403,
         documentAccessRequired(DocumentKind::quotes).errorDescription()},
        {"invoice e-mail", {"invoices/77/email", ZohoService::books, "{}"}, 401,
         "Zoho Books denied emailing the invoice. Check this user's permission to send invoices in Zoho Books. " +
             again,
         true, CRMRequestError::Case::rejected},
        {"retainer e-mail", {"retainerinvoices/77/email", ZohoService::books, "{}"}, 401,
         "Zoho Books denied emailing the retainer invoice. Check this user's permission to send invoices in Zoho "
         "Books. " +
             again,
         true, CRMRequestError::Case::rejected},
        {"quote e-mail", {"estimates/77/email", ZohoService::books, "{}"}, 401,
         "Zoho Books denied emailing the quote. Check this user's permission to send estimates in Zoho Books. " +
             again,
         true, CRMRequestError::Case::rejected},
        {"CRM import", {"crm/account/99/import", ZohoService::books, "{}"}, 403,
         "Zoho Books denied CRM customer import. Check the Books\u2013CRM integration and customer permissions. " +
             again,
         true, CRMRequestError::Case::rejected},
        {"books customers, even a write", {"contacts", ZohoService::books, "{}"}, 403,
         "Zoho Books denied customer access. Check this user's contact permissions in Zoho Books. " + again, true},
        {"quote references", {"settings/taxes", ZohoService::books}, 401,
         "Zoho Books denied quote reference access. Check this user's settings permissions in Zoho Books. " + again},
        {"code 57 on a 200", {"salesorders/8", ZohoService::inventory}, 200,
         documentAccessRequired(DocumentKind::salesOrders).errorDescription()},
        {"anything else", {"widgets/8/parts", ZohoService::inventory}, 403,
         "Zoho access was denied for widgets. Check your Zoho permissions. " + again},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        client();
        // Status and row vary but code 57 is in each answer, and the row with status 200 shows
        // that the code is enough to count as a refusal.
        const auto answer = zohoAnswer(row.status, R"({"code":57,"message":"Not authorized"})");
        // Scripted for both methods, so a row needs no setup of its own whether it reads or
        // writes.
        readsAnswer({answer});
        writesAnswer({answer});
        const auto failure = row.write ? writeFailure(row.call) : readFailure(row.call);
        if (row.outcome) {
            const auto error = caught<CRMRequestError>(failure);
            ASSERT_TRUE(error);
            EXPECT_EQ(error->errorCase(), *row.outcome);
            EXPECT_EQ(error->errorDescription(), row.sentence);
        } else {
            EXPECT_TRUE(failsWith<TarnelError>(failure, row.sentence));
        }
    }
}

TEST_F(ZohoRequestTest, AWriteThePlanwrightCouldNotCarryIsRejectedOrUncertainByItsKind)
{
    // These answers come from the relay itself, without the envelope. Its 403 means that the write
    // was not passed on, so its sentence is shown as a rejection.
    writesAnswer({Answer::json(403, R"({"error":"Not for this account.","code":"forbidden"})")});
    EXPECT_EQ(caught<CRMRequestError>(writeFailure({"estimates", ZohoService::books})),
              CRMRequestError::rejected("Not for this account."));
    // A 502 without a body leaves open how far the write got, so a general sentence is used and
    // the advice to check Zoho is added.
    writesAnswer({Answer::json(502, "")});
    EXPECT_EQ(caught<CRMRequestError>(writeFailure({"estimates", ZohoService::books})),
              CRMRequestError::uncertain("The Planwright is not answering right now. Try again in a few minutes. It "
                                         "may have reached Zoho: check Zoho before trying again."));
}

TEST_F(ZohoRequestTest, AWriteThatCouldNotBePreparedIsRejectedSinceNothingWasSent)
{
    // The body is valid JSON but an array instead of an object. It fails while the request is
    // being prepared, and relayed() confirms that nothing went out.
    Call write{"estimates", ZohoService::books, "[1,2]"};
    EXPECT_EQ(caught<CRMRequestError>(writeFailure(write)),
              CRMRequestError::rejected("The request could not be prepared for Zoho."));
    EXPECT_TRUE(relayed().empty());
}

TEST_F(ZohoRequestTest, AWriteStoppedAfterItWentOutIsUncertain)
{
    // Needed first, because the operation below uses zoho directly and not through zohoClient(),
    // which would have built it.
    client();
    // The held answer would have been a success, the very case in which a plain cancellation would
    // mislead.
    const auto failure = stoppedOnTheWay(zohoAnswer(201, R"({"code":0})"), "POST", [&](std::stop_token stop) {
        ZohoClientTesting::request(*zoho, {"estimates", ZohoService::books, "{}"}, stop);
    });

    const auto error = caught<CRMRequestError>(failure);
    ASSERT_TRUE(error) << "a cancellation would hide that Zoho may have made the quote";
    EXPECT_TRUE(error->outcomeUncertain());
}

TEST_F(ZohoRequestTest, AWriteRefusedBeforeItsTurnIsRejected)
{
    client();
    readsAnswer({zohoAnswer(429, "")});
    EXPECT_TRUE(caught<ZohoRequestsLimited>(readFailure(itemsRead)));
    // The read's limit has paused the client, so the write is turned away before it is sent and
    // can be repeated later without risk of a duplicate.
    EXPECT_EQ(caught<CRMRequestError>(writeFailure({"estimates", ZohoService::books})),
              CRMRequestError::rejected(ZohoRequestsPaused::text));

    std::stop_source stopped;
    // Stopped before the call starts. The clock hasn't moved, so the pause is still on, yet the
    // cancellation is what gets reported. Compare the test above, where the stop comes after
    // sending and the outcome is uncertain.
    stopped.request_stop();
    const auto cancelled = failureOf(
        [&] { ZohoClientTesting::request(*zoho, {"estimates", ZohoService::books, "{}"}, stopped.get_token()); });
    EXPECT_EQ(caught<CRMRequestError>(cancelled), CRMRequestError::rejected("The request was cancelled."));
}

// Calls the static relayFailure directly, so the mapping can be checked without a server. The flag
// says whether the failed call was a write.
TEST(ZohoRelayFailureTest, ReadsPassEveryFailureOnAndWritesSayWhatHappened)
{
    const auto timedOut = std::make_exception_ptr(TransportError(TransportError::Code::timedOut));
    const auto cancelled = std::make_exception_ptr(TransportError(TransportError::Code::cancelled));
    const auto unreachable = std::make_exception_ptr(PlanwrightError::unavailable("Gone."));
    const auto uncertain = std::make_exception_ptr(PlanwrightError::declined("Maybe.", "uncertain", 504));
    const auto refused = std::make_exception_ptr(PlanwrightError::refused("", 403));
    const auto prepared = std::make_exception_ptr(TarnelError("The request could not be prepared for Zoho."));
    const auto streamed = std::make_exception_ptr(PlanwrightError::streamed(PlanwrightError::unavailable("Cut.")));

    for (const auto& error : {timedOut, cancelled, unreachable, prepared}) {
        // Equality of exception pointers means the very same exception object, so reads must hand
        // the failure on without wrapping or copying it.
        EXPECT_EQ(ZohoClient::relayFailure(error, false), error);
    }
    // A cancelled write is passed on unchanged at this level. It is turned into a rejected or
    // uncertain outcome elsewhere, as that depends on whether the request had gone out.
    EXPECT_EQ(ZohoClient::relayFailure(cancelled, true), cancelled);
    const auto outcome = [](const std::exception_ptr& error) {
        return caught<CRMRequestError>(ZohoClient::relayFailure(error, true));
    };
    // The transport's own sentence is put after the warning that the result was not confirmed.
    EXPECT_EQ(outcome(timedOut), CRMRequestError::uncertain("The Planwright did not confirm the result. Check Zoho "
                                                            "before trying again. The request timed out."));
    EXPECT_EQ(outcome(unreachable),
              CRMRequestError::uncertain("Gone. It may have reached Zoho: check Zoho before trying again."));
    // A streamed error is judged by the one it wraps, so it ends up like the unavailable server
    // above.
    EXPECT_EQ(outcome(streamed),
              CRMRequestError::uncertain("Cut. It may have reached Zoho: check Zoho before trying again."));
    // The server has already said that the outcome is open, so its sentence stands without the
    // added advice.
    EXPECT_EQ(outcome(uncertain), CRMRequestError::uncertain("Maybe."));
    EXPECT_EQ(outcome(refused), CRMRequestError::rejected("The Planwright refused the request."));
    // A failure in preparing the request comes before sending, so it is rejected and keeps its
    // text.
    EXPECT_EQ(outcome(prepared), CRMRequestError::rejected("The request could not be prepared for Zoho."));
}

}  // namespace
}  // namespace tarnel::testing
