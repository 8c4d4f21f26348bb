#include "core/common/TarnelError.h"
#include "core/planwright/PlanwrightAPI.h"
#include "core/planwright/WebAddress.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace tarnel {
namespace {

std::string refusal(const std::function<void()>& work)
{
    try {
        work();
    } catch (const TarnelError& error) {
        return error.what();
    }
    return "accepted";
}

constexpr const char* addressRefusal =
    "The Planwright address must be an HTTPS address without a path, port, or credentials.";

TEST(PlanwrightAPI, ValidatesServerAddresses)
{
    struct Case {
        const char* url;
        bool allowLocal;
        bool accepted;
    };
    const Case cases[] = {
        {"https://planwright.example.com", false, true},
        {"https://planwright.example.com/", false, true},
        {"https://planwright.example.com/api", false, false},
        {"https://planwright.example.com//", false, false},
        {"https://planwright.example.com:8443", false, false},
        {"https://user@planwright.example.com", false, false},
        {"https://user:secret@planwright.example.com", false, false},
        {"https://planwright.example.com?x=1", false, false},
        {"https://planwright.example.com#top", false, false},
        {"HTTPS://planwright.example.com", false, false},
        {"http://planwright.example.com", false, false},
        {"http://planwright.example.com", true, false},
        {"https://", false, false},
        {"planwright.example.com", false, false},
        {"", false, false},
        {"http://localhost", false, false},
        {"http://127.0.0.1:8080", false, false},
        {"http://localhost", true, true},
        {"http://localhost:3000", true, true},
        {"http://127.0.0.1:8080/", true, true},
        {"http://127.0.0.2:8080", true, false},
        {"https://localhost:3000", true, false},
        {"https://localhost", true, true},
        {"https://localhost:3000", false, false},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(std::string(item.url) + (item.allowLocal ? " (local allowed)" : ""));
        EXPECT_EQ(refusal([&] { PlanwrightAPI::validateBaseURL(item.url, item.allowLocal); }),
                  item.accepted ? "accepted" : addressRefusal);
    }
}

TEST(PlanwrightAPI, OriginDropsEveryTrailingSlash)
{
    EXPECT_EQ(PlanwrightAPI::origin("https://p.example.com"), "https://p.example.com");
    EXPECT_EQ(PlanwrightAPI::origin("https://p.example.com/"), "https://p.example.com");
    EXPECT_EQ(PlanwrightAPI::origin("https://p.example.com///"), "https://p.example.com");
    EXPECT_EQ(PlanwrightAPI::origin("http://127.0.0.1:8080/"), "http://127.0.0.1:8080");
    EXPECT_EQ(PlanwrightAPI::endpoint("https://p.example.com//", "/api/tarnel/account"),
              "https://p.example.com/api/tarnel/account");
}

TEST(PlanwrightAPI, AuthorizationAddressCarriesTheEightItemsInOrder)
{
    const std::string url = PlanwrightAPI::authorizationURL("https://p.example.com/", "the-state", "the-challenge");

    const auto address = WebAddress::parse(url);
    ASSERT_TRUE(address);
    EXPECT_EQ(url.substr(0, url.find('?')), "https://p.example.com/oauth/authorize");
    const auto items = address->queryItems();
    ASSERT_TRUE(items);
    const std::vector<WebAddress::QueryItem> expected = {
        {"response_type", "code"},
        {"client_id", "brimmoral-tarnel"},
        {"redirect_uri", std::string(PlanwrightAPI::callbackScheme) + "://planwright/callback"},
        {"scope", "payments assistant designs.read sales.orders zoho leadloom.capture offline_access"},
        {"state", "the-state"},
        {"code_challenge", "the-challenge"},
        {"code_challenge_method", "S256"},
        {"resource", "https://p.example.com"},
    };
    EXPECT_EQ(*items, expected);
    EXPECT_NE(url.find("scope=payments%20assistant%20designs.read"), std::string::npos);
    EXPECT_EQ(url.find(' '), std::string::npos);
}

TEST(PlanwrightAPI, AuthorizationAddressNeedsAStateAndAChallenge)
{
    const std::string sentence = "Could not prepare the Brimmoral sign-in. Try again.";
    EXPECT_EQ(refusal([] { PlanwrightAPI::authorizationURL("https://p.example.com", "", "c"); }), sentence);
    EXPECT_EQ(refusal([] { PlanwrightAPI::authorizationURL("https://p.example.com", "s", ""); }), sentence);
}

TEST(PlanwrightAPI, CallbackChecksInOrder)
{
    const std::string base = "https://p.example.com/";
    const std::string callback = std::string(PlanwrightAPI::callbackScheme) + "://planwright/callback";
    const std::string upperScheme = "COM.BRIMMORAL.TARNEL://planwright/callback";
    const std::string good = "?state=S&iss=https%3A%2F%2Fp.example.com&code=C";
    const std::string notAddressed = "The sign-in response was not addressed to this app. Start signing in again.";
    const std::string noMatch = "The sign-in response did not match this sign-in attempt. Start signing in again.";
    const std::string notFromServer = "The sign-in response did not come from the Planwright. Start signing in again.";
    const std::string noCode = "The Planwright did not return an authorization code. Sign in again.";

    struct Case {
        const char* name;
        std::string url;
        std::string expectedState;
        std::string outcome;  // the code, or the refusal
    };
    const Case cases[] = {
        {"accepted", callback + good, "S", "C"},
        {"scheme in other case", upperScheme + good, "S", "C"},
        {"issuer unescaped", callback + "?state=S&iss=https://p.example.com&code=C", "S", "C"},
        {"other scheme", "other://planwright/callback" + good, "S", notAddressed},
        {"host in other case", std::string(PlanwrightAPI::callbackScheme) + "://Planwright/callback" + good, "S",
         notAddressed},
        {"other path", std::string(PlanwrightAPI::callbackScheme) + "://planwright/callback/" + good, "S",
         notAddressed},
        {"port", std::string(PlanwrightAPI::callbackScheme) + "://planwright:1/callback" + good, "S", notAddressed},
        {"empty port", std::string(PlanwrightAPI::callbackScheme) + "://planwright:/callback" + good, "S", notAddressed},
        {"user", std::string(PlanwrightAPI::callbackScheme) + "://u@planwright/callback" + good, "S", notAddressed},
        {"fragment", callback + good + "#x", "S", notAddressed},
        {"unreadable query", callback + "?state=S&code=%ZZ", "S", notAddressed},
        {"not an address", "not an address", "S", notAddressed},
        {"no query", callback, "S", noMatch},
        {"empty expected state", callback + good, "", noMatch},
        {"other state", callback + good, "T", noMatch},
        {"state twice", callback + "?state=S&state=S&iss=https%3A%2F%2Fp.example.com&code=C", "S", noMatch},
        {"code twice", callback + good + "&code=C", "S", noMatch},
        {"state without value", callback + "?state&iss=https%3A%2F%2Fp.example.com&code=C", "S", noMatch},
        {"no issuer", callback + "?state=S&code=C", "S", notFromServer},
        {"issuer with slash", callback + "?state=S&iss=https%3A%2F%2Fp.example.com%2F&code=C", "S", notFromServer},
        {"issuer without value", callback + "?state=S&iss&code=C", "S", notFromServer},
        {"cancelled despite a code", callback + good + "&error=access_denied", "S",
         "The Brimmoral sign-in was cancelled. You can sign in again when ready."},
        {"invalid scope", callback + "?state=S&iss=https%3A%2F%2Fp.example.com&error=invalid_scope", "S",
         "This Planwright isn't updated for this version of Tarnel yet. Ask your administrator to update the "
         "Planwright, then sign in again."},
        {"other error", callback + "?state=S&iss=https%3A%2F%2Fp.example.com&error=server_error", "S",
         "The Planwright could not complete sign-in. Try again."},
        {"error without value", callback + good + "&error", "S", "C"},
        {"empty code", callback + "?state=S&iss=https%3A%2F%2Fp.example.com&code=", "S", noCode},
        {"no code", callback + "?state=S&iss=https%3A%2F%2Fp.example.com", "S", noCode},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        std::string outcome;
        try {
            outcome = PlanwrightAPI::authorizationCode(item.url, item.expectedState, base);
        } catch (const TarnelError& error) {
            outcome = error.what();
        }
        EXPECT_EQ(outcome, item.outcome);
    }
}

TEST(PlanwrightAPI, TokenRequestPostsTheSortedForm)
{
    const auto request =
        PlanwrightAPI::tokenRequest("https://p.example.com/", {{"grant_type", "refresh_token"},
                                                               {"client_id", std::string(PlanwrightAPI::clientID)},
                                                               {"refresh_token", "a b+c/d=é~"},
                                                               {"resource", "https://p.example.com"}});

    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.url, "https://p.example.com/api/oauth/token");
    EXPECT_EQ(request.timeout, std::chrono::milliseconds(60'000));
    EXPECT_EQ(request.headers.value("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(request.headers.value("Accept"), "application/json");
    EXPECT_EQ(request.body, "client_id=brimmoral-tarnel&grant_type=refresh_token&refresh_token=a%20b%2Bc%2Fd%3D%C3%A9~"
                            "&resource=https%3A%2F%2Fp.example.com");
}

TEST(PlanwrightAPI, SquarePageAcceptsOnlyThePaymentProvidersHttpsPages)
{
    struct Case {
        Json value;
        bool accepted;
    };
    const Case cases[] = {
        {"https://squareup.com/pay/abc", true},
        {"https://checkout.SquareUp.com/pay/abc", true},
        {"https://sandbox.squareupsandbox.com/pay", true},
        {"https://squareupsandbox.com/pay", true},
        {"http://squareup.com/pay", false},
        {"https://evilsquareup.com/pay", false},
        {"https://squareup.com.evil.example/pay", false},
        {"squareup.com/pay", false},
        {"https://square up.com", false},
        {42, false},
        {nullptr, false},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.value.dump());
        const auto page = PlanwrightAPI::squarePage(&item.value);
        EXPECT_EQ(page.has_value(), item.accepted);
        if (page) {
            EXPECT_EQ(*page, item.value.get<std::string>());
        }
    }
    EXPECT_FALSE(PlanwrightAPI::squarePage(nullptr));
}

}  // namespace
}  // namespace tarnel
