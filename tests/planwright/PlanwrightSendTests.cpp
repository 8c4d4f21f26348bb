/*
 * Checks how the client's send builds an HTTP request from a method, path, scope and options, and
 * how it turns the outcome into JSON or a typed error. Tests script a local server, call send and
 * read the recorded requests back, so they see what went out as well as what was returned. A
 * Dispatch passed in the options reports whether a request may have taken effect, and it is
 * followed through renewal, refusal, loss and cancellation. Listed answers are used up in order,
 * while a single one serves repeated requests, so the number of calls matters.
 */
#include "support/PlanwrightClientFixture.h"

#include "core/common/TarnelError.h"
#include "core/planwright/AnswerStream.h"
#include "core/planwright/RequestTicket.h"
#include "core/planwright/TransportError.h"
#include "support/RawReplyServer.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <future>

namespace tarnel::testing {
namespace {

using Scope = PlanwrightClient::Scope;

constexpr const char* path = "/api/tarnel/records";
constexpr const char* unreachable = "The Planwright could not be reached. Check your connection and try again.";
constexpr const char* unreadableAnswer = "The Planwright returned an answer Tarnel could not read. Try again.";

class PlanwrightSend : public ClientTest {
protected:
    // The error `send` throws; a test failure when it returns.
    template <class Error = PlanwrightError>
    std::optional<Error> failure(Scope scope, const PlanwrightClient::SendOptions& options = {},
                                 const std::string& method = "GET")
    {
        // Catches the one type asked for; anything else thrown leaves the helper and fails the
        // test.
        try {
            client().send(method, path, scope, options);
        } catch (const Error& error) {
            return error;
        }
        ADD_FAILURE() << "send did not throw the expected error";
        return std::nullopt;
    }
};

TEST_F(PlanwrightSend, SendsTheBearerTokenQueryAndBody)
{
    server.on("POST", path, Answer::json(200, R"({"ok":true})"));
    PlanwrightConnection connection = signedIn();
    // The base URL now ends in slashes, yet the request must still arrive at exactly the path
    // counted below.
    connection.baseURL += "//";
    makeClient(connection);
    const Json body = {{"name", "Ada & Bo"}};
    PlanwrightClient::SendOptions options;
    options.query = {{"organizationId", "7"}, {"q", "a b&c"}};
    options.body = &body;
    // With both bodies set, the JSON one wins; the sent body is compared with it below.
    options.rawBody = "ignored";
    EXPECT_EQ(client().send("POST", path, Scope::records, options), parsedJson(R"({"ok":true})"));

    const auto requests = requestsTo(path);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].headers.value("Authorization"), "Bearer access-1");
    EXPECT_EQ(requests[0].headers.value("Accept"), "application/json");
    EXPECT_EQ(requests[0].headers.value("Content-Type"), "application/json");
    // A space becomes %20 and the ampersand inside the value %26, so it can't be taken for a
    // separator between items.
    EXPECT_EQ(requests[0].query, "organizationId=7&q=a%20b%26c");
    EXPECT_EQ(parsedJson(requests[0].body), body);
}

// A "+" left as it is reads as a space at many servers: every sub-delimiter is percent-encoded.
TEST_F(PlanwrightSend, QueryValuesKeepPlusAndTheOtherSubDelimiters)
{
    server.on("GET", path, Answer::json(200, "{}"));
    PlanwrightClient::SendOptions options;
    options.query = {{"email", "a+b@example.com"}, {"mix", "!$&'()*+,;="}};
    client().send("GET", path, Scope::records, options);

    const auto requests = requestsTo(path);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].query, "email=a%2Bb%40example.com&mix=%21%24%26%27%28%29%2A%2B%2C%3B%3D");
    EXPECT_EQ(requests[0].queryItems(),
              (std::vector<std::pair<std::string, std::string>>{{"email", "a+b@example.com"}, {"mix", "!$&'()*+,;="}}));
}

TEST_F(PlanwrightSend, RawBodyIsSentAsItIs)
{
    server.on("PUT", path, Answer::json(200, "{}"));
    PlanwrightClient::SendOptions options;
    // The space before the colon would vanish if the text were parsed and written again, so it
    // proves the bytes pass untouched.
    options.rawBody = R"({"theme" : "dark"})";
    client().send("PUT", path, Scope::appearance, options);
    const auto request = requestsTo(path).at(0);
    EXPECT_EQ(request.body, R"({"theme" : "dark"})");
    EXPECT_EQ(request.headers.value("Content-Type"), "application/json");
}

TEST_F(PlanwrightSend, NoQueryMeansNoQuestionMarkAndNoBodyMeansNoContentType)
{
    server.on("GET", path, Answer::json(200, "{}"));
    client().send("GET", path, Scope::records);
    const auto request = requestsTo(path).at(0);
    EXPECT_EQ(request.query, "");
    EXPECT_FALSE(request.headers.value("Content-Type"));
}

TEST_F(PlanwrightSend, FirstUnauthorisedAnswerRenewsOnceAndRepeats)
{
    server.on("POST", tokenPath, Answer::json(200, tokenBody("access-2", "refresh-2", everyGrant)));
    server.on("POST", path, {Answer::json(401, R"({"error":"expired"})"), Answer::json(200, R"({"id":"9"})")});
    const Json body = {{"a", 1}};
    PlanwrightClient::Dispatch dispatch;
    PlanwrightClient::SendOptions options;
    options.body = &body;
    options.dispatch = &dispatch;

    EXPECT_EQ(client().send("POST", path, Scope::records, options), parsedJson(R"({"id":"9"})"));
    EXPECT_EQ(requestsTo(tokenPath).size(), 1u);
    const auto sent = requestsTo(path);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].headers.value("Authorization"), "Bearer access-2");
    EXPECT_TRUE(dispatch.sent);
    ASSERT_TRUE(dispatch.answer());
    // The dispatch keeps the body of the 401, while send itself returned the second answer's.
    EXPECT_EQ(*dispatch.answer(), parsedJson(R"({"error":"expired"})"));
}

TEST_F(PlanwrightSend, AFailedRenewalAfterTheFirstUnauthorisedAnswerLeavesTheDispatchUnsent)
{
    server.on("POST", tokenPath, Answer::json(503, R"({"error":"busy"})"));
    server.on("POST", path, Answer::json(401, R"({"error":"expired"})"));
    const Json body = {{"a", 1}};
    PlanwrightClient::Dispatch dispatch;
    PlanwrightClient::SendOptions options;
    options.body = &body;
    options.dispatch = &dispatch;
    EXPECT_EQ(failure(Scope::records, options, "POST"),
              PlanwrightError::unavailable("The Planwright is busy. Try again in a few minutes."));
    // The server turned the only request away with a 401 and no repeat followed, so nothing can
    // have been saved and the dispatch reads as unsent.
    EXPECT_FALSE(dispatch.sent);
    EXPECT_EQ(requestsTo(path).size(), 1u);
}

TEST_F(PlanwrightSend, SecondUnauthorisedAnswerEndsTheSignIn)
{
    server.on("POST", tokenPath, Answer::json(200, tokenBody("access-2", "refresh-2", everyGrant)));
    // This one answer meets both the first request and the repeat, so the renewed token is refused
    // too.
    server.on("GET", path, Answer::json(401, "{}"));
    const auto error = failure(Scope::records);
    ASSERT_TRUE(error);
    EXPECT_EQ(*error, PlanwrightError::signedOut("The Brimmoral sign-in expired or was disconnected. Sign in again "
                                                 "in Settings → Brimmoral account."));
    EXPECT_EQ(requestsTo(path).size(), 2u);
    EXPECT_EQ(requestsTo(tokenPath).size(), 1u);
    ASSERT_FALSE(log.saves().empty());
    // An empty last save means the stored sign-in was removed.
    EXPECT_FALSE(log.saves().back());
}

TEST_F(PlanwrightSend, UnauthorisedAnswersThatKeepTheSignIn)
{
    // One request means the first 401 was final; two mean the token was renewed and the request
    // repeated before giving up.
    struct Row {
        const char* name;
        Scope scope;
        bool keepsSignIn;
        std::size_t requests;
        PlanwrightError expected;
    };
    const Row rows[] = {
        {"shopify orders", Scope::shopifyOrders, false, 1,
         PlanwrightError::declined(PlanwrightError::shopifyOrdersSignedOut, "signed_out", 401)},
        {"refunds", Scope::refunds, false, 1,
         PlanwrightError::declined(PlanwrightError::refundsSignedOut, "signed_out", 401)},
        {"salesperson list", Scope::records, true, 1,
         PlanwrightError::declined("The Planwright didn't accept this sign-in for the salesperson list.", "signed_out",
                                   401)},
        {"checkouts after the retry", Scope::checkouts, false, 2,
         PlanwrightError::declined(PlanwrightError::checkoutsSignedOut, "signed_out", 401)},
        {"addresses after the retry", Scope::address, false, 2,
         PlanwrightError::declined(PlanwrightError::noAddresses, "signed_out", 401)},
    };
    server.on("POST", tokenPath, Answer::json(200, tokenBody("access-2", "refresh-2", everyGrant)));
    server.on("GET", path, Answer::json(401, "{}"));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The server's record grows from row to row, so each row counts only its own requests.
        const std::size_t before = requestsTo(path).size();
        PlanwrightClient::SendOptions options;
        // The records scope otherwise renews, repeats and then signs out. With this flag set it
        // stops at the first 401 and leaves the sign-in in place.
        options.keepsSignIn = row.keepsSignIn;
        EXPECT_EQ(failure(row.scope, options), row.expected);
        EXPECT_EQ(requestsTo(path).size() - before, row.requests);
    }
    // Renewals save too, so there may be saves to look at; each must still hold a sign-in.
    for (const auto& save : log.saves()) EXPECT_TRUE(save) << "the sign-in was removed";
}

TEST_F(PlanwrightSend, LostAnswerOfANeverTwiceWriteIsNotRepeated)
{
    Answer lost = Answer::json(200, R"({"id":"1","status":"saved"})");
    // The server got the request, but the client loses the rest of its answer.
    lost.dropAfter = 5;
    server.on("POST", path, lost);
    const Json body = {{"total", 10}};
    PlanwrightClient::Dispatch dispatch;
    PlanwrightClient::SendOptions options;
    options.body = &body;
    options.dispatch = &dispatch;
    EXPECT_EQ(failure(Scope::records, options, "POST"), PlanwrightError::unavailable(unreachable));
    // The dispatch stays sent, which tells the caller that the record may exist. A repeat could
    // save it twice, hence the single request.
    EXPECT_TRUE(dispatch.sent);
    EXPECT_EQ(requestsTo(path).size(), 1u);
}

TEST_F(PlanwrightSend, ChecksBeforeSendingStopTheRequest)
{
    // A ready answer means a request that slipped past a check would succeed and show up as a
    // failure here.
    server.on("GET", path, Answer::json(200, "{}"));
    const auto replaced = PlanwrightError::refused(PlanwrightError::replaced, 0);
    PlanwrightClient::Dispatch dispatch;

    PlanwrightClient::SendOptions stale;
    stale.dispatch = &dispatch;
    stale.stillCurrent = [] { return false; };
    EXPECT_EQ(failure(Scope::records, stale), replaced);

    PlanwrightClient::SendOptions retired;
    retired.dispatch = &dispatch;
    retired.lease = std::make_shared<PlanwrightClient::Lease>();
    retired.lease->retire();
    EXPECT_EQ(failure(Scope::square, retired), replaced);

    PlanwrightClient::SendOptions closed;
    closed.dispatch = &dispatch;
    closed.ticket = std::make_shared<RequestTicket>();
    closed.ticket->invalidate();
    EXPECT_EQ(failure(Scope::shopifyOrders, closed), replaced);

    PlanwrightConnection noPayments = signedIn();
    noPayments.payments = false;
    client().setConnection(noPayments);
    EXPECT_EQ(
        failure(Scope::records, {}),
        PlanwrightError::signedOut(
            "This Brimmoral sign-in doesn't allow payment links. Sign in again in Settings → Brimmoral account."));

    EXPECT_FALSE(dispatch.sent);
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(PlanwrightSend, UnwritableBodyIsRefusedBeforeSending)
{
    // Four bodies with no valid JSON text: a binary value, a UTF-8 sequence cut after its lead
    // byte in a value and then in a key, and a number that is NaN.
    const Json bodies[] = {
        {{"picture", Json::binary({1, 2, 3})}},
        {{"name", "Caf\xC3"}},
        {{"Caf\xC3", "name"}},
        {{"amount", std::nan("")}},
    };
    for (const auto& body : bodies) {
        PlanwrightClient::SendOptions options;
        options.body = &body;
        const auto error = failure<TarnelError>(Scope::records, options, "POST");
        ASSERT_TRUE(error);
        EXPECT_STREQ(error->what(), "The request could not be prepared for the Planwright.");
    }
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(PlanwrightSend, ExactNumbersReachTheBodyAsWritten)
{
    server.on("POST", path, Answer::json(200, "{}"));
    // The amount has 19 significant digits, more than a double holds, and the count has 23, beyond
    // a 64-bit integer. Reading either into a plain number would change it.
    const Json body = parsedJson(R"({"amount":1234567.123456789012,"count":12345678901234567890123,"rate":12.50})");
    PlanwrightClient::SendOptions options;
    options.body = &body;
    client().send("POST", path, Scope::records, options);

    const auto requests = requestsTo(path);
    ASSERT_EQ(requests.size(), 1u);
    // Only the trailing zero of 12.50 is dropped; the value is the same.
    EXPECT_EQ(requests[0].body, R"({"amount":1234567.123456789012,"count":12345678901234567890123,"rate":12.5})");
}

TEST_F(PlanwrightSend, SuccessfulAnswersWithoutAnObjectAreUnreadable)
{
    // Nested too deep to copy safely, as the platform's reader refuses it too.
    const std::string tooDeep = "{\"a\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
    // All five have a success status, yet none yields an object: no body, an array, a 204, a PDF
    // that wasn't asked for and the deep nesting. The loop makes one call per answer.
    server.on("GET", path,
              {Answer::json(200, ""), Answer::json(200, "[1]"), Answer::json(204, ""),
               Answer::text(200, "%PDF-1.7", "application/pdf"), Answer::json(200, tooDeep)});
    for (int i = 0; i < 5; ++i) EXPECT_EQ(failure(Scope::records), PlanwrightError::unavailable(unreadableAnswer));
}

TEST_F(PlanwrightSend, AcceptedPDFComesBackAsBytesAndStatus)
{
    // The length is given because the text has a zero byte in it: 4 + 1 + 5 = 10. Without it the
    // string would end at %PDF. The content type has capitals and a parameter and must still be
    // known as PDF.
    server.on("GET", path, Answer::text(200, std::string("%PDF\0bytes", 10), "Application/PDF; version=1.7"));
    PlanwrightClient::SendOptions options;
    options.pdf = true;
    const Json result = client().send("GET", path, Scope::zoho, options);
    ASSERT_EQ(result.size(), 2u);
    const auto& bytes = result.at(PlanwrightClient::relayedPDFKey).get_binary();
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), std::string("%PDF\0bytes", 10));
    EXPECT_EQ(result.at(PlanwrightClient::relayedStatusKey), 200);
}

TEST_F(PlanwrightSend, TransportFailuresAndCancellation)
{
    PlanwrightConnection closed = signedIn();
    closed.baseURL = LoopbackServer::closedPortURL();
    makeClient(closed);
    EXPECT_EQ(failure(Scope::records), PlanwrightError::unavailable(unreachable));

    makeClient(signedIn());
    auto hold = std::make_shared<Gate>();
    Answer slow = Answer::json(200, "{}");
    slow.holdUntil = hold;
    server.on("GET", path, slow);
    std::stop_source stop;
    PlanwrightClient::Dispatch dispatch;
    PlanwrightClient::SendOptions options;
    options.dispatch = &dispatch;
    // The call blocks while the answer is held, so it runs on another thread and this one is free
    // to stop it.
    auto waiting =
        std::async(std::launch::async, [&] { client().send("GET", path, Scope::records, options, stop.get_token()); });
    // Waits until the server holds the request. Stopping earlier could end the call before it was
    // sent, and the dispatch check at the end would fail.
    ASSERT_TRUE(hold->waitUntilReached());
    stop.request_stop();
    try {
        waiting.get();
        FAIL() << "not cancelled";
    } catch (const TransportError& error) {
        // A cancelled call ends as a TransportError, not as the PlanwrightError of an unreachable
        // server.
        EXPECT_TRUE(error.isCancellation());
    }
    EXPECT_TRUE(dispatch.sent);
}

TEST_F(PlanwrightSend, AnAnswerThatIsNotHTTP)
{
    // The reply has no status line, so there is no status to judge. The connection worked, which
    // is why the wording differs from that of an unreachable server.
    RawReplyServer raw("hello there\r\n\r\n");
    PlanwrightConnection elsewhere = signedIn();
    elsewhere.baseURL = raw.baseURL();
    makeClient(elsewhere, true);
    EXPECT_EQ(failure(Scope::records), PlanwrightError::unavailable("The Planwright did not answer. Try again."));
    PlanwrightClient::SendOptions ticketed;
    ticketed.ticket = std::make_shared<RequestTicket>();
    EXPECT_EQ(failure(Scope::shopifyOrders, ticketed),
              PlanwrightError::unavailable("The Planwright did not answer. Try again."));
    // The streaming carrier fails on it as on any broken stream, before anything started.
    PlanwrightClient::SendOptions streamed;
    streamed.stream = std::make_shared<AnswerStream>([](const std::string&) {});
    EXPECT_EQ(failure(Scope::assistant, streamed, "POST"), PlanwrightError::unavailable(unreachable));
    try {
        client().screenLink("GET", {}, nullptr);
        ADD_FAILURE() << "the screen link returned";
    } catch (const PlanwrightError& error) {
        EXPECT_EQ(error, PlanwrightError::unavailable("The Planwright did not answer. Tarnel keeps trying."));
    }
}

TEST_F(PlanwrightSend, TimeOutIsSixtySecondsUnlessGiven)
{
    server.on("GET", path, Answer::json(200, "{}"));
    client().send("GET", path, Scope::records);
    PlanwrightClient::SendOptions options;
    options.timeout = std::chrono::seconds(15);
    client().send("GET", path, Scope::records, options);
    // The time-out isn't part of what the server sees, so it is read from the transport, which
    // notes what the client asked for.
    const auto requests = transport->requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].timeout, std::chrono::seconds(60));
    EXPECT_EQ(requests[1].timeout, std::chrono::seconds(15));
}

TEST_F(PlanwrightSend, TicketedRequestIsAnsweredOrCancelledWithItsTicket)
{
    auto hold = std::make_shared<Gate>();
    Answer slow = Answer::json(200, R"({"orders":[]})");
    slow.holdUntil = hold;
    // The first answer comes at once; the second is held, so the ticket can be invalidated with
    // the request under way.
    server.on("GET", path, {Answer::json(200, R"({"orders":[1]})"), slow});
    PlanwrightClient::SendOptions options;
    // One ticket serves both calls, so an answered request doesn't use it up.
    options.ticket = std::make_shared<RequestTicket>();
    EXPECT_EQ(client().send("GET", path, Scope::shopifyOrders, options), parsedJson(R"({"orders":[1]})"));

    auto waiting = std::async(std::launch::async, [&] { client().send("GET", path, Scope::shopifyOrders, options); });
    ASSERT_TRUE(hold->waitUntilReached());
    // With the request already out, invalidating cancels it. A ticket invalidated before the call
    // gives the replaced error instead, as checked above.
    options.ticket->invalidate();
    try {
        waiting.get();
        FAIL() << "not cancelled";
    } catch (const TransportError& error) {
        EXPECT_TRUE(error.isCancellation());
    }
}

TEST_F(PlanwrightSend, RedirectIsARefusalNotFollowed)
{
    // The target is on the same server, so a followed redirect would be among its requests.
    server.on("GET", path, Answer::redirect(302, server.url("/elsewhere")));
    EXPECT_EQ(failure(Scope::records), PlanwrightError::declined("The Planwright refused the request.", "", 302));
    EXPECT_TRUE(requestsTo("/elsewhere").empty());
}

}  // namespace
}  // namespace tarnel::testing
