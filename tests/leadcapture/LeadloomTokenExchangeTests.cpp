/*
 * Checks how a Brimmoral sign-in is traded for a Leadloom capture token. The first tests run
 * newToken, which asks for the subject token, posts it through the transport and reads the answer;
 * a loopback server records what was sent, so a test can also prove that nothing was. The later
 * tests hand a status and body straight to LeadloomTokenExchange::token, which needs no server,
 * and cover what makes an answer acceptable, when the token expires and which error each refusal
 * becomes.
 */
#include "core/leadcapture/LeadloomCapture.h"
#include "core/leadcapture/LeadloomCaptureSignIn.h"
#include "core/planwright/PlanwrightError.h"
#include "core/planwright/TransportError.h"
#include "core/storage/InMemoryKeychain.h"
#include "leadcapture/LeadloomService.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tarnel {
namespace {

using Kind = LeadloomCaptureError::Kind;
using testing::Answer;
using testing::captureFailure;
using testing::leadToken;

// Never contacted: it only goes to calls that build a request or read an answer already in hand.
const std::string base = "https://leads.example";

TEST(LeadloomTokenExchange, PostsTheFiveFieldsInNameOrderWithColonsEncoded)
{
    testing::LeadloomService service(std::make_shared<InMemoryKeychain>());
    service.server.on("POST", "/api/capture/token", testing::exchangeAnswer(leadToken('t'), 3600));
    // The exchange gets this time as an argument, so the expected expiry is exactly now + 3600
    // seconds, however long the request takes.
    const Date now = service.clock.now();

    const auto token = service.exchange->newToken(service.server.baseURL(), *service.transport, now, {});

    EXPECT_EQ(token, LeadloomCaptureToken::make(leadToken('t'), now.advanced(3600), service.server.baseURL()));
    // Must stop the test when it fails, since the first request is read by index next.
    ASSERT_EQ(service.server.requests().size(), 1u);
    const auto sent = service.server.requests()[0];
    EXPECT_EQ(sent.path, "/api/capture/token");
    EXPECT_EQ(sent.headers.value("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(sent.headers.value("Accept"), "application/json");
    // The subject token is what the service's callback returned. Colons are sent as %3A while
    // hyphens and underscores stay as they are; the fields are sorted by name, which keeps the
    // body the same on every run and lets it be compared as one string.
    EXPECT_EQ(sent.body,
              "grant_type=urn%3Aietf%3Aparams%3Aoauth%3Agrant-type%3Atoken-exchange"
              "&requested_token_type=urn%3Aietf%3Aparams%3Aoauth%3Atoken-type%3Aaccess_token"
              "&scope=capture&subject_token=brimmoral-access-token"
              "&subject_token_type=urn%3Aietf%3Aparams%3Aoauth%3Atoken-type%3Aaccess_token");
    // The time limit never reaches the server, so it is read from a request built directly.
    EXPECT_EQ(LeadloomTokenExchange::request(base, "s").timeout, std::chrono::seconds(30));
}

TEST(LeadloomTokenExchange, WithoutTheBrimmoralSignInNothingIsSent)
{
    testing::LeadloomService service(std::make_shared<InMemoryKeychain>());
    // Stands in the exchange's place when there is no sign-in: newToken throws at once, without
    // using the transport it is given.
    LeadloomNeedsBrimmoralSignIn missing;

    const auto error = captureFailure([&] { missing.newToken(service.server.baseURL(), *service.transport, {}, {}); });

    EXPECT_EQ(error, LeadloomCaptureError(Kind::signIn, std::string(LeadloomNeedsBrimmoralSignIn::message),
                                          "brimmoral_signed_out"));
    EXPECT_TRUE(service.server.requests().empty());
}

TEST(LeadloomTokenExchange, ASubjectThatFailsIsTurnedIntoACaptureErrorAndSendsNothing)
{
    struct Case {
        const char* name;
        std::function<void()> fail;
        std::optional<LeadloomCaptureError> error;  // none: the cancellation is passed on
    };
    // A capture error passes unchanged, and a cancellation stays a cancellation so that it isn't
    // shown as a failure. An unavailable Planwright becomes offline, not signIn, as signing in
    // again wouldn't help. A refusal with its own code keeps it; a failure without one gets
    // "brimmoral_sign_in". The original message is kept in each case that ends as a capture error.
    const std::vector<Case> cases{
        {"capture error", [] { throw LeadloomCaptureError(Kind::signIn, "PR previews don't send to Leadloom.", "preview"); },
         LeadloomCaptureError(Kind::signIn, "PR previews don't send to Leadloom.", "preview")},
        {"cancelled", [] { throw TransportError(TransportError::Code::cancelled); }, std::nullopt},
        {"Planwright unavailable", [] { throw PlanwrightError::unavailable("The Planwright is down."); },
         LeadloomCaptureError(Kind::offline, "The Planwright is down.", "planwright_unavailable")},
        {"declined with a code",
         [] { throw PlanwrightError::declined(PlanwrightError::noLeadloomCapture, "insufficient_scope", 403); },
         LeadloomCaptureError(Kind::signIn, std::string(PlanwrightError::noLeadloomCapture), "insufficient_scope")},
        {"signed out", [] { throw PlanwrightError::signedOut("Sign in again."); },
         LeadloomCaptureError(Kind::signIn, "Sign in again.", "brimmoral_sign_in")},
        {"anything else", [] { throw std::runtime_error("Something broke."); },
         LeadloomCaptureError(Kind::signIn, "Something broke.", "brimmoral_sign_in")},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        // A new server for each case, so the empty request list below speaks for this case alone.
        testing::LeadloomService service(std::make_shared<InMemoryKeychain>());
        LeadloomTokenExchange exchange([&](std::stop_token) -> std::string {
            item.fail();
            // Not reached, as each case throws; the lambda needs it for its return type.
            return "";
        });
        // An empty result means the transport's cancellation came through, which matches the case
        // without an error.
        EXPECT_EQ(testing::failureOrCancellation(
                      [&] { exchange.newToken(service.server.baseURL(), *service.transport, {}, {}); }),
                  item.error);
        EXPECT_TRUE(service.server.requests().empty());
    }
}

TEST(LeadloomTokenExchange, AcceptsOnlyAWellFormedBearerTokenForCapture)
{
    const LeadloomCaptureError unreadable(Kind::unexpected, "Leadloom's sign-in answer couldn't be read.");
    const std::string good = leadToken('k');
    // expires and scope are pasted in as raw JSON, so a case can give a number or a quoted text.
    // An empty scope leaves the key out, which differs from sending an empty text.
    const auto answer = [](const std::string& token, const std::string& type, const std::string& expires,
                           const std::string& scope) {
        std::string body = R"({"access_token":")" + token + R"(","token_type":")" + type + R"(","expires_in":)" + expires;
        if (!scope.empty()) body += R"(,"scope":)" + scope;
        return body + "}";
    };
    struct Case {
        const char* name;
        std::string body;
        bool accepted;
    };
    // The type is compared without regard to case. A scope that is missing or isn't a text is let
    // through, but one that is a text must hold "capture" as a whole word: "read capture  write"
    // passes despite the double space, "captures read" doesn't. The lifetime must be a number
    // above zero, so 1.5 passes while 0 and "60" in quotes fail.
    const std::vector<Case> cases{
        {"capitals and more scopes", answer(good, "BEARER", "60", R"("read capture  write")"), true},
        {"no scope", answer(good, "bearer", "1.5", ""), true},
        {"scope not a text", answer(good, "bearer", "60", "7"), true},
        {"scope without capture", answer(good, "bearer", "60", R"("captures read")"), false},
        {"expires_in 0", answer(good, "bearer", "0", ""), false},
        {"expires_in a text", answer(good, "bearer", R"("60")", ""), false},
        {"42 characters", answer(std::string(LeadloomCaptureToken::prefix()) + std::string(42, 'k'), "bearer", "60", ""), false},
        {"other prefix", answer("zzzz_" + std::string(43, 'k'), "bearer", "60", ""), false},
        {"mac token", answer(good, "mac", "60", ""), false},
        {"not JSON", "<html>", false},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        if (item.accepted) {
            EXPECT_EQ(LeadloomTokenExchange::token(200, item.body, base, {}).accessToken, good);
        } else {
            // Every unusable 200 answer gives this same error, so the message doesn't tell which
            // check failed.
            EXPECT_EQ(captureFailure([&] { LeadloomTokenExchange::token(200, item.body, base, {}); }), unreadable);
        }
    }
}

TEST(LeadloomTokenExchange, TheTokenExpiresTheGivenSecondsAfterTheExchangeAndKeepsTheOrigin)
{
    // The clock time is passed in: noon plus 3600 seconds is 13:00. The address is stored as its
    // origin, in lower case and with the port.
    const Date noon = *Date::fromInternetDateTime("2026-03-02T12:00:00Z");
    const auto token = LeadloomTokenExchange::token(
        200, R"({"access_token":")" + leadToken('k') + R"(","token_type":"bearer","expires_in":3600})",
        "https://Leads.Example:443", noon);
    EXPECT_EQ(token.expiresAt, *Date::fromInternetDateTime("2026-03-02T13:00:00Z"));
    EXPECT_EQ(token.leadloom, "https://leads.example:443");
}

TEST(LeadloomTokenExchange, RefusalsFollowTheTableAndTheTwoRowsOnlyFor400)
{
    // The same code can mean different things by status. invalid_scope and unsupported_grant_type
    // count as unavailable only with 400; with 401 they fall to the general refusal, which names
    // status and code. invalid_grant means no access with 403, but a sign-in problem with 400 or
    // 401.
    struct Case {
        const char* name;
        int status;
        std::string body;
        LeadloomCaptureError error;
    };
    // A fixed text: the server's own description, "Hidden." in the case below, is not shown for
    // this code.
    const std::string updating =
        "Leadloom didn't take Tarnel's request to send captures. Tarnel or Leadloom needs updating; ask your administrator.";
    // The server's description is shown only for some codes, such as invalid_grant with 400 and
    // temporarily_unavailable. One made only of control characters counts as none, so the fixed
    // text takes its place. For server_error the description "Trace" is dropped, and a body that
    // isn't JSON leaves just the status in the message and no code in the error.
    const std::vector<Case> cases{
        {"HTML 502", 502, "<html>Bad gateway</html>", LeadloomCaptureError(Kind::unexpected, "Leadloom refused the sign-in (502).")},
        {"unsupported grant", 400, R"({"error":"unsupported_grant_type","error_description":"No."})",
         LeadloomCaptureError(Kind::unavailable,
                              "Leadloom doesn't take Brimmoral sign-ins from Tarnel yet. Ask your administrator to turn them on.",
                              "unsupported_grant_type")},
        {"unsupported token type", 400, R"({"error":"unsupported_token_type"})",
         LeadloomCaptureError(Kind::unavailable,
                              "Leadloom doesn't take Brimmoral sign-ins from Tarnel yet. Ask your administrator to turn them on.",
                              "unsupported_token_type")},
        {"invalid scope 400", 400, R"({"error":"invalid_scope","error_description":"Hidden."})",
         LeadloomCaptureError(Kind::unavailable, updating, "invalid_scope")},
        {"invalid scope 401", 401, R"({"error":"invalid_scope"})",
         LeadloomCaptureError(Kind::unexpected, "Leadloom refused the sign-in (401 invalid_scope).", "invalid_scope")},
        {"invalid grant 403, controls only", 403, R"({"error":"invalid_grant","error_description":"\u0001\n\t"})",
         LeadloomCaptureError(Kind::noAccess, "Your Zoho CRM user doesn't give you access to Leadloom.", "invalid_grant")},
        {"invalid grant 400 described", 400, R"({"error":"invalid_grant","error_description":"Token expired."})",
         LeadloomCaptureError(Kind::signIn, "Token expired.", "invalid_grant")},
        {"invalid grant 401", 401, R"({"error":"invalid_grant"})",
         LeadloomCaptureError(Kind::signIn,
                              "Leadloom didn't accept your Brimmoral sign-in. Sign in again in Settings → Brimmoral account.",
                              "invalid_grant")},
        {"slow down", 429, R"({"error":"slow_down"})",
         LeadloomCaptureError(Kind::limit, "Too many sign-ins in the last hour. Try again later.", "slow_down")},
        {"temporarily unavailable", 503, R"({"error":"temporarily_unavailable","error_description":"Back at 3."})",
         LeadloomCaptureError(Kind::unavailable, "Back at 3.", "temporarily_unavailable")},
        {"other code hides its words", 500, R"({"error":"server_error","error_description":"Trace"})",
         LeadloomCaptureError(Kind::unexpected, "Leadloom refused the sign-in (500 server_error).", "server_error")},
        {"unsupported grant 401", 401, R"({"error":"unsupported_grant_type"})",
         LeadloomCaptureError(Kind::unexpected, "Leadloom refused the sign-in (401 unsupported_grant_type).",
                              "unsupported_grant_type")},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        // The address and the empty date would only matter for an accepted token; here the status
        // and body alone decide the error.
        EXPECT_EQ(captureFailure([&] { LeadloomTokenExchange::token(item.status, item.body, base, {}); }), item.error);
    }
}

}  // namespace
}  // namespace tarnel
