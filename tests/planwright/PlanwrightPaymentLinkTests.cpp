/*
 * Covers payment links from parsing to wording to the calls that list, create and act on them.
 * Parsing tests change one valid JSON link and read it again, and wording tests run under a fixed
 * English locale. The endpoint tests queue server answers and use them up in call order. A rule
 * runs through the endpoint tests: an answer about another quote, link, retainer or amount becomes
 * a failure instead of a result. For creation, failures that may have left a link behind are kept
 * apart from those that certainly did not.
 */
#include "support/PlanwrightClientFixture.h"

#include "core/common/TarnelError.h"
#include "core/planwright/PlanwrightPaymentLinkEndpoints.h"

#include <nlohmann/json.hpp>

namespace tarnel::testing {
namespace {

using Link = PlanwrightPaymentLink;

// The two messages differ only in naming the combined part, which lets a test tell a link that
// fails on its own members from one that fails in its combined details.
constexpr const char* unreadableLink = "The Planwright returned a payment link Tarnel could not read.";
constexpr const char* unreadableCombined = "The Planwright returned a combined payment link Tarnel could not read.";

// The values are awkward on purpose for the reader: a padded ID, a lower-case currency, an amount
// given as a string, a flag given as "TRUE" and a blank flag. Each call parses a fresh object, so
// a test can change its copy freely.
Json link()
{
    return parsedJson(R"({"id":" L1 ","organizationId":"7","estimateId":"E1","estimateNumber":"EST-1","currency":"usd",
        "amount":"250.10","state":"open","squareStatus":"partially_paid","url":"https://checkout.squareup.com/pay/1",
        "payments":[{"amount":10,"fee":0.59,"date":"2026-01-02","removedInBooks":"TRUE"}],
        "notInBooks":[{"amount":5,"why":"fee"}],"closedByHand":"no","waiting":"  ","problem":" Card declined "})");
}

// Turns both outcomes into one string, so a table can list "read" beside the error texts. Only
// TarnelError is caught; another exception type would escape and fail the test.
std::string readError(const Json& json)
{
    try {
        Link::read(json);
    } catch (const TarnelError& error) {
        return error.what();
    }
    return "read";
}

TEST(PlanwrightPaymentLink, ReadsEveryMemberWithItsFallback)
{
    const Link read = Link::read(link());
    EXPECT_EQ(read.id, "L1");
    EXPECT_EQ(read.currency, "USD");
    EXPECT_EQ(read.amount, *Decimal::parse("250.10"));
    // The JSON has no quote total, so this is the fallback of zero.
    EXPECT_EQ(read.quoteTotal, Decimal(0));
    EXPECT_EQ(read.state, Link::State::open);
    // The state is open, but the label comes from the finer partially_paid status.
    EXPECT_EQ(read.statusLabel(), "Partly paid");
    EXPECT_EQ(read.url, "https://checkout.squareup.com/pay/1");
    ASSERT_EQ(read.payments.size(), 1u);
    EXPECT_EQ(read.payments[0].fee, *Decimal::parse("0.59"));
    // The text "TRUE" counts as true whatever its letter case, while "no" and a blank string below
    // count as false.
    EXPECT_TRUE(read.payments[0].removedInBooks);
    EXPECT_EQ(read.notInBooks.size(), 1u);
    EXPECT_FALSE(read.closedByHand);
    EXPECT_FALSE(read.waiting);
    EXPECT_EQ(read.problem, "Card declined");
    // The JSON carries a quote number but none for the link itself, hence the placeholder.
    EXPECT_EQ(read.displayNumber(), "New link");
    EXPECT_TRUE(read.isUnfinished());
}

TEST(PlanwrightPaymentLink, WrongShapedMembersFallBack)
{
    Json json = link();
    // State names are matched with their letter case: "cancelled" is known, "CANCELLED" is not.
    // The label then becomes "Unknown" even though the partially_paid status is still there.
    json["state"] = "CANCELLED";
    // One element of the wrong shape empties the whole list; the valid first payment isn't kept on
    // its own.
    json["payments"] = parsedJson(R"([{"amount":1},"two"])");
    // Only the scheme differs from the accepted address, so plain http is enough for the URL to be
    // dropped while the link stays readable.
    json["url"] = "http://checkout.squareup.com/pay/1";
    const Link read = Link::read(json);
    EXPECT_EQ(read.state, Link::State::unknown);
    EXPECT_EQ(read.statusLabel(), "Unknown");
    EXPECT_TRUE(read.payments.empty());
    EXPECT_FALSE(read.url);
}

TEST(PlanwrightPaymentLink, MissingIdentityOrAmountIsUnreadable)
{
    for (const char* key : {"id", "estimateId", "amount"}) {
        SCOPED_TRACE(key);
        Json json = link();
        // Blank text counts as missing for all three keys, including the amount, which has no zero
        // fallback as the quote total does.
        json[key] = "  ";
        EXPECT_EQ(readError(json), unreadableLink);
    }
    // A top-level array must give the same error as a bad link, not an exception from the JSON
    // library.
    EXPECT_EQ(readError(parsedJson("[]")), unreadableLink);
}

TEST(PlanwrightPaymentLink, CancelledLabels)
{
    // The same object is changed step by step, so each label is read with the earlier changes
    // still in place.
    Json json = link();
    json["state"] = "cancelled";
    EXPECT_EQ(Link::read(json).statusLabel(), "Cancelled");
    // A single collected cent is enough to turn "Cancelled" into "Closed".
    json["collected"] = 0.01;
    EXPECT_EQ(Link::read(json).statusLabel(), "Closed");
    // An object naming a person counts as closed by hand, and it wins over the collected amount
    // set just before.
    json["closedByHand"] = parsedJson(R"({"name":"Bo"})");
    EXPECT_EQ(Link::read(json).statusLabel(), "Closed by hand");
    // Only the state changes. The entry not in Books and the problem text are still there, and a
    // paid link in that condition still counts as unfinished.
    json["state"] = "paid";
    EXPECT_TRUE(Link::read(json).isUnfinished());
}

// Resets the link's own amount to 100, so a combined part is consistent only if it lists quote E1
// with exactly 100 and its quotes add up to the combined amount.
Json combinedLink(const char* combined)
{
    Json json = link();
    json["amount"] = 100;
    json["combined"] = parsedJson(combined);
    return json;
}

TEST(PlanwrightPaymentLink, CombinedLinksMustAddUpAndNameTheirOwnQuote)
{
    struct Row {
        const char* name;
        const char* combined;
        const char* expected;
    };
    // Null means the link isn't combined. In the accepted row 100 + 50 = 150 and E1 has its 100.
    // The row with E1 at 50 also adds up to 150 but disagrees with the link's own 100, and the
    // repeated quote adds up too (100 + 0), so those two fail on other rules than the sum.
    const Row rows[] = {
        {"null", "null", "read"},
        {"adds up", R"({"amount":150,"quotes":[{"estimateId":"E1","amount":100},{"estimateId":"E2","amount":50}]})",
         "read"},
        {"short by a cent", R"({"amount":100,"quotes":[{"estimateId":"E1","amount":99.99}]})", unreadableCombined},
        {"own quote missing", R"({"amount":100,"quotes":[{"estimateId":"E9","amount":100}]})", unreadableCombined},
        {"own quote other amount",
         R"({"amount":150,"quotes":[{"estimateId":"E1","amount":50},{"estimateId":"E2","amount":100}]})",
         unreadableCombined},
        {"credit of kind deposit",
         R"({"amount":100,"quotes":[{"estimateId":"E1","amount":100,"credits":[{"kind":"deposit","creditId":"1","amount":1}]}]})",
         unreadableCombined},
        {"deposits not a list", R"({"amount":100,"quotes":[{"estimateId":"E1","amount":100,"deposits":{}}]})",
         unreadableCombined},
        {"same quote twice",
         R"({"amount":100,"quotes":[{"estimateId":"E1","amount":100},{"estimateId":"E1","amount":0}]})",
         unreadableCombined},
        {"no quotes", R"({"amount":100,"quotes":[]})", unreadableCombined},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(readError(combinedLink(row.combined)), row.expected);
    }
}

// The locale object is a member, so it lives for the whole of each test. The expected captions
// contain formatted money and a joined list, which depend on it.
class PlanwrightPaymentLinkText : public ::testing::Test {
    EnglishLocale english_;
};

TEST_F(PlanwrightPaymentLinkText, CombinedCaptionNamesQuotesAndDeductions)
{
    // The quotes add up to 1000 + 1000 + 500 = 2500. The deposit of 100 and the credits of 5 and 2
    // aren't subtracted from that sum; they only appear in the caption.
    const auto combined = Link::Combined::read(parsedJson(R"({"amount":2500,"quotes":[
        {"estimateId":"1","estimateNumber":"EST-001","amount":1000,"deposits":[{"retainerId":"R7","number":"RET-7","amount":100}]},
        {"estimateId":"2","estimateNumber":"EST-002","amount":1000,"credits":[{"kind":"giftcard","creditId":"77","amount":5},{"kind":"creditnote","creditId":"9","number":"CN-9","amount":2}]},
        {"estimateId":"3","estimateNumber":"EST-003","amount":500}]})"));
    ASSERT_TRUE(combined);
    // Credits end up in the same list as deposits, under an ID made of kind and credit ID. The
    // gift card has no number, so the caption shows this ID, while the credit note shows CN-9.
    EXPECT_EQ(combined->quotes[1].deposits[0].retainerID, "giftcard:77");
    EXPECT_EQ(combined->caption("USD"),
              "Part of one $2,500.00 payment link for quotes EST-001, EST-002 and EST-003, less deposit RET-7 "
              "($100.00), gift card giftcard:77 ($5.00), credit note CN-9 ($2.00).");

    // Without a quote number the caption falls back to the quote's ID.
    const auto single = Link::Combined::read(parsedJson(R"({"amount":10,"quotes":[{"estimateId":"42","amount":10}]})"));
    ASSERT_TRUE(single);
    EXPECT_EQ(single->caption("USD"), "Part of one $10.00 payment link for quotes ID 42.");
}

TEST_F(PlanwrightPaymentLinkText, OtherLinkExplanations)
{
    // No owner name is given, so the text says "Someone else". The amount "12.5" is written out
    // with two decimals.
    PlanwrightOtherLink other =
        PlanwrightOtherLink::read(parsedJson(R"({"source":"tarnel","amount":"12.5","currency":"usd"})"));
    EXPECT_EQ(other.explanation(),
              "Someone else made an unfinished $12.50 payment link for this quote in Tarnel. It has "
              "to be paid or cancelled there before another is made.");
    // A missing source reads as "planwright", which also changes the place named in the
    // explanation.
    other = PlanwrightOtherLink::read(parsedJson(R"({"amount":3,"currency":"USD"})"));
    EXPECT_EQ(other.source, "planwright");
    EXPECT_EQ(other.explanation(), "This quote has an unfinished $3.00 payment link made in the Planwright. It has to "
                                   "be paid or cancelled there before another is made.");
}

class PlanwrightLinkOperations : public ClientTest {};

TEST_F(PlanwrightLinkOperations, LinksOfAQuote)
{
    // The answers hold, in order: a good link beside one without an ID, a link of another quote,
    // an unreadable link of another organization, and unreadable entries next to a stated other
    // link.
    server.on("GET", "/api/tarnel/payment-links",
              {Answer::json(200, R"({"configured":true,"asked":"40","links":[
                   {"id":"L1","organizationId":"7","estimateId":"E1","amount":10,"state":"open"},
                   {"id":"","organizationId":"7","estimateId":"E1","amount":10}]})"),
               Answer::json(200, R"({"links":[{"id":"L2","organizationId":"7","estimateId":"E2","amount":10}]})"),
               Answer::json(200, R"({"links":[{"id":"","organizationId":"8","estimateId":"E1","amount":10}]})"),
               Answer::json(200, R"({"links":[{"id":"L1"},"x"],"other":{"source":"tarnel","ownerName":"Bo"}})")});
    auto links = PlanwrightPaymentLinkEndpoints::links(client(), "7", "E1");
    EXPECT_TRUE(links.configured);
    EXPECT_EQ(links.asked, Decimal(40));
    ASSERT_EQ(links.links.size(), 1u);
    ASSERT_TRUE(links.other);
    // The entry without an ID is left out of the list but not lost: it shows up as the other link,
    // with a source that marks it unreadable.
    EXPECT_EQ(links.other->source, "unreadable");
    EXPECT_EQ(requestsTo("/api/tarnel/payment-links").at(0).query, "organizationId=7&estimateId=E1");

    try {
        PlanwrightPaymentLinkEndpoints::links(client(), "7", "E1");
        FAIL() << "no error";
    } catch (const PlanwrightError& error) {
        EXPECT_EQ(error, PlanwrightError::unavailable("The Planwright answered about another quote. Try again."));
    }
    // This checks only the exception type, and a type derived from TarnelError would pass as well.
    EXPECT_THROW(PlanwrightPaymentLinkEndpoints::links(client(), "7", "E1"), TarnelError);

    // Both entries are unreadable, yet the call succeeds with an empty list, and the other link
    // the server named is reported instead of an unreadable marker.
    links = PlanwrightPaymentLinkEndpoints::links(client(), "7", "E1");
    EXPECT_TRUE(links.links.empty());
    EXPECT_EQ(links.other->ownerName, "Bo");
}

TEST_F(PlanwrightLinkOperations, PayableChecksTheLinkAndRetainer)
{
    // Shared by the first three answers so that only the payable part differs. Its retainer R1 and
    // currency are what that part is checked against or completed from.
    const std::string linkJson = R"({"id":"L1","estimateId":"E1","amount":10,"currency":"cad","retainerId":"R1"})";
    server.on(
        "POST", "/api/tarnel/payment-links/actions",
        {Answer::json(
             200,
             R"({"link":)" + linkJson +
                 R"(,"payable":{"url":"https://checkout.squareup.com/pay/x","amountDue":"7.5","retainerId":"R1"}})"),
         Answer::json(200, R"({"link":)" + linkJson + R"(,"payable":{"url":"https://evil.example/x","amountDue":1}})"),
         Answer::json(
             200, R"({"link":)" + linkJson +
                      R"(,"payable":{"url":"https://checkout.squareup.com/pay/x","amountDue":1,"retainerId":"R2"}})"),
         Answer::json(200, R"({"link":{"id":"L9","estimateId":"E1","amount":10}})")});
    const auto [link, payable] = PlanwrightPaymentLinkEndpoints::payable(client(), "L1");
    EXPECT_EQ(link.id, "L1");
    EXPECT_EQ(payable.amountDue, *Decimal::parse("7.5"));
    // The payable part names no currency, so it takes the link's "cad", in upper case.
    EXPECT_EQ(payable.currency, "CAD");
    // Both sides are parsed, so the order of keys in the body doesn't matter.
    EXPECT_EQ(parsedJson(requestsTo("/api/tarnel/payment-links/actions").at(0).body),
              parsedJson(R"({"id":"L1","action":"payable"})"));

    // These follow the order of the remaining answers: a URL on another host, which counts as no
    // payable part at all, then retainer R2 instead of R1, then link L9 instead of L1.
    const char* const expected[] = {
        "The Planwright did not say what can be paid on this link. Nothing was sent; try again.",
        "The Planwright answered with another retainer invoice for this link. Nothing was sent; try again.",
        "The Planwright answered about another payment link. Nothing was sent; try again.",
    };
    for (const char* message : expected) {
        try {
            PlanwrightPaymentLinkEndpoints::payable(client(), "L1");
            // Unlike FAIL, this doesn't leave the test, so the remaining messages are still
            // checked.
            ADD_FAILURE() << "no error for " << message;
        } catch (const PlanwrightError& error) {
            EXPECT_EQ(error.errorDescription(), message);
        }
    }
}

TEST_F(PlanwrightLinkOperations, ActionsReturnTheLink)
{
    server.on("POST", "/api/tarnel/payment-links/actions",
              {Answer::json(200, R"({"link":{"id":"L1","estimateId":"E1","amount":10,"state":"cancelled"}})"),
               Answer::json(200, R"({"ok":true})")});
    const auto link = PlanwrightPaymentLinkEndpoints::act(client(), PlanwrightLinkAction::cancel, "L1", std::string("Changed their mind"));
    EXPECT_EQ(link.state, Link::State::cancelled);
    EXPECT_EQ(parsedJson(requestsTo("/api/tarnel/payment-links/actions").at(0).body),
              parsedJson(R"({"id":"L1","action":"cancel","note":"Changed their mind"})"));
    // An answer of ok without a link is a failure, because the caller needs the link's new state.
    try {
        PlanwrightPaymentLinkEndpoints::act(client(), PlanwrightLinkAction::check, "L1", std::nullopt);
        FAIL() << "no error";
    } catch (const PlanwrightError& error) {
        EXPECT_EQ(error.errorDescription(), "The Planwright did not return the payment link. Try again.");
    }
}

TEST_F(PlanwrightLinkOperations, CreateLinkSendsTheExactAmountAndChecksTheAnswer)
{
    // The amount is pasted in without quotes, so it arrives as a JSON number with exactly the
    // digits given; the other arguments become strings.
    const auto answer = [](const char* organization, const char* quote, const char* customer, const char* amount) {
        return Answer::json(200, std::string(R"({"link":{"id":"L9","organizationId":")") + organization +
                                     R"(","estimateId":")" + quote + R"(","customerId":")" + customer +
                                     R"(","amount":)" + amount + "}}");
    };
    const std::string otherQuote = "The Planwright answered with a link for another quote. Nothing was copied; choose "
                                   "Refresh to see this quote's links.";
    const std::string otherAmount = "The Planwright answered with a link for another amount. Nothing was copied; "
                                    "choose Refresh to see this quote's links.";
    struct Row {
        const char* name;
        Answer answer;
        std::string failure;  // empty: the link is returned
    };
    // Each row is compared with the request for 12.50 on quote E1. Amounts are compared by value,
    // so 12.5 passes and 12.49 does not. Organization, quote and customer must all match, and a
    // mismatch in one of them gives the same message.
    const Row rows[] = {
        {"same amount, other digits", answer("7", "E1", "C1", "12.5"), ""},
        {"one cent less", answer("7", "E1", "C1", "12.49"), otherAmount},
        {"other organization", answer("8", "E1", "C1", "12.50"), otherQuote},
        {"other quote", answer("7", "E2", "C1", "12.50"), otherQuote},
        {"other customer", answer("7", "E1", "C2", "12.50"), otherQuote},
        {"no link", Answer::json(200, "{}"), "The Planwright did not return the payment link. Try again."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The path is stubbed again for each row, so each request gets that row's answer.
        server.on("POST", "/api/tarnel/payment-links", row.answer);
        try {
            const auto created =
                PlanwrightPaymentLinkEndpoints::createLink(client(), "7", "E1", "C1", *Decimal::parse("12.50"));
            // A row that expects a failure but gets a link is caught here, because its text isn't
            // empty.
            EXPECT_EQ(row.failure, "");
            EXPECT_EQ(created.id, "L9");
        } catch (const PlanwrightError& error) {
            EXPECT_EQ(error, PlanwrightError::unavailable(row.failure));
        }
    }
    // The raw text is compared here, so this also fixes the form of the number: 12.50 goes out as
    // the number 12.5, not as a string or a rounded value.
    EXPECT_EQ(requestsTo("/api/tarnel/payment-links").at(0).body,
              R"({"amount":12.5,"customerId":"C1","estimateId":"E1","organizationId":"7"})");
}

// A link request whose answer is lost after it went out may have made the link: asking again
// could make a second one, so the failure says so instead of inviting a retry.
TEST_F(PlanwrightLinkOperations, ALostAnswerToCreateLinkIsUncertain)
{
    const std::string uncertain = "The Planwright may have made the payment link before its answer was lost. Choose "
                                  "Refresh to see this quote's links before asking again.";
    Answer cut = Answer::json(200, R"({"link":{"id":"L9"}})");
    cut.dropAfter = 5;
    server.on("POST", "/api/tarnel/payment-links",
              {cut, Answer::json(504, R"({"error":"Gateway timed out"})"), Answer::json(502, "<html>"),
               Answer::json(400, R"({"error":"That amount is too high."})")});
    // Each call sends one request and hands back the error by value. The last return is reached
    // only when no error was thrown, after the failure has been recorded. The client is looked up
    // on each call, so the lambda also works after the client is replaced below.
    const auto failure = [&] {
        try {
            PlanwrightPaymentLinkEndpoints::createLink(client(), "7", "E1", "C1", Decimal(10));
        } catch (const PlanwrightError& error) {
            return error;
        }
        ADD_FAILURE() << "no failure";
        return PlanwrightError::unsupported();
    };
    // Status 0 stands for an answer that never arrived whole. The 504 keeps its status but loses
    // its own text to the uncertain wording, and the 502 with an HTML body is reported like the
    // cut answer, with 0.
    EXPECT_EQ(failure(), PlanwrightError::declined(uncertain, "uncertain", 0));
    EXPECT_EQ(failure(), PlanwrightError::declined(uncertain, "uncertain", 504));
    EXPECT_EQ(failure(), PlanwrightError::declined(uncertain, "uncertain", 0));
    // The server's own refusal is certain: nothing was made.
    EXPECT_EQ(failure(), PlanwrightError::refused("That amount is too high.", 400));
    // Four calls and four requests: an uncertain creation isn't repeated behind the caller's back.
    EXPECT_EQ(requestsTo("/api/tarnel/payment-links").size(), 4u);

    // Nothing sent is a plain failure.
    PlanwrightConnection offline = signedIn();
    // Nothing listens on this port, so the connection fails before a request can go out, and no
    // link can have been made.
    offline.baseURL = LoopbackServer::closedPortURL();
    makeClient(offline);
    EXPECT_EQ(failure(), PlanwrightError::unavailable(
                             "The Planwright could not be reached. Check your connection and try again."));
}

}  // namespace
}  // namespace tarnel::testing
