/*
 * Checks how a page of sales history is requested through the Planwright client and which sentence
 * comes out when that fails. The fixture's server holds prepared answers for a path, read() sends
 * one request through the fixture's client, and requestsTo() shows what was sent.
 * planwrightOutcome() turns a thrown error into one line of text, so kind, message, code and
 * status are compared together. The last test needs no server and hands errors straight to the
 * mapping.
 */
#include "support/PlanwrightClientFixture.h"

#include "core/history/PlanwrightHistoryEndpoint.h"
#include "core/history/SalesHistory.h"

namespace tarnel::testing {
namespace {

namespace Endpoint = PlanwrightHistoryEndpoint;
constexpr const char* historyPath = "/api/tarnel/history";
// The number in parentheses is the status the error carries. It is 0 here although the server
// answered 200, because the failure lies in the content.
constexpr const char* unreadableOutcome =
    "unavailable: The Planwright returned a sales history Tarnel could not read. Try again. (0)";

class PlanwrightHistory : public ClientTest {
protected:
    // The organization and the time zone are fixed. The zone would matter for a filter's dates,
    // which these tests leave unset.
    SalesHistoryPage read(const SalesHistoryFilter& filter = {}, std::optional<std::int64_t> before = std::nullopt)
    {
        return Endpoint::salesHistory(client(), "7", filter, before, "America/New_York");
    }
};

TEST_F(PlanwrightHistory, APageWithItsCursorAndLists)
{
    // The three answers are used up in order, one per read, so the order of the calls below
    // matters. The cursor may come as a number or as digits in text, "TRUE" counts as true, and a
    // list flag that is missing reads as false.
    server.on("GET", historyPath,
              {Answer::json(200, R"({"entries":[{"id":"a","amount":"5"}],"next":1700,"checkouts":true})"),
               Answer::json(200, R"({"entries":[],"next":"12","refunds":"TRUE"})"),
               Answer::json(200, R"({"entries":[],"next":null})")});
    const SalesHistoryPage first = read();
    EXPECT_EQ(first.entries.size(), 1U);
    EXPECT_EQ(first.next, 1700);
    EXPECT_TRUE(first.checkouts);
    EXPECT_FALSE(first.refunds);
    SalesHistoryFilter filter;
    filter.text = " Ada  Stone ";
    filter.kind = SalesHistoryEntry::Kind::exchange;
    const SalesHistoryPage second = read(filter, 1700);
    EXPECT_EQ(second.next, 12);
    EXPECT_TRUE(second.refunds);
    // A null cursor means there is no further page.
    EXPECT_EQ(read().next, std::nullopt);
    const auto requests = requestsTo(historyPath);
    ASSERT_EQ(requests.size(), 3U);
    // With an empty filter and no cursor the organization is the whole query. The zone is not sent
    // as a parameter.
    EXPECT_EQ(requests[0].query, "organizationId=7");
    // The text goes out with its spaces trimmed and collapsed, and the cursor follows the filter's
    // items.
    EXPECT_EQ(requests[1].queryItems(),
              (std::vector<std::pair<std::string, std::string>>{
                  {"organizationId", "7"}, {"q", "Ada Stone"}, {"kind", "exchange"}, {"before", "1700"}}));
}

TEST_F(PlanwrightHistory, UnreadableAnswersAndAMissingEndpoint)
{
    // One bad entry refuses the whole page: in the last body "a" is readable, but "b" has no
    // amount.
    for (const char* body : {"{}", R"({"entries":{}})", R"({"entries":[1]})",
                             R"({"entries":[{"id":"a","amount":1},{"id":"b"}]})"}) {
        server.on("GET", historyPath, Answer::json(200, body));
        EXPECT_EQ(planwrightOutcome([&] { read(); }), unreadableOutcome) << body;
    }
    // A partial page is no JSON: the client's own sentence, as for any answer it cannot read.
    server.on("GET", historyPath, Answer::json(200, R"({"entries":[{"id":"a","amount":1}]")"));
    EXPECT_EQ(planwrightOutcome([&] { read(); }),
              "unavailable: The Planwright returned an answer Tarnel could not read. Try again. (0)");
    // A server without this endpoint answers 404, which becomes the history's own "not available"
    // sentence without a status.
    server.on("GET", historyPath, Answer::text(404, ""));
    EXPECT_EQ(planwrightOutcome([&] { read(); }),
              "notOffered: " + std::string(SalesHistory::notAvailable) + " (0)");
    server.on("GET", historyPath, Answer::json(401, R"({"error":"invalid_token"})"));
    // A token answer stands ready in case the 401 leads to a refresh. The read must still end as
    // signed out.
    server.on("POST", tokenPath, Answer::json(200, tokenBody("access-2", "refresh-2", everyGrant)));
    // The generic request's own refusal passes through unchanged.
    EXPECT_EQ(planwrightOutcome([&] { read(); }),
              "declined: " + std::string(PlanwrightError::checkoutsSignedOut) + " [signed_out] (401)");
}

TEST(PlanwrightHistoryError, NotOfferedAndUnsupportedReadAsNotAvailable)
{
    // The mapping takes and returns an exception_ptr, so the error is wrapped first and rethrown
    // afterwards to compare it by value. An exception of another type would escape the lambda and
    // fail the test.
    const auto mapped = [](PlanwrightError error) {
        try {
            std::rethrow_exception(Endpoint::historyError(std::make_exception_ptr(error)));
        } catch (const PlanwrightError& thrown) {
            return thrown;
        }
    };
    const PlanwrightError notAvailable = PlanwrightError::notOffered(SalesHistory::notAvailable);
    EXPECT_EQ(mapped(PlanwrightError::unsupported()), notAvailable);
    // The history's sentence replaces the message the error came with.
    EXPECT_EQ(mapped(PlanwrightError::notOffered("Nope.")), notAvailable);
    // Other errors keep their message and status, so a 403 refusal is not mistaken for a missing
    // endpoint.
    EXPECT_EQ(mapped(PlanwrightError::refused("No.", 403)), PlanwrightError::refused("No.", 403));
}

}  // namespace
}  // namespace tarnel::testing
