/*
 * Runs the Shopify order endpoint against the fixture's server and checks both what is sent and
 * how each answer or refusal is reported. Answers are assembled from small JSON builders, and
 * failures are flattened to one line of text so that kind, message and status are compared
 * together. Some refusals must come before any request leaves, so those tests also check that the
 * server saw nothing.
 */
#include "support/PlanwrightClientFixture.h"

#include "core/planwright/RequestTicket.h"
#include "core/shopify/PlanwrightShopifyEndpoints.h"

namespace tarnel::testing {
namespace {

namespace Endpoints = PlanwrightShopifyEndpoints;
constexpr const char* ordersPath = "/api/tarnel/shopify-orders";
// The closing (0) stands where an HTTP status would be: the server did answer 200, but the body
// could not be used.
constexpr const char* unreadable =
    "unavailable: The Planwright returned Shopify orders Tarnel could not read. Try again. (0)";

// `total` is pasted in as raw JSON, so a text amount must bring its own quotes. Passing `10.5`
// makes a bare number on purpose.
std::string orderJSON(const std::string& id, const std::string& total = R"("10.00")")
{
    return R"({"id":")" + id + R"(","name":"#)" + id + R"(","currency":"USD","total":)" + total +
           R"(,"refunded":"0","payments":[],"refunds":[]})";
}

// `next` is raw JSON too: `null`, a quoted cursor, or a number for the malformed case.
std::string pageJSON(const std::string& organization, const std::string& orders, const std::string& next = "null")
{
    return R"({"organizationId":")" + organization + R"(","orders":[)" + orders + R"(],"next":)" + next + "}";
}

class PlanwrightShopify : public ClientTest {
protected:
    // Organization "7" is fixed here, with no ticket and no still-current check; tests that need
    // those call the endpoint directly.
    ShopifyOrderPage read(const std::optional<std::string>& after = std::nullopt)
    {
        return Endpoints::shopifyOrders(client(), "7", after, nullptr, nullptr);
    }
    // The page is dropped, since only the way the call ended is of interest.
    std::string outcome(const std::optional<std::string>& after = std::nullopt)
    {
        return planwrightOutcome([&] { read(after); });
    }
};

TEST_F(PlanwrightShopify, PagesFollowTheirCursorAndSendItOnlyWhenGiven)
{
    // The two answers are used in turn, one for each read below.
    server.on("GET", ordersPath,
              {Answer::json(200, pageJSON("7", orderJSON("1") + "," + orderJSON("2"), R"("c2")")),
               Answer::json(200, pageJSON("7", orderJSON("3"), R"("")"))});
    const ShopifyOrderPage first = read();
    // Asserted rather than expected, because `orders[1]` would reach past the end of a shorter
    // list.
    ASSERT_EQ(first.orders.size(), 2U);
    EXPECT_EQ(first.orders[1].id, "2");
    EXPECT_EQ(first.next, "c2");
    EXPECT_EQ(first.organizationID, "7");
    // The cursor from the first page is passed on unchanged, and it must show up as `after=c2` in
    // the second query.
    const ShopifyOrderPage last = read(first.next);
    EXPECT_EQ(last.orders.size(), 1U);
    EXPECT_EQ(last.next, std::nullopt);
    const auto requests = requestsTo(ordersPath);
    ASSERT_EQ(requests.size(), 2U);
    EXPECT_EQ(requests[0].query, "organizationId=7");
    EXPECT_EQ(requests[1].query, "organizationId=7&after=c2");
    EXPECT_EQ(requests[0].headers.value("Authorization"), "Bearer access-1");
}

TEST_F(PlanwrightShopify, AnswersThatCannotBeTrustedFailTheWholePage)
{
    // One bad part spoils the page: in the first case order 1 is sound, yet the amount 10.5 in
    // order 2 fails both. A `next` equal to the cursor just sent is refused as well, since
    // following it would ask for the same page forever.
    struct Case {
        const char* name;
        std::string body;
        std::optional<std::string> after;
        std::string outcome;
    } cases[] = {
        {"an amount as a JSON number", pageJSON("7", orderJSON("1") + "," + orderJSON("2", "10.5")), {}, unreadable},
        {"another organization", pageJSON("8", orderJSON("1")), {},
         "refused: The Planwright answered for another Zoho Books organization. Try again. (409)"},
        {"no organization", R"({"orders":[]})", {}, unreadable},
        {"orders not a list", R"({"organizationId":"7","orders":{}})", {}, unreadable},
        {"a cursor that does not move", pageJSON("7", orderJSON("1"), R"("c2")"), "c2", unreadable},
        {"a cursor that is no text", pageJSON("7", orderJSON("1"), "5"), {}, unreadable},
    };
    for (const auto& each : cases) {
        // Every case is served with status 200, so the failure has to come from reading the body.
        // The 409 expected for another organization is therefore not the server's status.
        server.on("GET", ordersPath, Answer::json(200, each.body));
        EXPECT_EQ(outcome(each.after), each.outcome) << each.name;
    }
}

TEST_F(PlanwrightShopify, NothingIsSentWithoutAnOrganization)
{
    // An ID with a letter or a leading space is refused as it stands; it is not trimmed or cut
    // down to its digits.
    for (const char* organization : {"", "7a", " 7"})
        EXPECT_EQ(failureText([&] { Endpoints::shopifyOrders(client(), organization, std::nullopt, nullptr, nullptr); }),
                  "Choose a Zoho Books organization first.");
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(PlanwrightShopify, AnExpiredTokenIsNotRenewedAndASignedOutAnswerIsDeclined)
{
    // This sign-in is already past its expiry. The call is declined before sending, hence status 0
    // and no request, not even one to renew the token.
    makeClient(signedIn(-10));
    server.on("GET", ordersPath, Answer::json(200, pageJSON("7", "")));
    EXPECT_EQ(outcome(),
              "declined: The Planwright didn't accept this sign-in for Shopify orders. Sign in again in Settings → "
              "Brimmoral account if it keeps happening. [token_expired] (0)");
    EXPECT_TRUE(server.requests().empty());

    // A new client with a current token is needed, or the call would stop at the expiry check
    // again and never receive the 401.
    makeClient(signedIn());
    server.on("GET", ordersPath, Answer::json(401, R"({"error":"invalid_token"})"));
    EXPECT_EQ(outcome(),
              "declined: The Planwright didn't accept this sign-in for Shopify orders. Sign in again in Settings → "
              "Brimmoral account if it keeps happening. [signed_out] (401)");
}

TEST_F(PlanwrightShopify, TheTicketAndTheStillCurrentCheckReachTheRequest)
{
    server.on("GET", ordersPath, Answer::json(200, pageJSON("7", "")));
    auto ticket = std::make_shared<RequestTicket>();
    // The ticket is invalidated before the call starts, so the request must be refused without
    // reaching the server.
    ticket->invalidate();
    EXPECT_EQ(planwrightOutcome([&] { Endpoints::shopifyOrders(client(), "7", std::nullopt, ticket, nullptr); }),
              "refused: " + std::string(PlanwrightError::replaced) + " (0)");
    // The flag proves that the callback really ran; the refusal text alone is the same one the
    // ticket gives.
    bool asked = false;
    EXPECT_EQ(planwrightOutcome([&] {
                  Endpoints::shopifyOrders(client(), "7", std::nullopt, nullptr, [&] {
                      asked = true;
                      return false;
                  });
              }),
              "refused: " + std::string(PlanwrightError::replaced) + " (0)");
    EXPECT_TRUE(asked);
    EXPECT_TRUE(server.requests().empty());
}

}  // namespace
}  // namespace tarnel::testing
