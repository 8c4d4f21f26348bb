/*
 * Runs the checkout endpoint functions through a client against a scripted server, then checks
 * both what they return and what they sent. A test queues answers for a method and path, makes its
 * calls, and reads the recorded requests afterwards. Answers are used up in the order listed, so
 * the calls in a test must stay in step with its list. Failures are compared as one line of text
 * holding the error's case, its words, a code if it has one, and a status. The last two tests need
 * no server: they call the start reader and the refusal texts directly.
 */
#include "support/PlanwrightClientFixture.h"

#include "core/checkout/PlanwrightCheckoutEndpoints.h"

#include <nlohmann/json.hpp>

namespace tarnel::testing {
namespace {

namespace Endpoints = PlanwrightCheckoutEndpoints;

// This path serves the list and the start status by GET and the start by POST, so
// requestsTo(checkoutsPath) gathers all three kinds.
constexpr const char* checkoutsPath = "/api/tarnel/checkouts";
constexpr const char* actionsPath = "/api/tarnel/checkouts/actions";
// Spelled out here instead of taken from the endpoints, so a change of the wording there has to be
// repeated here.
constexpr const char* unreadablePage = "The Planwright returned checkouts Tarnel could not read. Try again.";

// Joins the text without escaping, so neither argument may hold a quote mark or a backslash. The
// id and the charge must stay, since a checkout without a usable one of either cannot be read.
std::string checkout(const std::string& id, const std::string& quote)
{
    return R"({"id":")" + id + R"(","quoteId":")" + quote + R"(","charge":10,"state":"awaiting_payment"})";
}

class PlanwrightCheckouts : public ClientTest {
protected:
    // Gives "returned" when the call ends normally, otherwise a line such as "declined: Paid
    // [quote_paid] (409)". The brackets are left out when the error carries no code.
    std::string outcome(const std::function<void()>& call) { return planwrightOutcome(call); }
    // Fixes organization 7 and quote E1, so answers meant to succeed must be about E1. The empty
    // last argument sets no check of whether the start is still wanted. Passing std::nullopt
    // starts without an operation key, while a plain start() uses k-1.
    Endpoints::Started start(const std::optional<std::string>& key = "k-1")
    {
        return Endpoints::startCheckout(client(), "7", "E1", key, {});
    }
};

TEST_F(PlanwrightCheckouts, ListSendsItsQueryAndReadsThePage)
{
    // One answer for each of the three calls below: a full page, an empty last page, and one
    // without "live".
    server.on("GET", checkoutsPath,
              {Answer::json(200, R"({"live":true,"next":20,"checkouts":[)" + checkout("a", "E1") + "," +
                                     checkout("b", "E2") + "]}"),
               Answer::json(200, R"({"live":false,"checkouts":[]})"), Answer::json(200, R"({"checkouts":[]})")});
    const RegisterCheckoutList page = Endpoints::checkouts(client(), "7", std::nullopt, std::nullopt);
    EXPECT_TRUE(page.live);
    EXPECT_EQ(page.next, 20);
    ASSERT_EQ(page.checkouts.size(), 2U);
    EXPECT_EQ(page.checkouts[1].id, "b");

    // The 20 handed out as "next" by the first page goes back as the last argument and is sent as
    // "before=20". An answer without "next" reads as std::nullopt, which is how the end of the
    // list shows.
    const RegisterCheckoutList empty = Endpoints::checkouts(client(), "7", std::nullopt, 20);
    EXPECT_FALSE(empty.live);
    EXPECT_TRUE(empty.checkouts.empty());
    EXPECT_EQ(empty.next, std::nullopt);
    // A missing "live" must read as false, not as a failure.
    EXPECT_FALSE(Endpoints::checkouts(client(), "7", "E1", std::nullopt).live);

    const auto requests = requestsTo(checkoutsPath);
    ASSERT_EQ(requests.size(), 3U);
    // The whole query is compared, so the order of the parameters counts, and a filter that was
    // not given must be left out instead of sent empty.
    EXPECT_EQ(requests[0].query, "organizationId=7");
    EXPECT_EQ(requests[1].query, "organizationId=7&before=20");
    EXPECT_EQ(requests[2].query, "organizationId=7&estimateId=E1");
}

TEST_F(PlanwrightCheckouts, ListFailsOnAnythingItCannotTrust)
{
    struct Case {
        std::string answer;
        std::optional<std::string> estimate;
        std::string expected;
    };
    // One bad entry fails the whole page; it is not dropped from the list. An entry that is no
    // object gets the page's message, while an object without a charge gets the single checkout's.
    // When a quote was asked for, each entry must name it: E2 fails for E1, and so does an entry
    // with no quoteId. The status is 0 although the server said 200, because the failure lies in
    // reading the answer.
    const Case rows[] = {
        {R"({"checkouts":[)" + checkout("a", "E1") + ",3]}", std::nullopt, "unavailable: " + std::string(unreadablePage) + " (0)"},
        {R"({"live":true})", std::nullopt, "unavailable: " + std::string(unreadablePage) + " (0)"},
        {R"({"checkouts":[{"id":"a"}]})", std::nullopt,
         "unavailable: The Planwright returned a checkout Tarnel could not read. Try again. (0)"},
        {R"({"checkouts":[)" + checkout("a", "E1") + "," + checkout("b", "E2") + "]}", "E1",
         "unavailable: The Planwright answered about another quote. Try again. (0)"},
        {R"({"checkouts":[{"id":"c","charge":1}]})", "E1",
         "unavailable: The Planwright answered about another quote. Try again. (0)"},
    };
    for (const Case& row : rows) {
        // Setting the path again replaces the answer of the row before.
        server.on("GET", checkoutsPath, Answer::json(200, row.answer));
        EXPECT_EQ(outcome([&] { Endpoints::checkouts(client(), "7", row.estimate, std::nullopt); }), row.expected)
            << row.answer;
    }
}

TEST_F(PlanwrightCheckouts, StartChecksTheQuoteAndTheKey)
{
    // In order: no start, a matching start, a start under k-2, a checkout of quote E2, no checkout
    // at all, and a start under k-9 for the call made without a key.
    server.on("POST", checkoutsPath,
              {Answer::json(200, R"({"checkout":)" + checkout("a", "E1") + "}"),
               Answer::json(200, R"({"checkout":)" + checkout("a", "E1") +
                                     R"(,"start":{"operationKey":"k-1","state":"ready","outcome":"created"}})"),
               Answer::json(200, R"({"checkout":)" + checkout("a", "E1") + R"(,"start":{"operationKey":"k-2"}})"),
               Answer::json(200, R"({"checkout":)" + checkout("a", "E2") + "}"),
               Answer::json(200, R"({"start":{"operationKey":"k-1"}})"),
               Answer::json(200, R"({"checkout":)" + checkout("a", "E1") + R"(,"start":{"operationKey":"k-9"}})")});
    const auto bare = start();
    EXPECT_EQ(bare.checkout.id, "a");
    // A missing start is accepted even though a key was sent; a start that is present must carry
    // the same key.
    EXPECT_EQ(bare.start, std::nullopt);
    const auto echoed = start();
    ASSERT_TRUE(echoed.start);
    EXPECT_EQ(echoed.start->state, CheckoutStart::State::ready);
    EXPECT_EQ(echoed.start->outcome, "created");
    EXPECT_EQ(outcome([&] { start(); }), "unavailable: " + std::string(Endpoints::otherStart) + " (0)");
    EXPECT_EQ(outcome([&] { start(); }),
              "unavailable: The Planwright answered with another quote's checkout. Try again. (0)");
    EXPECT_EQ(outcome([&] { start(); }), "unavailable: The Planwright did not return the checkout. Try again. (0)");
    // Without a key the start is not read, so another key does not matter.
    EXPECT_EQ(outcome([&] { start(std::nullopt); }), "returned");

    const auto requests = requestsTo(checkoutsPath);
    ASSERT_EQ(requests.size(), 6U);
    // Compared as parsed JSON, so the order of keys in the body is free. Without an operation key
    // the field is absent, not null, as the last request shows.
    EXPECT_EQ(parseJson(requests[0].body),
              (Json{{"organizationId", "7"}, {"estimateId", "E1"}, {"operationKey", "k-1"}}));
    EXPECT_EQ(parseJson(requests[5].body), (Json{{"organizationId", "7"}, {"estimateId", "E1"}}));
}

TEST_F(PlanwrightCheckouts, StartKeepsTheCodeOfA4xxRefusal)
{
    struct Case {
        int status;
        std::string body;
        std::string expected;
    };
    // Code and words are both trimmed before they are judged. " busy " is kept as busy, a blank
    // code counts as none and leaves a plain "refused", and blank words count as missing.
    const Case rows[] = {
        {409, R"({"error":"Busy now","code":" busy "})", "declined: Busy now [busy] (409)"},
        {409, R"({"error":"Paid","code":"quote_paid"})", "declined: Paid [quote_paid] (409)"},
        // Without the server's words the code's own sentence, not the send's general one.
        {409, R"({"code":"quote_paid"})", "declined: " + std::string(CheckoutStart::quotePaid) + " [quote_paid] (409)"},
        {409, R"({"error":"  ","code":"quote_paid"})", "declined: " + std::string(CheckoutStart::quotePaid) + " [quote_paid] (409)"},
        {409, R"({"error":"Busy now","code":"  "})", "refused: Busy now (409)"},
        {409, R"({"error":"Busy now"})", "refused: Busy now (409)"},
    };
    for (const Case& row : rows) {
        server.on("POST", checkoutsPath, Answer::json(row.status, row.body));
        EXPECT_EQ(outcome([&] { start(); }), row.expected) << row.body;
    }
    // The code of a refusal is kept even when the start had no key.
    server.on("POST", checkoutsPath, Answer::json(409, R"({"error":"Busy now","code":"busy"})"));
    EXPECT_EQ(outcome([&] { start(std::nullopt); }), "declined: Busy now [busy] (409)");

    // A 429 is not made a coded refusal here: it stays as the client's own request reports it.
    const std::string tooMany = R"({"error":"Slow down","code":"busy"})";
    server.on("POST", checkoutsPath, Answer::json(429, tooMany));
    // The same answer on a path that no endpoint function handles gives the client's own report to
    // compare with, so its wording need not be repeated here.
    server.on("POST", "/plain", Answer::json(429, tooMany));
    EXPECT_EQ(outcome([&] { start(); }), outcome([&] { client().send("POST", "/plain", PlanwrightScope::checkouts); }));
    const std::string paidTooMany = R"({"code":"quote_paid"})";
    server.on("POST", checkoutsPath, Answer::json(429, paidTooMany));
    server.on("POST", "/plain", Answer::json(429, paidTooMany));
    EXPECT_EQ(outcome([&] { start(); }), outcome([&] { client().send("POST", "/plain", PlanwrightScope::checkouts); }));
    // The comparison above would also hold if both sides were declined, so this rules that out.
    EXPECT_EQ(outcome([&] { start(); }).find("declined"), std::string::npos);

    // A refusal whose connection drops before its body ends has no code to keep.
    Answer dropped = Answer::json(409, R"({"error":"Paid","code":"quote_paid"})");
    dropped.dropAfter = 5;
    server.on("POST", checkoutsPath, dropped);
    // Which failure comes out is left open; it must be a failure, and not one that claims a code
    // from a body cut short.
    const std::string lost = outcome([&] { start(); });
    EXPECT_NE(lost, "returned");
    EXPECT_EQ(lost.find("declined"), std::string::npos) << lost;
}

TEST_F(PlanwrightCheckouts, StartSendsNothingOnceNoLongerWanted)
{
    // Counts requests to every path, so a stray request elsewhere would show as well. The callback
    // that answers false stops the start before anything is sent, hence the status 0.
    const std::size_t before = server.requests().size();
    EXPECT_EQ(outcome([&] { Endpoints::startCheckout(client(), "7", "E1", "k-1", [] { return false; }); }),
              "refused: " + std::string(PlanwrightError::replaced) + " (0)");
    EXPECT_EQ(server.requests().size(), before);
}

TEST_F(PlanwrightCheckouts, StartStatusByKey)
{
    // A null start means there is none under this key and is no error, whereas an array in its
    // place is unreadable.
    server.on("GET", checkoutsPath,
              {Answer::json(200, R"({"start":null})"),
               Answer::json(200, R"({"start":{"operationKey":"k-1","state":"READY","error":{"message":"No",
                                     "status":409,"code":"busy","retryable":"true"}}})"),
               Answer::json(200, R"({"start":{"operationKey":"k-2"}})"), Answer::json(200, R"({"start":[]})")});
    EXPECT_EQ(Endpoints::checkoutStartStatus(client(), "7", "k-1"), std::nullopt);
    const auto read = Endpoints::checkoutStartStatus(client(), "7", "k-1");
    ASSERT_TRUE(read);
    // State names are matched by exact case, so "READY" becomes unknown instead of ready or an
    // error.
    EXPECT_EQ(read->state, CheckoutStart::State::unknown);
    // The text "true" counts as true for retryable.
    EXPECT_EQ(read->error, (CheckoutStart::Failure{"No", 409, "busy", true}));
    EXPECT_EQ(outcome([&] { Endpoints::checkoutStartStatus(client(), "7", "k-1"); }),
              "unavailable: " + std::string(Endpoints::otherStart) + " (0)");
    EXPECT_EQ(outcome([&] { Endpoints::checkoutStartStatus(client(), "7", "k-1"); }),
              "unavailable: " + std::string(CheckoutStart::unreadable) + " (0)");
    EXPECT_EQ(requestsTo(checkoutsPath).at(0).query, "organizationId=7&operationKey=k-1");
}

TEST_F(PlanwrightCheckouts, ActionAnswersAboutTheSameCheckout)
{
    // The last answer is a 404 with an empty body. It is reported as notOffered with status 0, not
    // as a refusal with 404.
    server.on("POST", actionsPath,
              {Answer::json(200, R"({"checkout":)" + checkout("a", "E1") + "}"),
               Answer::json(200, R"({"checkout":)" + checkout("b", "E1") + "}"), Answer::json(200, "{}"),
               Answer::json(404, "")});
    EXPECT_EQ(Endpoints::checkoutAction(client(), RegisterCheckoutAction::cancel, "a", {}).id, "a");
    // The action was asked for checkout a, so an answer about b must fail even though it can be
    // read and belongs to the same quote.
    EXPECT_EQ(outcome([&] { Endpoints::checkoutAction(client(), RegisterCheckoutAction::check, "a", {}); }),
              "unavailable: The Planwright answered about another checkout. Try again. (0)");
    EXPECT_EQ(outcome([&] { Endpoints::checkoutAction(client(), RegisterCheckoutAction::check, "a", {}); }),
              "unavailable: The Planwright did not return the checkout. Try again. (0)");
    EXPECT_EQ(outcome([&] { Endpoints::checkoutAction(client(), RegisterCheckoutAction::check, "a", {}); }),
              "notOffered: " + std::string(Endpoints::notOffered) + " (0)");
    EXPECT_EQ(parseJson(requestsTo(actionsPath).at(0).body), (Json{{"id", "a"}, {"action", "cancel"}}));
}

TEST_F(PlanwrightCheckouts, ReadsWaitThirtySecondsAndWritesNinety)
{
    server.on("GET", checkoutsPath, {Answer::json(200, R"({"checkouts":[]})"), Answer::json(200, "{}")});
    server.on("POST", checkoutsPath, Answer::json(200, R"({"checkout":)" + checkout("a", "E1") + "}"));
    server.on("POST", actionsPath, Answer::json(200, R"({"checkout":)" + checkout("a", "E1") + "}"));
    Endpoints::checkouts(client(), "7", std::nullopt, std::nullopt);
    Endpoints::checkoutStartStatus(client(), "7", "k-1");
    start();
    Endpoints::checkoutAction(client(), RegisterCheckoutAction::check, "a", {});
    // Timeouts are set on the client's side and never reach the server, so they are read from the
    // transport's requests.
    std::vector<std::pair<std::string, long long>> seen;
    // The search text is also the start of the actions path, so one condition catches the two
    // reads and the two writes, in the order they were made.
    for (const HTTPRequest& request : transport->requests())
        if (request.url.find("/api/tarnel/checkouts") != std::string::npos)
            seen.emplace_back(request.method, static_cast<long long>(request.timeout.count()));
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, long long>>{
                        {"GET", 30000}, {"GET", 30000}, {"POST", 90000}, {"POST", 90000}}));
}

TEST_F(PlanwrightCheckouts, StartPassesOtherFailuresOn)
{
    // The 504 brings words and a code and keeps both, while the 500 brings a code alone and
    // becomes the general sentence with status 0.
    server.on("POST", checkoutsPath, {Answer::json(504, R"({"error":"Gateway timed out","code":"busy"})"),
                                      Answer::json(500, R"({"code":"busy"})")});
    EXPECT_EQ(outcome([&] { start(); }), "declined: Gateway timed out [busy] (504)");
    EXPECT_EQ(outcome([&] { start(); }),
              "unavailable: The Planwright is not answering right now. Try again in a few minutes. (0)");
}

TEST(CheckoutStartReader, ReadsLeniently)
{
    // The key is trimmed, and an outcome that is not known, here "made", reads as absent instead
    // of failing the start.
    const Json unknownOutcome = Json{{"operationKey", " k "}, {"state", "preparing"}, {"outcome", "made"}};
    const auto start = CheckoutStart::fromJson(&unknownOutcome);
    ASSERT_TRUE(start);
    EXPECT_EQ(start->operationKey, "k");
    EXPECT_EQ(start->state, CheckoutStart::State::preparing);
    EXPECT_EQ(start->outcome, std::nullopt);
    EXPECT_EQ(start->checkout, std::nullopt);
    EXPECT_EQ(start->error, std::nullopt);
    // Leniency ends at the nested checkout: it may be missing, but one without a charge makes the
    // whole start unreadable.
    const Json badCheckout = Json{{"operationKey", "k"}, {"checkout", Json{{"id", "a"}}}};
    EXPECT_THROW(CheckoutStart::fromJson(&badCheckout), PlanwrightError);
    const Json text = "ready";
    EXPECT_THROW(CheckoutStart::fromJson(&text), PlanwrightError);
}

TEST(CheckoutStartRefusal, TextsByCode)
{
    // For quote_paid the server's words win and the built-in sentence fills in when they are
    // empty. For busy the built-in sentence stands whatever words are passed.
    EXPECT_EQ(CheckoutStart::refusal("quote_paid", ""), std::string(CheckoutStart::quotePaid));
    EXPECT_EQ(CheckoutStart::refusal("quote_paid", "Paid already."), "Paid already.");
    EXPECT_EQ(CheckoutStart::refusal("busy", "whatever"),
              "Another Checkout of this quote is being prepared right now. Wait a moment, then choose Checkout "
              "again.");
    // Pins that these codes have a sentence, not what it says.
    for (const char* code : {"quote_already_sold", "preparation_expired", "start_in_progress", "operation_key_reused",
                             "interrupted"})
        EXPECT_TRUE(CheckoutStart::refusal(code, "x").has_value()) << code;
    // Codes are matched by exact case, and an unknown one gives std::nullopt.
    EXPECT_EQ(CheckoutStart::refusal("Busy", "x"), std::nullopt);
}

}  // namespace
}  // namespace tarnel::testing
