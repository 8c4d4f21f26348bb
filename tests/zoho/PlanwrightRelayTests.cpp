// The relay endpoint of the Planwright client, against the loopback server playing the relay.
#include "core/common/TarnelError.h"
#include "core/planwright/PlanwrightError.h"
#include "core/zoho/PlanwrightRelay.h"
#include "zoho/ZohoRelayFixture.h"

#include <nlohmann/json.hpp>


namespace tarnel::testing {
namespace {

using PlanwrightRelayTest = ZohoRelayTest;

// Sends requests through PlanwrightRelay::zoho to the fixture's server and checks both what
// arrived there and what the caller gets back. A test first sets the answer for reads or writes,
// then makes the call, then looks at the relayed requests. Reads travel as a GET with everything
// in the query, writes as a POST with a JSON body. The failure tests rest on one distinction: a
// read can simply be repeated, while a write that has gone out may have taken effect and must be
// reported as uncertain.
ZohoRelayRequest booksRead(ZohoQuery query, std::optional<std::string> organizationID = "20071234")
{
    return {ZohoRelayService::books, "GET", "contacts", std::move(organizationID), std::move(query), std::nullopt};
}

// The body is optional raw text and not a JSON value, so tests can pass none at all, broken text,
// or digits that must not be rounded.
ZohoRelayRequest crmWrite(std::optional<std::string> body, ZohoQuery query = {})
{
    return {ZohoRelayService::crm, "POST", "Leads", "20071234", std::move(query), std::move(body)};
}

using QueryItems = std::vector<std::pair<std::string, std::string>>;

TEST_F(PlanwrightRelayTest, AReadCarriesTheRequestInTheQueryInOrder)
{
    // The answer has to be in place before the call, because the call returns with the response
    // already read.
    readsAnswer({zohoAnswer(200, R"({"code":0,"contacts":[]})")});
    const auto response =
        PlanwrightRelay::zoho(*planwright, booksRead({{"page", "1"}, {"search_text", "a+b c&d=e"}, {"page", "2"}}));

    EXPECT_EQ(response, (ZohoRelayResponse{200, std::nullopt, R"({"code":0,"contacts":[]})", false}));
    ASSERT_EQ(relayed().size(), 1u);
    const ReceivedRequest sent = relayed().front();
    EXPECT_EQ(sent.method, "GET");
    // The relay's own items come first and the caller's follow in their given order. Both "page"
    // items survive, so the query has to stay a list: a map would drop one and reorder the rest.
    EXPECT_EQ(sent.queryItems(), (QueryItems{{"service", "books"},
                                             {"path", "contacts"},
                                             {"organizationId", "20071234"},
                                             {"page", "1"},
                                             {"search_text", "a+b c&d=e"},
                                             {"page", "2"}}));
    // "+" and the other sub-delimiters are encoded, or a server would read "+" as a space.
    EXPECT_NE(sent.query.find("search_text=a%2Bb%20c%26d%3De"), std::string::npos) << sent.query;
    EXPECT_EQ(sent.headers.value("Authorization"), "Bearer access-1");
}

TEST_F(PlanwrightRelayTest, AReadWithoutOrganizationSendsOnlyServiceAndPathAndItsOwnItems)
{
    readsAnswer({zohoAnswer(200, R"({"code":0})")});
    PlanwrightRelay::zoho(*planwright, booksRead({{"q", "x"}}, std::nullopt));
    // Without an organization the item is missing altogether, not sent with an empty value.
    EXPECT_EQ(relayed().front().queryItems(), (QueryItems{{"service", "books"}, {"path", "contacts"}, {"q", "x"}}));
}

TEST_F(PlanwrightRelayTest, APDFAnswerToAPDFReadKeepsItsBytesAndStatus)
{
    // The length is given explicitly because the text holds a zero byte, at which a plain
    // conversion would stop. The 19 bytes also take in the literal's closing zero. Together with
    // 0xff, which is never valid UTF-8, this shows that the body isn't treated as text.
    const std::string document = std::string("%PDF-1.4\n\0\xff binary", 19);
    readsAnswer({pdfAnswer(document, 203)});
    const auto response = PlanwrightRelay::zoho(*planwright, booksRead({{"accept", "pdf"}}));
    EXPECT_TRUE(response.isPDF);
    // An unusual success status is used, so a status fixed at 200 for documents would fail here.
    EXPECT_EQ(response.status, 203);
    EXPECT_EQ(response.body, document);
    EXPECT_EQ(response.retryAfter, std::nullopt);
    EXPECT_EQ(relayed().front().queryItems().back(), (std::pair<std::string, std::string>{"accept", "pdf"}));
}

TEST_F(PlanwrightRelayTest, APDFReadAnsweredWithTheEnvelopeIsNoPDF)
{
    readsAnswer({zohoAnswer(404, R"({"code":1002,"message":"Gone"})")});
    const auto response = PlanwrightRelay::zoho(*planwright, booksRead({{"accept", "pdf"}}));
    // Asking for a PDF isn't enough: the mark follows the kind of answer that came back. Here the
    // status is Zoho's 404 from inside the envelope.
    EXPECT_FALSE(response.isPDF);
    EXPECT_EQ(response.status, 404);
}

TEST_F(PlanwrightRelayTest, TheEnvelopeIsReadLeniently)
{
    struct Case {
        const char* name;
        const char* answer;
        ZohoRelayResponse expected;
    };
    // The expected values are status, retry-after, body and the PDF mark. A null, missing or bare
    // text body becomes empty text, while an object or array is written back as JSON, so an empty
    // object stays "{}". The retry-after value ends up as text whichever type it came in. A long
    // number keeps all its digits, which a conversion to double would cut.
    const Case cases[] = {
        {"null body", R"({"zoho":{"status":200,"body":null}})", {200, std::nullopt, "", false}},
        {"bare string body", R"({"zoho":{"status":200,"body":"fine"}})", {200, std::nullopt, "", false}},
        {"no body", R"({"zoho":{"status":204}})", {204, std::nullopt, "", false}},
        {"array body", R"({"zoho":{"status":200,"body":[1,{"a":"b"}]}})", {200, std::nullopt, R"([1,{"a":"b"}])", false}},
        {"status as a decimal", R"({"zoho":{"status":404.0,"body":{}}})", {404, std::nullopt, "{}", false}},
        {"status as text", R"({"zoho":{"status":"429","retryAfter":"120"}})", {429, "120", "", false}},
        {"retry-after as a number", R"({"zoho":{"status":429,"retryAfter":30}})", {429, "30", "", false}},
        {"exact digits kept", R"({"zoho":{"status":200,"body":{"rate":12.3456789012345678901}}})",
         {200, std::nullopt, R"({"rate":12.3456789012345678901})", false}},
    };
    for (const Case& row : cases) {
        readsAnswer({Answer::json(200, row.answer)});
        EXPECT_EQ(PlanwrightRelay::zoho(*planwright, booksRead({})), row.expected) << row.name;
    }
}

TEST_F(PlanwrightRelayTest, AnAnswerWithoutTheEnvelopeFailsAsARepeatableReadOrAnUncertainWrite)
{
    // The envelope is absent, then lacks its status, then has a status that isn't a number.
    // Lenient reading ends there, since without a status nobody can tell how Zoho answered.
    for (const char* answer : {R"({"status":200})", R"({"zoho":{"body":{}}})", R"({"zoho":{"status":"soon"}})"}) {
        readsAnswer({Answer::json(200, answer)});
        // Both methods get the same unreadable answer, so any difference in the outcome comes from
        // the kind of request.
        writesAnswer({Answer::json(200, answer)});
        const auto read = failureOf([&] { PlanwrightRelay::zoho(*planwright, booksRead({})); });
        EXPECT_TRUE(failsWith<PlanwrightError>(
            read, "The Planwright returned an answer from Zoho Tarnel could not read. Try again."));
        const auto write = failureOf([&] { PlanwrightRelay::zoho(*planwright, crmWrite(R"({"data":[]})")); });
        ASSERT_TRUE(failsWith<PlanwrightError>(
            write, "The Planwright returned an answer from Zoho Tarnel could not read. Check Zoho before trying again."));
        const auto error = caught<PlanwrightError>(write);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->errorCase(), PlanwrightError::Case::declined);
        EXPECT_EQ(error->code(), "uncertain");
        // This is the HTTP status of the relay's own answer, as no status of Zoho's could be read.
        // A 200 here therefore doesn't mean that the write succeeded.
        EXPECT_EQ(error->status(), 200);
    }
}

TEST_F(PlanwrightRelayTest, AWriteCarriesTheRequestInAJSONBody)
{
    writesAnswer({zohoAnswer(201, R"({"data":[{"code":"SUCCESS"}]})")});
    // In a write the query is a JSON object, so a repeated key can't survive: "approval" replaces
    // "workflow" as the later one. The item without a value is sent as empty text. A read, by
    // contrast, keeps repeated items.
    const auto response = PlanwrightRelay::zoho(
        *planwright, crmWrite(R"({"data":[{"Last_Name":"Ng","Amount":12.3456789012345678901}]})",
                              {{"trigger", "workflow"}, {"lar_id", std::nullopt}, {"trigger", "approval"}}));
    EXPECT_EQ(response, (ZohoRelayResponse{201, std::nullopt, R"({"data":[{"code":"SUCCESS"}]})", false}));

    ASSERT_EQ(relayed().size(), 1u);
    const ReceivedRequest sent = relayed().front();
    EXPECT_EQ(sent.method, "POST");
    // Nothing of the request may appear in the URL of a write, neither the path nor the caller's
    // query items.
    EXPECT_EQ(sent.query, "");
    EXPECT_EQ(sent.headers.value("Content-Type"), "application/json");
    const Json body = parsed(sent.body);
    EXPECT_EQ(body, parsed(R"({"service":"crm","path":"Leads","organizationId":"20071234",
                               "query":{"trigger":"approval","lar_id":""},
                               "body":{"data":[{"Last_Name":"Ng","Amount":12.3456789012345678901}]}})"));
    // The amount keeps its own digits on the wire.
    EXPECT_NE(sent.body.find("12.3456789012345678901"), std::string::npos) << sent.body;
}

TEST_F(PlanwrightRelayTest, AWriteWithoutQueryItemsSendsNoQueryMember)
{
    writesAnswer({zohoAnswer(200, R"({"code":0})")});
    PlanwrightRelay::zoho(*planwright, crmWrite(R"({})"));
    const Json body = parsed(relayed().front().body);
    // The member is left out when there are no items, not sent as an empty object. The method
    // isn't repeated in the body either, since the HTTP request already carries it.
    EXPECT_FALSE(body.contains("query"));
    EXPECT_FALSE(body.contains("method"));
}

TEST_F(PlanwrightRelayTest, AWriteWhoseBodyIsNotAnObjectIsNeverSent)
{
    // In turn: no body, an array, a JSON string, and text that isn't JSON. Being valid JSON isn't
    // enough, the top level has to be an object.
    for (const std::optional<std::string>& body : {std::optional<std::string>{}, std::optional<std::string>{"[1,2]"},
                                                   std::optional<std::string>{R"("text")"},
                                                   std::optional<std::string>{"{broken"}}) {
        const auto failure = failureOf([&] { PlanwrightRelay::zoho(*planwright, crmWrite(body)); });
        EXPECT_TRUE(failsWith<TarnelError>(failure, "The request could not be prepared for Zoho."));
    }
    // No answer was set up, because the refusal must come before any request. This also makes it a
    // plain TarnelError without the warning to check Zoho.
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(PlanwrightRelayTest, AGatewayTimeoutAfterAWriteWentOutIsUncertain)
{
    // The answer carries a sentence but no code. The sentence reaches the user unchanged, and the
    // "uncertain" code is derived from the write having gone out.
    writesAnswer({Answer::json(504, R"({"error":"Zoho took too long."})")});
    const auto failure = failureOf([&] { PlanwrightRelay::zoho(*planwright, crmWrite("{}")); });
    ASSERT_TRUE(failsWith<PlanwrightError>(failure, "Zoho took too long."));
    const auto error = caught<PlanwrightError>(failure);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->errorCase(), PlanwrightError::Case::declined);
    EXPECT_EQ(error->code(), "uncertain");
    EXPECT_EQ(error->status(), 504);
}

TEST_F(PlanwrightRelayTest, AWriteThatCouldNotGoOutIsAPlainRefusal)
{
    // The sign-in needs renewing and the token endpoint is busy, so the write never leaves.
    PlanwrightConnection expired = planwright->connection();
    // Moves the expiry ten seconds into the past by the fixture's clock, so the client has to
    // renew the sign-in before it can send the write.
    expired.accessExpires = signInClock.now().advanced(-10.0);
    planwright->setConnection(expired);
    server.on("POST", "/api/oauth/token", Answer::json(503, R"({"error":"busy"})"));

    const auto failure = failureOf([&] { PlanwrightRelay::zoho(*planwright, crmWrite("{}")); });
    ASSERT_TRUE(failsWith<PlanwrightError>(failure, "The Planwright is busy. Try again in a few minutes."));
    const auto error = caught<PlanwrightError>(failure);
    ASSERT_TRUE(error);
    // Compare this with the gateway timeout above: both servers answered with an error, but here
    // the write itself was never sent. It is refused and not uncertain, so trying again can't
    // create a second record. The status stays 0 and doesn't repeat the token endpoint's 503.
    EXPECT_EQ(error->errorCase(), PlanwrightError::Case::refused);
    EXPECT_EQ(error->status(), 0);
    EXPECT_TRUE(relayed().empty());
}

TEST_F(PlanwrightRelayTest, AWriteStoppedAfterItWentOutIsUncertainNotASilentCancellation)
{
    const auto failure = stoppedOnTheWay(zohoAnswer(201, R"({"data":[]})"), "POST", [&](std::stop_token stop) {
        // The empty third argument passes no check of the sign-in, and the fourth is the token
        // through which the fixture stops the call.
        PlanwrightRelay::zoho(*planwright, crmWrite("{}"), {}, stop);
    });

    // Callers may treat a cancellation as nothing having happened. For a write already on its way
    // that would hide a possible record in Zoho.
    ASSERT_FALSE(isCancellation(failure));
    ASSERT_TRUE(failsWith<PlanwrightError>(failure, "Tarnel stopped waiting after the request went out. It may have "
                                                    "reached Zoho: check Zoho before trying again."));
    const auto error = caught<PlanwrightError>(failure);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), "uncertain");
}

TEST_F(PlanwrightRelayTest, AReadStoppedOnTheWayIsACancellation)
{
    const auto failure = stoppedOnTheWay(zohoAnswer(200, R"({"code":0})"), "GET", [&](std::stop_token stop) {
        PlanwrightRelay::zoho(*planwright, booksRead({}), {}, stop);
    });
    // The same stop during a read leaves nothing to check in Zoho, so it stays an ordinary
    // cancellation.
    EXPECT_TRUE(isCancellation(failure));
}

TEST_F(PlanwrightRelayTest, AStaleSignInSendsNothing)
{
    // The third argument is asked whether the sign-in that started the work still holds. Answering
    // false must stop the call before it sends, or the request would go out under a sign-in that
    // has since been replaced.
    const auto failure =
        failureOf([&] { PlanwrightRelay::zoho(*planwright, booksRead({}), [] { return false; }); });
    EXPECT_TRUE(failsWith<PlanwrightError>(failure, std::string(PlanwrightError::replaced)));
    EXPECT_TRUE(relayed().empty());
}

}  // namespace
}  // namespace tarnel::testing
