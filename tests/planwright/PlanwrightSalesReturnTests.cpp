/*
 * Runs loading and saving of a sales return against a scripted local server and checks both the
 * requests sent and the result or error that comes back. The fixture reads one opened return from
 * JSON, fills a form from it and passes the form's input to the save, so a test can rebuild the
 * same input and compare it with the sent body. Answers given as a list are used up in order, one
 * per request, so the calls in a test must follow its list.
 */
#include "support/PlanwrightClientFixture.h"

#include "core/planwright/PlanwrightSalesReturnEndpoints.h"
#include "core/records/RecordEditError.h"
#include "core/records/SalesReturnEditForm.h"

#include <nlohmann/json.hpp>

namespace tarnel::testing {
namespace {

namespace Returns = PlanwrightSalesReturnEndpoints;

constexpr const char* returnsPath = "/api/tarnel/sales-returns";
constexpr const char* returnUnknownOutcome =
    "Tarnel couldn't tell whether the changes were saved. Reopen the sales return, and check its receipts in Zoho "
    "Inventory, before saving again.";

// The id goes into the JSON unescaped, so pass plain digits. Another id, such as 901, makes an
// answer for a return nobody asked for.
std::string returnRecord(const std::string& id = "900", bool receiptsAllowed = false)
{
    return R"({"salesReturn":{"kind":"salesReturn","id":")" + id +
           R"(","number":"RMA-7","date":"2026-03-02","editable":true,"receiptsAllowed":)" +
           (receiptsAllowed ? "true" : "false") +
           R"(,"version":"v1","lines":[{"lineId":"11","sku":"BASE-30","rate":120,"quantity":3}],)"
           R"("receipts":[{"id":"51","number":"RC-1","date":"2026-03-03","notes":"","lines":[{"lineId":"11","quantity":2}]}]}})";
}

class PlanwrightSalesReturns : public ClientTest {
protected:
    static SalesReturnEditView opened()
    {
        auto view = *SalesReturnEditView::fromJson(parsedJson(returnRecord("900", true)).at("salesReturn"), "USD");
        // Clears the "v1" read from the record, so the save has to send a null version rather than
        // leave the key out.
        view.version = std::nullopt;
        return view;
    }
    static SalesReturnEditInput input(bool withReceipts)
    {
        const SalesReturnEditView view = opened();
        SalesReturnEditForm form(view);
        form.reason = "Scratched";
        // "51" is the id of the record's one receipt. Changing its notes is what makes the input
        // carry receipts, which decides the error wording when the server refuses the scope.
        if (withReceipts) form.receipts["51"].notes = "Checked";
        return *form.input(view);
    }
    SalesReturnEditView save(bool withReceipts = false)
    {
        return Returns::saveSalesReturn(client(), "700", opened(), input(withReceipts));
    }
};

TEST_F(PlanwrightSalesReturns, ALoadTakesOnlyTheReturnAskedFor)
{
    server.on("GET", returnsPath,
              {Answer::json(200, returnRecord()), Answer::json(200, returnRecord("901")),
               Answer::json(200, R"({"salesReturn":{"kind":"salesOrder"}})")});
    // The record holds no currency, so EUR can only come from the argument.
    const SalesReturnEditView view = Returns::salesReturnForEditing(client(), "700", "900", "EUR");
    EXPECT_EQ(view.currency, "EUR");
    EXPECT_EQ(view.lines.at(0).sku, "BASE-30");
    EXPECT_EQ(requestsTo(returnsPath).at(0).queryItems(),
              (std::vector<std::pair<std::string, std::string>>{{"organizationId", "700"}, {"id", "900"}}));
    const auto load = [&] { Returns::salesReturnForEditing(client(), "700", "900", "USD"); };
    // This call gets the answer for 901 although 900 was asked for; the next gets a record of kind
    // salesOrder.
    EXPECT_EQ(failureText(load), "The Planwright returned a sales return Tarnel could not read. Try again.");
    EXPECT_EQ(failureText(load), "The Planwright returned a sales return Tarnel could not read. Try again.");
}

TEST_F(PlanwrightSalesReturns, BadIdentifiersAndProblemsAreRefusedBeforeSending)
{
    EXPECT_EQ(failureText([&] { Returns::salesReturnForEditing(client(), "7a", "900", "USD"); }),
              "Invalid Books sales return or organization ID.");
    EXPECT_EQ(failureText([&] { Returns::salesReturnForEditing(client(), "700", std::string(31, '9'), "USD"); }),
              "Invalid Books sales return or organization ID.");
    SalesReturnEditInput empty = input(false);
    empty.number = " ";
    EXPECT_EQ(failureText([&] { Returns::saveSalesReturn(client(), "700", opened(), empty); }),
              "Enter the sales return number.");
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(PlanwrightSalesReturns, ASaveSendsItsBodyAndKeepsTheSentReceiptPermission)
{
    // The answer says false while the opened return said true. The saved view must keep the true
    // it was sent with and take no permission from the answer.
    server.on("PUT", returnsPath, Answer::json(200, returnRecord("900", false)));
    const SalesReturnEditView saved = save(true);
    EXPECT_TRUE(saved.receiptsAllowed);
    EXPECT_EQ(saved.currency, "USD");
    const auto sent = requestsTo(returnsPath);
    ASSERT_EQ(sent.size(), 1U);
    const Json body = parsedJson(sent[0].body);
    EXPECT_EQ(body.at("organizationId"), "700");
    EXPECT_EQ(body.at("id"), "900");
    EXPECT_TRUE(body.at("version").is_null());
    EXPECT_EQ(body.at("salesReturn"), input(true).json());
    EXPECT_EQ(body.at("salesReturn").at("receipts").at(0).at("notes"), "Checked");
}

TEST_F(PlanwrightSalesReturns, FailedSavesAreUncertainOrChangedOrTheirOwn)
{
    Answer dropped = Answer::json(200, returnRecord());
    // The status is 200 but the body is cut short, so the client can't learn whether the save took
    // effect.
    dropped.dropAfter = 10;
    server.on("PUT", returnsPath,
              {Answer::json(409, "{}"), Answer::json(409, R"({"error":"Someone else saved it."})"),
               Answer::json(503, R"({"error":"Zoho is slow."})"), Answer::json(200, returnRecord("901")),
               Answer::json(200, R"({"salesReturn":null})"), dropped});
    const auto failure = [&] {
        try {
            save();
        } catch (const RecordEditError& error) {
            return error;
        }
        ADD_FAILURE() << "no RecordEditError";
        return RecordEditError::uncertain("");
    };
    // A 409 whose body has no error text gets the standing wording; the next one, with text, uses
    // the server's.
    EXPECT_EQ(failure(), RecordEditError::changedElsewhere("This sales return changed in Zoho since you opened it. "
                                                           "Reopen it to see the changes, then make yours again."));
    EXPECT_EQ(failure(), RecordEditError::changedElsewhere("Someone else saved it."));
    // A server failure is uncertain in the server's own words alone.
    EXPECT_EQ(failure(), RecordEditError::uncertain("Zoho is slow."));
    // Both a record with id 901 and a null one count as unreadable. The server may have saved, so
    // the case is uncertain and not a plain failure.
    const auto unreadable =
        RecordEditError::uncertain("The Planwright's answer couldn't be read. " + std::string(returnUnknownOutcome));
    EXPECT_EQ(failure(), unreadable);
    EXPECT_EQ(failure(), unreadable);
    const RecordEditError lost = failure();
    EXPECT_EQ(lost.errorCase(), RecordEditError::Case::uncertain);
    EXPECT_TRUE(lost.message().ends_with(returnUnknownOutcome)) << lost.message();
    // Six calls made six requests: no uncertain save was repeated.
    EXPECT_EQ(requestsTo(returnsPath).size(), 6U);
}

TEST_F(PlanwrightSalesReturns, AMissingReceiptPermissionIsNamedOnlyWhenReceiptsAreCarried)
{
    server.on("PUT", returnsPath, {scopeRefusal(), scopeRefusal()});
    try {
        save(true);
        ADD_FAILURE();
    } catch (const PlanwrightError& error) {
        EXPECT_EQ(error.message(), Returns::noReceipts);
        EXPECT_EQ(error.code(), "insufficient_scope");
        EXPECT_EQ(error.status(), 403);
    }
    // The same refusal without receipts blames the right to edit returns.
    EXPECT_EQ(failureText([&] { save(false); }),
              "This Brimmoral sign-in can't edit sales returns. Sign in to Brimmoral again in Settings → Brimmoral "
              "account to edit them.");
}

}  // namespace
}  // namespace tarnel::testing
