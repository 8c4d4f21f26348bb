#include "core/planwright/PlanwrightSalesOrderEndpoints.h"

#include "core/common/JSONValue.h"
#include "core/common/TarnelError.h"
#include "core/planwright/PlanwrightClient.h"
#include "core/planwright/PlanwrightNeverTwice.h"
#include "core/salesorders/SalesOrderJSON.h"

#include <nlohmann/json.hpp>

namespace tarnel::PlanwrightSalesOrderEndpoints {

namespace {

constexpr const char* salesOrdersPath = "/api/tarnel/sales-orders";

// The view of the answer, which must be about the action's quote (for find: its typed number) in
// the asked organization.
SalesOrderView checkedView(const Json& object, const SalesOrderAction& action, std::string_view organizationID)
{
    SalesOrderView view = SalesOrderView::read(object);
    const bool sameQuote = action.kind == SalesOrderAction::Kind::find ? view.matchesNumber(action.number)
                                                                       : view.estimateID == action.estimate;
    if (!sameQuote || view.organizationID != organizationID) {
        throw PlanwrightError::unavailable("The Planwright answered about another quote. Try again.");
    }
    return view;
}

}  // namespace

SalesOrderPipeline salesOrders(PlanwrightClient& client, std::string_view organizationID, std::stop_token stop)
{
    if (!SalesOrderJSON::isIdentifier(organizationID)) throw TarnelError("Choose a Zoho Books organization first.");
    PlanwrightClient::SendOptions options;
    options.query = {{"organizationId", std::string(organizationID)}};
    const Json answer = client.send("GET", salesOrdersPath, PlanwrightScope::salesOrders, options, stop);

    const auto answered = SalesOrderJSON::identifier(JSONValue::member(answer, "organizationId"));
    const Json* entries = JSONValue::objectList(answer, "entries");
    if (!answered || entries == nullptr) {
        throw PlanwrightError::unavailable("The Planwright returned sales orders Tarnel could not read. Try again.");
    }
    if (*answered != organizationID) {
        throw PlanwrightError::refused("Your Planwright Zoho Books connection uses another organization than Tarnel. "
                                       "Choose the same organization in both, then try again.",
                                       409);
    }
    SalesOrderPipeline pipeline{*answered, {}, SalesOrderJSON::flag(JSONValue::member(answer, "canOverride"))};
    for (const Json& entry : *entries)
        if (auto read = SalesOrderEntry::read(entry)) pipeline.entries.push_back(std::move(*read));
    return pipeline;
}

SalesOrderView salesOrder(PlanwrightClient& client, const SalesOrderAction& action, std::string_view organizationID,
                          std::stop_token stop)
{
    const Json body = action.body(organizationID);
    PlanwrightClient::SendOptions options;
    options.body = &body;
    options.timeout = std::chrono::seconds(90);
    Json answer;
    try {
        if (action.kind == SalesOrderAction::Kind::submit) {
            answer = PlanwrightNeverTwice::send(
                client, "POST", salesOrdersPath, PlanwrightScope::salesOrders, options,
                "The Planwright may have made the sales order before its answer was lost. Open the quote's checks "
                "again before submitting it again.",
                stop);
        } else {
            answer = client.send("POST", salesOrdersPath, PlanwrightScope::salesOrders, options, stop);
        }
    } catch (const PlanwrightClient::RefusedWithView& refusal) {
        throw SalesOrderRefusal(refusal.message(), refusal.status(),
                                checkedView(refusal.view(), action, organizationID));
    }
    const Json* view = JSONValue::member(answer, "salesOrder");
    if (view == nullptr || !view->is_object()) {
        throw PlanwrightError::unavailable("The Planwright did not return the quote's checks. Try again.");
    }
    return checkedView(*view, action, organizationID);
}

}  // namespace tarnel::PlanwrightSalesOrderEndpoints
