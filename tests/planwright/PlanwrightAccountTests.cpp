// The account read and the revocation at sign-out.
#include "support/PlanwrightClientFixture.h"

#include "core/planwright/PlanwrightAccountEndpoints.h"

#include <nlohmann/json.hpp>

#include <future>

namespace tarnel::testing {
namespace {

constexpr const char* accountPath = "/api/tarnel/account";
constexpr const char* revokePath = "/api/oauth/revoke";
constexpr const char* tokenPath = "/api/oauth/token";

// Adds nothing to ClientTest; it gives these tests their own suite name.
class PlanwrightAccountTest : public ClientTest {};

// Both flags are read, but not by the same rule: the text "TRUE" counts as true for configured,
// while canOverride stays false for the text "true" and for 1. A number given as the email becomes
// its text, 12 to "12".
TEST_F(PlanwrightAccountTest, ReadsEveryMemberLeniently)
{
    struct Row {
        const char* name;
        const char* body;
        PlanwrightAccount expected;
    };
    // A rep is kept with a trimmed name and a phone although its email is empty; with a name
    // alone, or as a plain string, it is dropped and the rest of the account is still read.
    const Row rows[] = {
        {"everything",
         R"({"email":"ada@b.example","booksOrganizationId":"77","booksOrganizationName":"Cabinets","configured":true,
             "canOverride":true,"assistant":"Helper","rep":{"name":" Bo ","phone":"555-0100","email":""}})",
         {"ada@b.example", "77", "Cabinets", true, true, "Helper", SalesRep{"Bo", "555-0100", ""}}},
        {"flags as text", R"({"configured":"TRUE","canOverride":"true"})", {"", {}, {}, true, false, {}, {}}},
        {"canOverride as one", R"({"canOverride":1})", {"", {}, {}, false, false, {}, {}}},
        {"nothing", "{}", {"", {}, {}, false, false, {}, {}}},
        {"rep not an object", R"({"rep":"Bo"})", {"", {}, {}, false, false, {}, {}}},
        {"rep without phone or email", R"({"rep":{"name":"Bo"}})", {"", {}, {}, false, false, {}, {}}},
        {"email as a number", R"({"email":12})", {"12", {}, {}, false, false, {}, {}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        server.on("GET", accountPath, Answer::json(200, row.body));
        EXPECT_EQ(PlanwrightAccountEndpoints::account(client()), row.expected);
    }
}

// The token has a slash, a space and a plus because each must be escaped in a form body: they
// arrive as %2F, %20 and %2B. An unescaped plus would be decoded as a space and name another
// token.
TEST_F(PlanwrightAccountTest, RevokeSendsTheRefreshTokenAsAForm)
{
    PlanwrightConnection connection = signedIn();
    connection.refreshToken = "refresh/1 +x";
    makeClient(connection);
    server.on("POST", revokePath, Answer::json(200, "{}"));
    client().revoke();

    const auto requests = requestsTo(revokePath);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].body, "client_id=brimmoral-tarnel&token=refresh%2F1%20%2Bx");
    EXPECT_EQ(requests[0].headers.value("Content-Type"), "application/x-www-form-urlencoded");
    // The form body alone identifies the client and the token; no access token goes along.
    EXPECT_FALSE(requests[0].headers.value("Authorization"));
    // Revoking ends nothing by itself: that is the caller's, done before.
    EXPECT_EQ(client().connection(), connection);
}

// Covers both ways to fail, an error status from the server and a connection that cannot be
// opened. Neither may throw out of revoke().
TEST_F(PlanwrightAccountTest, RevokeNeverFails)
{
    server.on("POST", revokePath, Answer::json(500, R"({"error":"no"})"));
    EXPECT_NO_THROW(client().revoke());

    PlanwrightConnection offline = signedIn();
    offline.baseURL = LoopbackServer::closedPortURL();
    makeClient(offline);
    EXPECT_NO_THROW(client().revoke());
}

// The revocation waits for a renewal under way and names the token the server holds after it.
TEST_F(PlanwrightAccountTest, RevokeAfterARunningRenewalSendsItsToken)
{
    // If the renewal succeeds, refresh-2 must be revoked; if it is refused with 503, refresh-1 is
    // still the token to revoke.
    for (const bool renewed : {true, false}) {
        SCOPED_TRACE(renewed ? "renewed" : "renewal refused");
        auto release = std::make_shared<Gate>();
        Answer renewal = renewed ? Answer::json(200, tokenBody("access-2", "refresh-2", everyGrant))
                                 : Answer::json(503, R"({"error":"busy"})");
        renewal.holdUntil = release;
        server.on("POST", tokenPath, renewal);
        server.on("POST", revokePath, Answer::json(200, "{}"));
        makeClient(signedIn(10));
        // The server keeps its requests across both passes, so the second pass starts at 1 and
        // expects 2.
        const std::size_t before = requestsTo(revokePath).size();
        // A promise can be set only once, so each pass makes its own.
        std::promise<void> joined;
        client().whenJoiningRenewal([&] { joined.set_value(); });

        auto renewing = std::async(std::launch::async, [&] {
            // The refused pass makes accessToken throw; uncaught, the error would come out of
            // renewing.get() and end the test.
            try {
                client().accessToken(false, std::nullopt, false);
            } catch (const PlanwrightError&) {
            }
        });
        ASSERT_TRUE(release->waitUntilReached());
        auto revoking = std::async(std::launch::async, [&] { client().revoke(); });
        // The held answer is released only after revoke() has joined the renewal. Opening the gate
        // earlier could let the renewal finish first, and the waiting would go untested.
        joined.get_future().wait();
        release->open();
        renewing.get();
        revoking.get();

        const auto requests = requestsTo(revokePath);
        ASSERT_EQ(requests.size(), before + 1);
        EXPECT_EQ(requests.back().body,
                  std::string("client_id=brimmoral-tarnel&token=") + (renewed ? "refresh-2" : "refresh-1"));
    }
}

}  // namespace
}  // namespace tarnel::testing
