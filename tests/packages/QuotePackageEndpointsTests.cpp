/*
 * Checks how several quotes of one customer are paid through a single link: reading the package,
 * adding a gift card, creating the link and comparing it with the plan behind it. The helpers
 * plan() and combinedLink() describe the same sale, so an unchanged link must match and a changed
 * one must not. The endpoint tests queue answers on a loopback server and also look at the
 * requests it received. The tests at the end need no server: they compare plans with links read
 * from JSON and turn a link back into a plan.
 */
#include "support/PlanwrightClientFixture.h"

#include "core/packages/QuotePackageEndpoints.h"
#include "core/planwright/PlanwrightUnmatchedLink.h"

#include <nlohmann/json.hpp>

namespace tarnel::testing {
namespace {

using Kind = PaymentDeductionKind;

constexpr const char* combinedPath = "/api/tarnel/payment-links/combined";
// The order counts: answers and links have to name the quotes in this order.
const std::vector<std::string> asked = {"E1", "E2"};

// A combined link of customer C1 in organization 7 over E1 (300, less deposit R1 of 100) and E2 (200).
std::string combinedLink(const char* customer = "C1", const char* first = "E1", const char* second = "E2")
{
    // The outer estimateId and amount repeat the first quote, while combined.amount is the total,
    // 300 + 200 = 500. Another customer or swapped quotes give a link that is well formed but not
    // the one asked for.
    return std::string(R"({"id":"L1","organizationId":"7","customerId":")") + customer + R"(","estimateId":")" +
           first + R"(","amount":300,"combined":{"amount":500,"quotes":[{"estimateId":")" + first +
           R"(","amount":300,"deposits":[{"retainerId":"R1","amount":100}]},{"estimateId":")" + second +
           R"(","amount":200}]}})";
}

// The first quote has 400 to pay; the deposit of 100 leaves a charge of 300. The second is charged
// its full 200. These are the figures in combinedLink(), so change both together.
QuotePackagePlan plan()
{
    QuotePackagePlan plan;
    plan.quotes = {QuotePackageQuote::make("E1", "Q-1", Decimal(400)), QuotePackageQuote::make("E2", "Q-2", Decimal(200))};
    plan.charges = {{"E1", Decimal(300)}, {"E2", Decimal(200)}};
    plan.deductions = {{"R1", "E1", Decimal(100)}};
    return plan;
}

class QuotePackageTest : public ClientTest {
protected:
    // Returns the error itself, so that tests can compare message, code and status at once.
    PlanwrightError failure(const std::function<void()>& call)
    {
        try {
            call();
        } catch (const PlanwrightError& error) {
            return error;
        }
        ADD_FAILURE() << "no failure";
        // Only there to return something after the failure has been recorded.
        return PlanwrightError::unsupported();
    }
    // Sets the answer anew on each call, so one test can read several packages in turn.
    QuotePackageContext package(const std::string& answer)
    {
        server.on("GET", combinedPath, Answer::json(200, answer));
        return QuotePackageEndpoints::quotePackage(client(), "7", "C1", asked);
    }
};

TEST_F(QuotePackageTest, ReadsThePackageOfTheAskedQuotes)
{
    // The answer mixes good rows with ones to be corrected or dropped: a deposit with nothing
    // available, rows with an empty id, and credits of the kinds "deposit" and "coupon", which are
    // not accepted in that list.
    const auto context = package(std::string(R"({"configured":true,"currency":"usd","creditsProblem":"Later.",
        "quotes":[{"estimateId":"E1","number":"EST-1","total":500,"asked":650},{"estimateId":"E2","total":500,"asked":200}],
        "deposits":[{"retainerId":"R1","total":100,"available":120,"number":"RET-1"},{"retainerId":"R2","total":50,"available":0},
                    {"retainerId":"","total":50,"available":10}],
        "credits":[{"kind":"creditnote","creditId":"N1","total":0,"available":40},{"kind":"payment","creditId":"P1","total":30,"available":40},
                   {"kind":"deposit","creditId":"D1","total":5,"available":5},{"kind":"coupon","creditId":"X","total":5,"available":5},
                   {"kind":"giftcard","creditId":"","total":5,"available":5}],
        "other":[{"estimateId":"E2","number":"EST-2"},{"estimateId":"E9","message":"Not asked."}],
        "link":)") + combinedLink() + "}");

    EXPECT_TRUE(context.configured);
    EXPECT_EQ(context.currency, "USD");
    EXPECT_EQ(context.creditsProblem, "Later.");
    ASSERT_EQ(context.quotes.size(), 2u);
    // More was asked than the quote's total (650 of 500), so what is left is 0 and not -150.
    EXPECT_EQ(context.quotes[0], (QuotePackageQuote{"E1", "EST-1", Decimal(500), Decimal(650), Decimal(0)}));
    // 500 less the 200 already asked leaves 300.
    EXPECT_EQ(context.quotes[1].left, Decimal(300));
    // What is available is capped by the total: R1 has 120 of 100 and counts as 100, P1 has 40 of
    // 30 and counts as 30. A total of 0 sets no cap, so N1 keeps its 40.
    const std::vector<QuotePackageDeposit> deposits = {
        QuotePackageDeposit::deposit("R1", "RET-1", "", Decimal(100), Decimal(100)),
        QuotePackageDeposit::credit(Kind::creditnote, "N1", "", "", Decimal(0), Decimal(40)),
        QuotePackageDeposit::credit(Kind::payment, "P1", "", "", Decimal(30), Decimal(30)),
    };
    EXPECT_EQ(context.deposits, deposits);
    // Credits share the list with deposits, so the kind goes in front of the id to keep a credit
    // apart from a deposit with the same id.
    EXPECT_EQ(context.deposits[1].retainerID, "creditnote:N1");
    // E9 is not among the asked quotes and is dropped. E2 came without a message and gets the
    // standard one.
    ASSERT_EQ(context.blocks.size(), 1u);
    EXPECT_EQ(context.blocks[0].message, "This quote has an unfinished payment link made elsewhere.");
    ASSERT_TRUE(context.link);
    EXPECT_EQ(context.link->id, "L1");
    EXPECT_EQ(requestsTo(combinedPath).at(0).query, "organizationId=7&customerId=C1&estimateIds=E1%2CE2");
}

TEST_F(QuotePackageTest, QuotesAnsweredOutOfOrderFail)
{
    // Swapped quotes, a missing quote and a quote without a total all fail the whole package
    // rather than being shown in part.
    const std::string quotes[] = {
        R"({"quotes":[{"estimateId":"E2","total":1},{"estimateId":"E1","total":1}]})",
        R"({"quotes":[{"estimateId":"E1","total":1}]})",
        R"({"quotes":[{"estimateId":"E1","total":1},{"estimateId":"E2"}]})",
    };
    for (const std::string& answer : quotes) {
        SCOPED_TRACE(answer);
        EXPECT_EQ(failure([&] { package(answer); }),
                  PlanwrightError::unavailable("The Planwright answered about other quotes. Try again."));
    }
}

TEST_F(QuotePackageTest, ALinkOfOtherQuotesOrAnotherCustomerIsDropped)
{
    const std::string quotes = R"("quotes":[{"estimateId":"E1","total":1},{"estimateId":"E2","total":1}])";
    // A link that doesn't fit is left out quietly while the package itself is still read. Here the
    // quotes are swapped, below the customer is another.
    EXPECT_FALSE(package("{" + quotes + R"(,"link":)" + combinedLink("C1", "E2", "E1") + "}").link);
    EXPECT_FALSE(package("{" + quotes + R"(,"link":)" + combinedLink("C2") + "}").link);
}

TEST_F(QuotePackageTest, GiftCardMustComeBackAsAGiftCard)
{
    // The second answer is a valid credit of the wrong kind, which must not pass for a gift card.
    server.on("POST", std::string(combinedPath) + "/gift-card",
              {Answer::json(200, R"({"credit":{"kind":"giftcard","creditId":"G1","total":50,"available":50,"number":"77"}})"),
               Answer::json(200, R"({"credit":{"kind":"creditnote","creditId":"N1","total":50,"available":50}})")});
    EXPECT_EQ(QuotePackageEndpoints::giftCard(client(), "7", "C1", asked, " 7 7 "),
              QuotePackageDeposit::credit(Kind::giftcard, "G1", "77", "", Decimal(50), Decimal(50)));
    // The number is sent as typed, spaces included; the credit takes the number the server answers
    // with, "77".
    EXPECT_EQ(parsedJson(requestsTo(std::string(combinedPath) + "/gift-card").at(0).body),
              parsedJson(R"({"organizationId":"7","customerId":"C1","estimateIds":["E1","E2"],"gan":" 7 7 "})"));
    EXPECT_EQ(failure([&] { QuotePackageEndpoints::giftCard(client(), "7", "C1", asked, "77"); }),
              PlanwrightError::unavailable("The Planwright didn't return the gift card. Try again."));
}

TEST_F(QuotePackageTest, CreateCombinedLinkReturnsOnlyTheLinkOfThePlan)
{
    const std::string another = "The Planwright answered with another payment link. Nothing was copied; refresh the "
                                "package to see its quotes' links.";
    // One answer for each call: the right link, then one of another customer, then one with the
    // quotes swapped.
    server.on("POST", combinedPath,
              {Answer::json(200, R"({"link":)" + combinedLink() + "}"),
               Answer::json(200, R"({"link":)" + combinedLink("C2") + "}"),
               Answer::json(200, R"({"link":)" + combinedLink("C1", "E2", "E1") + "}")});
    EXPECT_EQ(QuotePackageEndpoints::createCombinedLink(client(), "7", "C1", plan(), nullptr).id, "L1");
    // The credits list is sent even when empty, and the deposit names the quote it is taken from.
    EXPECT_EQ(parsedJson(requestsTo(combinedPath).at(0).body), parsedJson(R"({"organizationId":"7","customerId":"C1",
        "quotes":[{"estimateId":"E1","amount":300},{"estimateId":"E2","amount":200}],
        "deposits":[{"retainerId":"R1","estimateId":"E1","amount":100}],"credits":[]})"));
    // Refused, the answered link is still handed on: it exists and sells the quotes it names.
    for (const char* answered : {"the other customer's", "the quotes in another order"}) {
        try {
            QuotePackageEndpoints::createCombinedLink(client(), "7", "C1", plan(), nullptr);
            ADD_FAILURE() << answered << " was taken";
        } catch (const PlanwrightUnmatchedLink& refused) {
            // The cast compares just the error part; the link it carries is checked on the next
            // line.
            EXPECT_EQ(static_cast<const PlanwrightError&>(refused), PlanwrightError::unavailable(another)) << answered;
            EXPECT_EQ(refused.link().id, "L1") << answered;
        }
    }
}

TEST_F(QuotePackageTest, ACombinedLinkIsSentOnceAndALostAnswerIsUncertain)
{
    // The last argument is asked before sending. When it answers false, the call stops with the
    // code "replaced" and no request goes out; nullptr means that nothing is asked.
    EXPECT_EQ(failure([&] { QuotePackageEndpoints::createCombinedLink(client(), "7", "C1", plan(), [] { return false; }); }),
              PlanwrightError::refused(PlanwrightError::replaced, 0));
    EXPECT_TRUE(requestsTo(combinedPath).empty());

    Answer cut = Answer::json(200, R"({"link":{}})");
    // The connection breaks off during the answer, when the server already has the request. The
    // link may therefore exist, and the error has to say so rather than report a plain failure.
    cut.dropAfter = 3;
    server.on("POST", combinedPath, cut);
    EXPECT_EQ(failure([&] { QuotePackageEndpoints::createCombinedLink(client(), "7", "C1", plan(), nullptr); }),
              PlanwrightError::declined("The Planwright may have made the package's payment link before its answer "
                                        "was lost. Refresh the package to see its quotes' links before asking again.",
                                        "uncertain", 0));
    // One request and no automatic retry: a second could create a second link for the same quotes.
    EXPECT_EQ(requestsTo(combinedPath).size(), 1u);
}

TEST(QuotePackagePlan, MatchesItsLinkWhateverTheOrderOfDeductions)
{
    QuotePackagePlan twoDeductions = plan();
    // A credit is a deduction like a deposit, named by kind and id: "creditnote:N1" in the plan
    // stands for kind "creditnote" with creditId "N1" in the link.
    twoDeductions.deductions.push_back({"creditnote:N1", "E1", Decimal(20)});
    // The text is placed where the deposits list stands, and it may go on with a "credits" member
    // after the list.
    const auto link = [](const char* deposits) {
        return PlanwrightPaymentLink::read(parsedJson(
            std::string(R"({"id":"L1","organizationId":"7","customerId":"C1","estimateId":"E1","amount":300,
            "combined":{"amount":500,"quotes":[{"estimateId":"E1","amount":300,"deposits":)") +
            deposits + R"(},{"estimateId":"E2","amount":200}]}})"));
    };
    // Amounts compare by value, so 20.00 equals 20.
    EXPECT_TRUE(twoDeductions.matches(link(R"([{"retainerId":"R1","amount":100}],
        "credits":[{"kind":"creditnote","creditId":"N1","amount":20.00}])")));
    // The plan has a deduction that the link lacks.
    EXPECT_FALSE(twoDeductions.matches(link(R"([{"retainerId":"R1","amount":100}])")));
    // Same id and amount but a different kind, so it is a different credit.
    EXPECT_FALSE(twoDeductions.matches(link(R"([{"retainerId":"R1","amount":100}],
        "credits":[{"kind":"payment","creditId":"N1","amount":20}])")));
    // A link for a single quote has no combined part and can't match a package of two.
    EXPECT_FALSE(plan().matches(PlanwrightPaymentLink::read(parsedJson(R"({"id":"L1","estimateId":"E1","amount":1})"))));
}

TEST(QuotePackagePlan, ReadBackFromItsLinkItSendsTheSameDeductionsAgain)
{
    const auto link = PlanwrightPaymentLink::read(parsedJson(
        R"({"id":"L1","organizationId":"7","customerId":"C1","estimateId":"E1","amount":300,
        "combined":{"amount":500,"quotes":[{"estimateId":"E1","amount":300,"deposits":[{"retainerId":"R1","amount":100}],
        "credits":[{"kind":"creditnote","creditId":"N1","amount":20}]},{"estimateId":"E2","amount":200}]}})"));
    // Rebuilds the plan from the link alone, so that a package can be asked for again with the
    // same charges and deductions.
    const QuotePackagePlan again = QuotePackagePlan::of(link);
    ASSERT_EQ(again.quotes.size(), 2u);
    EXPECT_EQ(again.quotes[1].estimateID, "E2");
    EXPECT_TRUE(again.matches(link));
    // The plan holds deposits and credits in one list; the body has to separate them again, and
    // "creditnote:N1" is split back into kind and id.
    const Json body = again.body("7", "C1");
    EXPECT_EQ(body["deposits"], parsedJson(R"([{"retainerId":"R1","estimateId":"E1","amount":100}])"));
    EXPECT_EQ(body["credits"],
              parsedJson(R"([{"kind":"creditnote","creditId":"N1","estimateId":"E1","amount":20}])"))
        << "a credit goes back as a credit, named by its own id";
    // These are the charges after deductions, 300 and 200, as they stand in the link.
    EXPECT_EQ(body["quotes"], parsedJson(R"([{"estimateId":"E1","amount":300},{"estimateId":"E2","amount":200}])"));
    // Without a combined part there is no package to rebuild, and the plan comes back without
    // quotes instead of throwing.
    EXPECT_TRUE(QuotePackagePlan::of(PlanwrightPaymentLink::read(parsedJson(R"({"id":"L2","estimateId":"E1","amount":1})")))
                    .quotes.empty());
}

}  // namespace
}  // namespace tarnel::testing
