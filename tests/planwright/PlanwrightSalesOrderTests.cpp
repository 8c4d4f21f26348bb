/*
 * Runs the sales order endpoints against the fixture's server, where the pipeline is read with GET
 * and actions are sent with POST on the same path. The client compares the organization and quote
 * in an answer with what was asked, and the tests return matching and foreign ones to show both
 * outcomes. failure() turns the error into text, and request counts show where bad input stops
 * before anything is sent. Where several answers are queued, the calls use them up in order.
 */
#include "support/PlanwrightClientFixture.h"

#include "core/common/TarnelError.h"
#include "core/planwright/PlanwrightSalesOrderEndpoints.h"

#include <nlohmann/json.hpp>

namespace tarnel::testing {
namespace {

constexpr const char* ordersPath = "/api/tarnel/sales-orders";
constexpr const char* anotherQuote = "The Planwright answered about another quote. Try again.";

// Joins the text without escaping, so the arguments must not hold quotes or backslashes. The
// number matters to find, which has no quote ID to compare.
std::string view(const char* organization, const char* quote, const char* number = "EST-1")
{
    return std::string(R"({"organizationId":")") + organization + R"(","estimateId":")" + quote +
           R"(","estimateNumber":")" + number + R"(","result":{"checks":[]}})";
}

class PlanwrightSalesOrders : public ClientTest {
protected:
    // The ending tells the kinds apart: "(0)" is a PlanwrightError without an HTTP status,
    // "refusal:" ends with the quote ID of its view, and a text with no status is another
    // TarnelError, such as one for invalid input.
    std::string failure(const std::function<void()>& call)
    {
        try {
            call();
        } catch (const PlanwrightError& error) {
            return error.errorDescription() + " (" + std::to_string(error.status()) + ")";
        } catch (const SalesOrderRefusal& refusal) {
            return "refusal: " + refusal.message() + " (" + std::to_string(refusal.status()) + ") " +
                   refusal.view().estimateID;
        } catch (const TarnelError& error) {
            return error.what();
        }
        return "returned";
    }
    // Sets the answer and then asks for organization 7, so an answer has to name 7 to be accepted.
    SalesOrderPipeline pipeline(const std::string& answer)
    {
        server.on("GET", ordersPath, Answer::json(200, answer));
        return PlanwrightSalesOrderEndpoints::salesOrders(client(), "7");
    }
};

TEST_F(PlanwrightSalesOrders, PipelineOfTheAskedOrganization)
{
    const auto read = pipeline(R"({"organizationId":" 7 ","canOverride":true,
        "entries":[{"estimateId":"11","estimateNumber":"EST-11","state":"ready"},{"estimateId":"x"}]})");
    // The blanks around the organization are trimmed before the comparison. The entry with the ID
    // "x" is left out without failing the list.
    EXPECT_EQ(read.organizationID, "7");
    EXPECT_TRUE(read.canOverride);
    ASSERT_EQ(read.entries.size(), 1u);
    EXPECT_EQ(read.entries[0].estimateNumber, "EST-11");
    EXPECT_EQ(requestsTo(ordersPath).at(0).query, "organizationId=7");

    EXPECT_TRUE(pipeline(R"({"organizationId":"7","entries":[]})").entries.empty());
    // Permission to override needs a JSON true; neither the text "true" nor the number 1 grants
    // it.
    EXPECT_FALSE(pipeline(R"({"organizationId":"7","entries":[],"canOverride":"true"})").canOverride);
    EXPECT_FALSE(pipeline(R"({"organizationId":"7","entries":[],"canOverride":1})").canOverride);
}

TEST_F(PlanwrightSalesOrders, PipelineRefusals)
{
    const std::string unreadable = "The Planwright returned sales orders Tarnel could not read. Try again. (0)";
    // A numeric organization, an entry that is no object or a missing list fails the whole answer,
    // while an object with a bad ID loses just that entry.
    EXPECT_EQ(failure([&] { pipeline(R"({"organizationId":7,"entries":[]})"); }), unreadable);
    EXPECT_EQ(failure([&] { pipeline(R"({"organizationId":"7","entries":["x"]})"); }), unreadable);
    EXPECT_EQ(failure([&] { pipeline(R"({"organizationId":"7"})"); }), unreadable);
    // The server answered 200; the client itself reports the mismatch as a 409.
    EXPECT_EQ(failure([&] { pipeline(R"({"organizationId":"8","entries":[{"estimateId":"1"}]})"); }),
              "Your Planwright Zoho Books connection uses another organization than Tarnel. Choose the same "
              "organization in both, then try again. (409)");

    const std::size_t sent = server.requests().size();
    // Empty, 41 digits and a letter: each is refused before a request is made, as the count below
    // confirms.
    for (const std::string& organization : {std::string(), std::string(41, '1'), std::string("7a")}) {
        EXPECT_EQ(failure([&] { PlanwrightSalesOrderEndpoints::salesOrders(client(), organization); }),
                  "Choose a Zoho Books organization first.");
    }
    EXPECT_EQ(server.requests().size(), sent);
}

TEST_F(PlanwrightSalesOrders, AnActionReturnsTheChecksOfItsOwnQuote)
{
    // Served one per request, so the calls below must keep this order: the right quote, another
    // organization, another quote, and no salesOrder member.
    server.on("POST", ordersPath,
              {Answer::json(200, R"({"salesOrder":)" + view("7", "11") + "}"),
               Answer::json(200, R"({"salesOrder":)" + view("8", "11") + "}"),
               Answer::json(200, R"({"salesOrder":)" + view("7", "12") + "}"), Answer::json(200, R"({"other":{}})")});
    const auto opened = PlanwrightSalesOrderEndpoints::salesOrder(client(), SalesOrderAction::open("11"), "7");
    EXPECT_EQ(opened.estimateNumber, "EST-1");
    // Compared as parsed JSON, so the order of the members does not matter.
    EXPECT_EQ(parsedJson(requestsTo(ordersPath).at(0).body),
              parsedJson(R"({"organizationId":"7","action":"open","estimateId":"11"})"));
    EXPECT_EQ(requestsTo(ordersPath).size(), 1u);

    // The quote is the right one, 11, but the organization is 8, and that alone rejects the
    // answer.
    EXPECT_EQ(failure([&] {
                  PlanwrightSalesOrderEndpoints::salesOrder(
                      client(), SalesOrderAction::check("11", {SalesOrderChoice::deliveryMethod("pickup")}), "7");
              }),
              std::string(anotherQuote) + " (0)");
    // A find is checked by number: the answer holds EST-1, which is not the est-2 that was typed.
    EXPECT_EQ(failure([&] {
                  PlanwrightSalesOrderEndpoints::salesOrder(client(), SalesOrderAction::find(" est-2 "), "7");
              }),
              std::string(anotherQuote) + " (0)");
    EXPECT_EQ(failure([&] { PlanwrightSalesOrderEndpoints::salesOrder(client(), SalesOrderAction::open("11"), "7"); }),
              "The Planwright did not return the quote's checks. Try again. (0)");
    EXPECT_EQ(failure([&] { PlanwrightSalesOrderEndpoints::salesOrder(client(), SalesOrderAction::open("1x"), "7"); }),
              "Invalid Books quote ID.");
}

TEST_F(PlanwrightSalesOrders, FindMatchesTheTypedNumber)
{
    // The typed number is trimmed and compared without case, so " est-2 " matches EST-2, and the
    // quote ID 12 is learned from the answer.
    server.on("POST", ordersPath, Answer::json(200, R"({"salesOrder":)" + view("7", "12", "EST-2") + "}"));
    EXPECT_EQ(PlanwrightSalesOrderEndpoints::salesOrder(client(), SalesOrderAction::find(" est-2 "), "7").estimateID,
              "12");
}

TEST_F(PlanwrightSalesOrders, ARefusalCarriesTheChecksOfTheSameQuoteOnly)
{
    server.on("POST", ordersPath,
              {Answer::json(409, R"({"error":"Stock changed.","salesOrder":)" + view("7", "11") + "}"),
               Answer::json(409, R"({"error":"Stock changed.","salesOrder":)" + view("7", "99") + "}"),
               Answer::json(409, R"({"error":"Stock changed."})")});
    // Called three times below, taking one queued answer each time. With the checks of quote 11
    // the refusal carries them; with those of quote 99 the server's text gives way to the mismatch
    // message; with none it is a plain error.
    const auto act = [&] {
        PlanwrightSalesOrderEndpoints::salesOrder(client(), SalesOrderAction::override("11", "stock", "Ordered."), "7");
    };
    EXPECT_EQ(failure(act), "refusal: Stock changed. (409) 11");
    EXPECT_EQ(failure(act), std::string(anotherQuote) + " (0)");
    EXPECT_EQ(failure(act), "Stock changed. (409)");
}

// A submit makes the Books sales order: an answer lost after it went out may hide one that was made.
TEST_F(PlanwrightSalesOrders, ALostAnswerToASubmitIsUncertain)
{
    Answer cut = Answer::json(200, R"({"salesOrder":{}})");
    // Breaks the answer off before it is complete, after the server has already received the
    // submit.
    cut.dropAfter = 4;
    server.on("POST", ordersPath, cut);
    try {
        PlanwrightSalesOrderEndpoints::salesOrder(client(), SalesOrderAction::submit("11", "f1", {}), "7");
        FAIL() << "no failure";
    } catch (const PlanwrightError& error) {
        EXPECT_EQ(error, PlanwrightError::declined("The Planwright may have made the sales order before its answer was "
                                                   "lost. Open the quote's checks again before submitting it again.",
                                                   "uncertain", 0));
    }
    // The client must not send the submit again by itself, since that could make a second sales
    // order.
    EXPECT_EQ(requestsTo(ordersPath).size(), 1u);
}

TEST_F(PlanwrightSalesOrders, ThePipelineReadsEachEntryTolerantly)
{
    // The numeric ID 11 drops the first entry, so two of three remain. States are trimmed but
    // compared with case: " ready " is known, while "READY" becomes unknown and keeps its entry.
    // The text "2" is read as a number of errors.
    const auto read = pipeline(R"({"organizationId":"7","entries":[{"estimateId":11},
        {"estimateId":"12","state":" ready ","errors":"2","paidAt":1000},{"estimateId":"13","state":"READY"}]})");
    ASSERT_EQ(read.entries.size(), 2u);
    EXPECT_EQ(read.entries[0].state, SalesOrderState::ready);
    EXPECT_EQ(read.entries[0].errors, 2);
    EXPECT_EQ(read.entries[1].state, SalesOrderState::unknown);
    EXPECT_EQ(read.tiles().at(2).count, 1);
}

TEST_F(PlanwrightSalesOrders, ACheckSendsItsValidatedBodyAndABadBodySendsNothing)
{
    server.on("POST", ordersPath, Answer::json(200, R"({"salesOrder":)" + view("7", "11") + "}"));
    PlanwrightSalesOrderEndpoints::salesOrder(
        client(),
        SalesOrderAction::check("11", {SalesOrderChoice::shipping(*Decimal::parse("12.345")),
                                       SalesOrderChoice::tax(std::nullopt)},
                                std::vector<std::string>{"w1"}),
        "7");
    // The charge 12.345 goes out with two decimals as 12.34, not 12.35. A tax choice without a
    // value is sent as an explicit null instead of being left out.
    EXPECT_EQ(parsedJson(requestsTo(ordersPath).at(0).body),
              parsedJson(R"({"organizationId":"7","action":"check","estimateId":"11",
                  "choices":{"shippingCharge":12.34,"taxId":null},"acknowledged":["w1"]})"));
    // "no" has two characters, below the minimum of 3, so the override stops before sending and
    // the count below stays at 1.
    EXPECT_EQ(failure([&] {
                  PlanwrightSalesOrderEndpoints::salesOrder(client(), SalesOrderAction::override("11", "tax", "no"),
                                                            "7");
              }),
              "Give a reason of 3 to 500 characters.");
    EXPECT_EQ(requestsTo(ordersPath).size(), 1u);
}

TEST_F(PlanwrightSalesOrders, PermissionRefusalsKeepTheirCode)
{
    Answer scope = Answer::json(403, R"({"error":"Not allowed."})");
    scope.headers.set("WWW-Authenticate", "Bearer error=\"insufficient_scope\"");
    server.on("POST", ordersPath, {Answer::json(403, R"({"error":"Overrides need a manager."})"), scope});
    const auto act = [&]() -> std::string {
        try {
            PlanwrightSalesOrderEndpoints::salesOrder(client(), SalesOrderAction::override("11", "tax", "Manager ok"),
                                                      "7");
        } catch (const PlanwrightError& error) {
            return error.code() + " " + std::to_string(error.status());
        }
        return "returned";
    };
    // The first answer has no challenge, so the code is empty and the text starts with the blank
    // before the status.
    EXPECT_EQ(act(), " 403");
    // The 18 characters are the length of the code, so the status is not compared here.
    EXPECT_EQ(act().substr(0, 18), "insufficient_scope");
}

TEST_F(PlanwrightSalesOrders, AnUnreadableRefusalViewIsReportedAsUnreadable)
{
    // The view holds a quote ID but no organization or result. Failing to read it takes the place
    // of the server's own text, and the status becomes 0 instead of 409.
    server.on("POST", ordersPath, Answer::json(409, R"({"error":"Stock changed.","salesOrder":{"estimateId":"11"}})"));
    EXPECT_EQ(failure([&] { PlanwrightSalesOrderEndpoints::salesOrder(client(), SalesOrderAction::open("11"), "7"); }),
              "The Planwright returned a sales order check Tarnel could not read. Try again. (0)");
}

}  // namespace
}  // namespace tarnel::testing
