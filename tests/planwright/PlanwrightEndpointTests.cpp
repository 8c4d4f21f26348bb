/*
 * Drives the Planwright endpoints through a real client against a scripted server, checking both
 * what is sent and which result or error comes back. A test sets answers for a method and path,
 * makes its calls, then compares the outcome with the requests the server recorded. Where a path
 * has a list of answers, they are used in order, one per request, so the calls in a test must keep
 * the order of that list. Input the client refuses itself shows up as a TarnelError and leaves the
 * request count unchanged. Tests that need streaming or another sign-in state call makeClient
 * before the calls concerned.
 */
#include "support/PlanwrightClientFixture.h"

#include "core/common/TarnelError.h"
#include "core/planwright/PlanwrightAccountEndpoints.h"
#include "core/planwright/PlanwrightAddressEndpoints.h"
#include "core/planwright/PlanwrightAssistantEndpoint.h"
#include "core/planwright/PlanwrightDesignEndpoints.h"

#include <nlohmann/json.hpp>

namespace tarnel::testing {
namespace {


// Turns thrown errors into values, so a single EXPECT_EQ can compare the case, message, code and
// status of a PlanwrightError at once.
class PlanwrightEndpoints : public ClientTest {
protected:
    // Builds a new request on each call, so a test may change its own, as the streaming test does
    // when it adds an image. AssistantAnswerWhole spells out the JSON these values become; change
    // the two together.
    PlanwrightAssistantRequest assistantRequest() const
    {
        PlanwrightAssistantRequest request;
        request.task = "list";
        request.instructions = "Read the lines.";
        request.catalog = "B12 base";
        request.messages = {{"user", "two B12"}};
        request.schema = std::make_shared<const Json>(parsedJson(R"({"type":"object"})"));
        return request;
    }

    // The error of `call`; a test failure when it returns.
    PlanwrightError failure(const std::function<void()>& call)
    {
        // Only PlanwrightError is caught here. Any other exception leaves the helper and ends the
        // test body as a failure.
        try {
            call();
        } catch (const PlanwrightError& error) {
            return error;
        }
        // ADD_FAILURE records the failure but doesn't leave the function, so some value must still
        // be returned. The unsupported() error is just that filler, and the comparison in the
        // caller will usually fail as well.
        ADD_FAILURE() << "no PlanwrightError";
        return PlanwrightError::unsupported();
    }

    // Gives only the message of the TarnelError, so tests tell one refusal from another by its
    // exact text. A call that throws nothing records a failure and gives an empty string.
    std::string tarnelFailure(const std::function<void()>& call)
    {
        try {
            call();
        } catch (const TarnelError& error) {
            return error.what();
        }
        ADD_FAILURE() << "no TarnelError";
        return {};
    }
};

TEST_F(PlanwrightEndpoints, AccountIsReadFromItsEndpoint)
{
    server.on("GET", "/api/tarnel/account",
              Answer::json(200, R"({"email":"ada@b.example","configured":true,"assistant":"Helper"})"));
    const auto account = PlanwrightAccountEndpoints::account(client());
    EXPECT_EQ(account.email, "ada@b.example");
    EXPECT_TRUE(account.configured);
    EXPECT_EQ(PlanwrightAccount::assistantName(account), "Helper");
}

// The limit of twenty is applied before unreadable entries are dropped. Of d0 to d21, the limit
// removes d20 and d21, then d1 is dropped, which leaves 19 entries ending in d19. The other order
// would give 20 entries ending in d20.
TEST_F(PlanwrightEndpoints, DesignsKeepReadableOnesOfTheFirstTwenty)
{
    std::string list;
    for (int i = 0; i < 22; ++i) {
        if (!list.empty()) list += ",";
        // The entry d1 differs from the others only in its host: a design whose link leads away
        // from the server's own address isn't kept.
        const std::string host = i == 1 ? "https://elsewhere.example" : server.baseURL();
        list +=
            R"({"id":"d)" + std::to_string(i) + R"(","name":"Design","url":")" + host + R"(/d","match":"customer"})";
    }
    server.on("GET", "/api/tarnel/designs", Answer::json(200, R"({"designs":[)" + list + "]}"));
    const auto designs = PlanwrightDesignEndpoints::designs(client(), "123", std::string("REF 1"), std::nullopt, "456");
    EXPECT_EQ(designs.size(), 19u);
    EXPECT_EQ(designs.back().id, "d19");
    const auto request = requestsTo("/api/tarnel/designs").at(0);
    // The comparison covers the order of the items as well as their values. The argument passed as
    // nullopt leaves no item behind, not even an empty one, and the space in "REF 1" survives the
    // trip through the URL.
    EXPECT_EQ(request.queryItems(), (std::vector<std::pair<std::string, std::string>>{
                                        {"estimate", "123"}, {"organization", "456"}, {"reference", "REF 1"}}));
}

TEST_F(PlanwrightEndpoints, DesignsRefuseBadIdentifiersAndUnreadableLists)
{
    EXPECT_EQ(tarnelFailure([&] { PlanwrightDesignEndpoints::designs(client(), "12a", std::nullopt, std::nullopt, "456"); }),
              "Invalid Books quote or organization ID.");
    // This time the second ID is at fault. It is all digits but 31 long, so the length is checked
    // too.
    EXPECT_EQ(tarnelFailure([&] { PlanwrightDesignEndpoints::designs(client(), "1", std::nullopt, std::nullopt, std::string(31, '1')); }),
              "Invalid Books quote or organization ID.");
    // Checked before any answer is set, so it covers both refusals above: neither reached the
    // server.
    EXPECT_TRUE(server.requests().empty());

    // A list whose entries are all unreadable is an error rather than an empty result, and so is
    // an answer without a "designs" field. One answer serves each of the two calls below.
    server.on("GET", "/api/tarnel/designs", {Answer::json(200, R"({"designs":[{}, 1]})"), Answer::json(200, "{}")});
    const auto unreadable =
        PlanwrightError::unavailable("The Planwright returned designs Tarnel could not read. Try again.");
    EXPECT_EQ(failure([&] { PlanwrightDesignEndpoints::designs(client(), "1", std::nullopt, std::nullopt, "2"); }), unreadable);
    EXPECT_EQ(failure([&] { PlanwrightDesignEndpoints::designs(client(), "1", std::nullopt, std::nullopt, "2"); }), unreadable);
}

TEST_F(PlanwrightEndpoints, ShippingSendsTheCleanedDestination)
{
    // The first answer is complete, and its figures agree: 3 miles at 2 dollars make 6. The second
    // has only a currency, and not the one expected.
    server.on("POST", "/api/tarnel/shipping",
              {Answer::json(200, R"({"currency":"USD","origin":"Yard","destination":"1 Main St, Town","miles":3,
                                     "dollarsPerMile":2,"amount":6})"),
               Answer::json(200, R"({"currency":"EUR"})")});
    // The double space shrinks to one and the line break becomes a comma and a space, so the
    // server gets one clean line, "1 Main St, Town".
    const auto estimate = PlanwrightAddressEndpoints::shipping(client(), "1  Main St\nTown");
    EXPECT_EQ(estimate.amount, Decimal(6));
    EXPECT_EQ(parsedJson(requestsTo("/api/tarnel/shipping").at(0).body),
              parsedJson(R"({"destination":"1 Main St, Town"})"));
    EXPECT_EQ(failure([&] { PlanwrightAddressEndpoints::shipping(client(), "1 Main St"); }),
              PlanwrightError::unavailable("The Planwright returned shipping Tarnel could not read. Try again, or "
                                           "enter the shipping charge by hand."));
    // With its spaces " a " has three characters, which would pass. It is refused because the
    // length is taken after trimming, when one is left.
    EXPECT_EQ(tarnelFailure([&] { PlanwrightAddressEndpoints::shipping(client(), " a "); }), "Enter a delivery address of 3 to 300 characters.");
    EXPECT_EQ(requestsTo("/api/tarnel/shipping").size(), 2u);
}

// Here unreadable entries are dropped before the limit is applied, the reverse of the order for
// designs. The bad entry comes first and seven good ones follow. Five are kept, starting with
// place-000000; applying the limit first would leave only four.
TEST_F(PlanwrightEndpoints, AddressSuggestionsDropUnreadableAndKeepFive)
{
    std::string list = R"({"placeId":"bad.id","main":"x"})";
    for (int i = 0; i < 7; ++i) list += R"(,{"placeId":"place-00000)" + std::to_string(i) + R"(","main":"Street"})";
    server.on("POST", "/api/tarnel/address",
              {Answer::json(200, R"({"suggestions":[)" + list + "]}"), Answer::json(200, R"({"suggestions":"none"})")});
    const std::string session = AddressSuggestion::newSession();
    const auto suggestions = PlanwrightAddressEndpoints::addressSuggestions(client(), "  12   Main ", session);
    ASSERT_EQ(suggestions.size(), 5u);
    EXPECT_EQ(suggestions[0].placeID, "place-000000");
    EXPECT_EQ(parsedJson(requestsTo("/api/tarnel/address").at(0).body),
              (Json{{"input", "12 Main"}, {"session", session}}));
    // One bad entry is dropped quietly, but "suggestions" that aren't a list make the whole answer
    // unreadable.
    EXPECT_EQ(failure([&] { PlanwrightAddressEndpoints::addressSuggestions(client(), "12 Main", session); }),
              PlanwrightError::unavailable(
                  "The Planwright returned address suggestions Tarnel could not read. Type the address."));

    EXPECT_EQ(tarnelFailure([&] { PlanwrightAddressEndpoints::addressSuggestions(client(), "12", session); }),
              "Type 3 to 200 characters of the address.");
    // The session is checked for its form before use. The value from newSession() passes above,
    // while "short" doesn't.
    EXPECT_EQ(tarnelFailure([&] { PlanwrightAddressEndpoints::addressSuggestions(client(), "12 Main", "short"); }),
              "Addresses can't be suggested for this field.");
    EXPECT_EQ(tarnelFailure([&] { PlanwrightAddressEndpoints::address(client(), "not a place", session); }),
              "That isn't a place from the suggestions.");
    // Still only the two requests from the answered calls: a short input, a bad session and a bad
    // place ID are all refused before sending.
    EXPECT_EQ(requestsTo("/api/tarnel/address").size(), 2u);
}

TEST_F(PlanwrightEndpoints, AssistantAnswerWhole)
{
    // One answer for each call below, in order: a finished text, one cut off at the length limit,
    // a refusal and a blank text. All have status 200, so the status alone doesn't tell success
    // from failure.
    server.on("POST", assistantPath,
              {Answer::json(200, R"({"text":"  the answer\n","stopReason":"end_turn"})"),
               Answer::json(200, R"({"text":"partial","stopReason":"max_tokens"})"),
               Answer::json(200, R"({"text":"no","stopReason":"refusal"})"), Answer::json(200, R"({"text":" \n "})")});
    // The text is handed on untouched, with its leading spaces and line break. Whitespace matters
    // only for deciding whether there is an answer at all, as the last call shows.
    EXPECT_EQ(PlanwrightAssistantEndpoint::assistant(client(), assistantRequest()), "  the answer\n");
    const Json sent = parsedJson(requestsTo(assistantPath).at(0).body);
    // The whole body is compared, so this also proves that no "image" or "stream" key is sent when
    // neither is wanted.
    EXPECT_EQ(sent, parsedJson(R"({"task":"list","instructions":"Read the lines.","catalog":"B12 base",
        "messages":[{"role":"user","content":"two B12"}],"schema":{"type":"object"}})"));

    // The stop reason becomes the error's code, and the text "partial" is given up rather than
    // returned as if it were complete.
    EXPECT_EQ(failure([&] { PlanwrightAssistantEndpoint::assistant(client(), assistantRequest()); }),
              PlanwrightError::declined("The answer was too long. Try asking for less at once.", "max_tokens", 200));
    EXPECT_EQ(
        failure([&] { PlanwrightAssistantEndpoint::assistant(client(), assistantRequest()); }),
        PlanwrightError::declined("Brimmoral's AI declined that request. Try saying it another way.", "refusal", 200));
    EXPECT_EQ(failure([&] { PlanwrightAssistantEndpoint::assistant(client(), assistantRequest()); }),
              PlanwrightError::unavailable("Brimmoral's AI didn't answer. Try again."));
}

TEST_F(PlanwrightEndpoints, AssistantAsksForAStreamOnlyWithACallbackAndAStreamingCarrier)
{
    // The text arrives as a JSON number, which is accepted and written out from its value: 12.50
    // becomes "12.5". The single answer serves both calls.
    server.on("POST", assistantPath, Answer::json(200, R"({"text":12.50})"));
    bool called = false;
    const auto onText = [&](const std::string&) { called = true; };
    // A callback without a streaming carrier, and a streaming carrier without a callback.
    EXPECT_EQ(PlanwrightAssistantEndpoint::assistant(client(), assistantRequest(), onText), "12.5");
    // This replaces the client but not the server, so the answer set above still applies.
    makeClient(signedIn(), true);
    EXPECT_EQ(PlanwrightAssistantEndpoint::assistant(client(), assistantRequest()), "12.5");
    for (const auto& request : requestsTo(assistantPath)) EXPECT_FALSE(parsedJson(request.body).contains("stream"));
    EXPECT_FALSE(called);
}

TEST_F(PlanwrightEndpoints, APlaceNeedsEveryAddressFieldAsText)
{
    const std::string session = AddressSuggestion::newSession();
    const std::string place = "place-0000001";
    // Shared by the three answers. Its "street2" is empty but present, and that is enough: a field
    // has to be there as text, not to have content.
    const std::string fields = R"("address":" 1 Main St ","street2":"","city":"Town","state":"ST","zip":"12345")";
    // The first answer is complete, the second lacks "country", and the third names "street2"
    // twice, where the later null takes the place of the empty text.
    server.on("POST", "/api/tarnel/address",
              {Answer::json(200, R"({"address":{"attention":"Ada",)" + fields + R"(,"country":"US"}})"),
               Answer::json(200, R"({"address":{)" + fields + "}}"),
               Answer::json(200, R"({"address":{)" + fields + R"(,"country":"US","street2":null}})")});
    const auto address = PlanwrightAddressEndpoints::address(client(), place, session);
    // The address loses its outer spaces, and the "Ada" from the answer's "attention" appears
    // nowhere in the result.
    EXPECT_EQ(address, (CustomerAddressFields{"", "1 Main St", "", "Town", "ST", "12345", "US"}));
    EXPECT_EQ(parsedJson(requestsTo("/api/tarnel/address").at(0).body),
              (Json{{"placeId", place}, {"session", session}}));
    const auto unreadable =
        PlanwrightError::unavailable("The Planwright returned an address Tarnel could not read. Type the address.");
    EXPECT_EQ(failure([&] { PlanwrightAddressEndpoints::address(client(), place, session); }), unreadable);
    EXPECT_EQ(failure([&] { PlanwrightAddressEndpoints::address(client(), place, session); }), unreadable);
    // The place ID is good here and the session is bad, yet the message is the one for a bad
    // place. Only addressSuggestions words the two differently.
    EXPECT_EQ(tarnelFailure([&] { PlanwrightAddressEndpoints::address(client(), place, "bad.token"); }),
              "That isn't a place from the suggestions.");
}

TEST_F(PlanwrightEndpoints, AssistantStreamsTextChunks)
{
    makeClient(signedIn(), true);
    // The "done" event repeats the whole text. It supplies the return value but isn't passed to
    // the callback, so the chunks are just "Hel" and "lo"; passing it on would show the text
    // twice.
    server.on("POST", assistantPath,
              Answer::events({{"event: delta\ndata: {\"text\":\"Hel\"}\n\n", nullptr},
                              {"event: delta\ndata: {\"text\":\"lo\"}\n\n", nullptr},
                              {"event: done\ndata: {\"text\":\"Hello\",\"stopReason\":\"end_turn\"}\n\n", nullptr}}));
    std::vector<std::string> chunks;
    PlanwrightAssistantRequest request = assistantRequest();
    request.image = AssistImage{"image/png", "iVBOR"};
    EXPECT_EQ(PlanwrightAssistantEndpoint::assistant(client(), request, [&](const std::string& chunk) { chunks.push_back(chunk); }), "Hello");
    EXPECT_EQ(chunks, (std::vector<std::string>{"Hel", "lo"}));
    const Json sent = parsedJson(requestsTo(assistantPath).at(0).body);
    EXPECT_EQ(sent.at("stream"), true);
    EXPECT_EQ(sent.at("image"), parsedJson(R"({"mediaType":"image/png","data":"iVBOR"})"));
}

TEST_F(PlanwrightEndpoints, StreamFailuresAfterTheStart)
{
    makeClient(signedIn(), true);
    const auto ignore = [](const std::string&) {};
    // Four streams, one for each call below: an error event, an end without "done", a delta whose
    // text is a number, and a "done" that reports a refusal.
    server.on("POST", assistantPath,
              {Answer::events({{"event: error\ndata: {\"code\":\"busy\",\"error\":\"Busy now\"}\n\n", nullptr}}),
               Answer::events({{"event: delta\ndata: {\"text\":\"Hel\"}\n\n", nullptr}}),
               Answer::events({{"event: delta\ndata: {\"text\":7}\n\n", nullptr}}),
               Answer::events({{"event: done\ndata: {\"stopReason\":\"refusal\"}\n\n", nullptr}})});
    // The event carries a code but no status, and the error comes out with 503, the same as a busy
    // answer outside a stream. The streamed mark is what tells the two apart, and the list
    // assistant relies on it to decide about a retry.
    EXPECT_EQ(failure([&] { PlanwrightAssistantEndpoint::assistant(client(), assistantRequest(), ignore); }),
              PlanwrightError::declined("Busy now", "busy", 503).afterStreamStarted());
    EXPECT_EQ(failure([&] { PlanwrightAssistantEndpoint::assistant(client(), assistantRequest(), ignore); }),
              PlanwrightError::unavailable(PlanwrightError::brokeOff).afterStreamStarted());
    // No afterStreamStarted() is needed in the expected value, because unreadableStream() is
    // already marked as streamed.
    EXPECT_EQ(failure([&] { PlanwrightAssistantEndpoint::assistant(client(), assistantRequest(), ignore); }), PlanwrightError::unreadableStream());
    const auto refused = failure([&] { PlanwrightAssistantEndpoint::assistant(client(), assistantRequest(), ignore); });
    EXPECT_TRUE(refused.streamed());
    EXPECT_EQ(refused.code(), "refusal");
}

TEST_F(PlanwrightEndpoints, StreamCutOffAfterTheStartBrokeOff)
{
    makeClient(signedIn(), true);
    Answer cut = Answer::events({{"event: delta\ndata: {\"text\":\"Hel\"}\n\n", nullptr}});
    // The connection drops after the one chunk. The caller gets the same error as for a stream
    // that ends in good order without "done".
    cut.dropAfterChunks = true;
    server.on("POST", assistantPath, cut);
    std::vector<std::string> chunks;
    EXPECT_EQ(failure([&] {
                  PlanwrightAssistantEndpoint::assistant(client(), assistantRequest(), [&](const std::string& chunk) { chunks.push_back(chunk); });
              }),
              PlanwrightError::unavailable(PlanwrightError::brokeOff).afterStreamStarted());
    // Text received before the cut has already reached the callback, so a caller may be holding
    // part of an answer when the error arrives.
    EXPECT_EQ(chunks, std::vector<std::string>{"Hel"});
}

TEST_F(PlanwrightEndpoints, StreamThatNeverStartsIsReadAsAWholeAnswer)
{
    makeClient(signedIn(), true);
    // A plain JSON answer instead of events, although a stream was asked for. The error keeps the
    // server's own text, code and status, and isn't marked as streamed, since no text has been
    // shown.
    server.on("POST", assistantPath, Answer::json(429, R"({"error":"Too many","code":"rate_limited"})"));
    const auto error = failure([&] { PlanwrightAssistantEndpoint::assistant(client(), assistantRequest(), [](const std::string&) {}); });
    EXPECT_EQ(error, PlanwrightError::declined("Too many", "rate_limited", 429));
}

TEST_F(PlanwrightEndpoints, ScreenLinkSettlesOnlyTheSignIn)
{
    server.on("POST", "/api/oauth/token", Answer::json(200, tokenBody("access-2", "refresh-2", everyGrant)));
    // Two answers with status 403 that differ in the WWW-Authenticate header. Only the one naming
    // insufficient_scope concerns the sign-in; the other is the screen link's own business and
    // goes back to the caller.
    Answer withoutScope = Answer::json(403, R"({"code":"tarnel_moved"})");
    withoutScope.headers.set("WWW-Authenticate", "Bearer");
    Answer scope = Answer::json(403, R"({"error":"  "})");
    scope.headers.set("WWW-Authenticate", "Bearer error=\"insufficient_scope\"");
    // Six answers for five calls: the first call uses two, since its 401 leads to a renewal and a
    // second try.
    server.on("GET", "/api/tarnel/screen-link",
              {Answer::json(401, "{}"), Answer::json(200, R"({"command":"look"})"), withoutScope,
               Answer::text(500, "oops"), scope, Answer::json(401, "{}")});

    auto answer = client().screenLink("GET", {{"wait", "25"}, {"fresh", std::nullopt}}, nullptr);
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.json->at("command"), "look");
    EXPECT_EQ(requestsTo("/api/tarnel/screen-link").at(1).headers.value("Authorization"), "Bearer access-2");
    // A parameter with a value is written as "wait=25", while one set to nullopt becomes the bare
    // key "fresh".
    EXPECT_EQ(requestsTo("/api/tarnel/screen-link").at(1).query, "wait=25&fresh");

    answer = client().screenLink("GET", {}, nullptr);
    EXPECT_EQ(answer.status, 403);
    EXPECT_EQ(answer.json->at("code"), "tarnel_moved");
    answer = client().screenLink("GET", {}, nullptr);
    EXPECT_EQ(answer.status, 500);
    // A body that isn't JSON leaves the json member empty instead of raising an error, so callers
    // must test it before use.
    EXPECT_FALSE(answer.json);
    // The blank "error" text in this answer isn't shown; the fixed message takes its place.
    EXPECT_EQ(failure([&] { client().screenLink("GET", {}, nullptr); }),
              PlanwrightError::declined(PlanwrightError::noChatGPT, "insufficient_scope", 403));
    EXPECT_EQ(failure([&] { client().screenLink("GET", {}, nullptr); }),
              PlanwrightError::signedOut("The Brimmoral sign-in expired or was disconnected, so ChatGPT control "
                                         "stopped. Sign in again in Settings → Brimmoral account."));
    // The last save is an empty one, so an ended sign-in doesn't stay stored.
    EXPECT_FALSE(log.saves().back());
}

TEST_F(PlanwrightEndpoints, ScreenLinkBodyWithoutJSONFormIsNotSent)
{
    server.on("POST", "/api/oauth/token", Answer::json(200, tokenBody("access-2", "refresh-2", everyGrant)));
    makeClient(signedIn(10));
    // JSON has no type for raw bytes, though the library can hold them in memory.
    const Json body = {{"shot", Json::binary({1})}};
    EXPECT_EQ(tarnelFailure([&] { client().screenLink("POST", {}, &body); }),
              "The request could not be prepared for the Planwright.");
    // The connection was renewed all the same, so a body that can't be written doesn't prevent the
    // renewal. Nothing reaches the screen link itself.
    EXPECT_EQ(requestsTo("/api/oauth/token").size(), 1u);
    EXPECT_TRUE(requestsTo("/api/tarnel/screen-link").empty());
}

TEST_F(PlanwrightEndpoints, LeadloomTokenNeedsTheGrantBeforeAndAfterRenewal)
{
    // The renewal succeeds but grants only "payments". The connection passes the check before
    // renewal and fails the one after it, so checking just once at the start would miss the lost
    // grant.
    server.on("POST", "/api/oauth/token", Answer::json(200, tokenBody("access-2", "refresh-2", "payments")));
    makeClient(signedIn(30));
    EXPECT_EQ(failure([&] { client().leadloomSubjectToken(); }),
              PlanwrightError::declined(PlanwrightError::noLeadloomCapture, "insufficient_scope", 403));
    // The renewed tokens are kept even though the call itself failed.
    EXPECT_EQ(client().connection().accessToken, "access-2");

    PlanwrightConnection noGrant = signedIn();
    // With both grants switched off, each call is refused from the connection alone. The errors
    // equal those for a refusal by the server, so callers handle one form, and the request count
    // stays as it was.
    noGrant.leadloomCapture = false;
    noGrant.assistant = false;
    client().setConnection(noGrant);
    const std::size_t before = server.requests().size();
    EXPECT_EQ(failure([&] { client().leadloomSubjectToken(); }),
              PlanwrightError::declined(PlanwrightError::noLeadloomCapture, "insufficient_scope", 403));
    EXPECT_EQ(failure([&] { client().screenLink("GET", {}, nullptr); }),
              PlanwrightError::declined(PlanwrightError::noChatGPT, "insufficient_scope", 403));
    EXPECT_EQ(server.requests().size(), before);
}

}  // namespace
}  // namespace tarnel::testing
