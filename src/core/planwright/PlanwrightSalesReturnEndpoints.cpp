#include "core/planwright/PlanwrightSalesReturnEndpoints.h"

#include "core/common/JSONValue.h"
#include "core/common/TarnelError.h"
#include "core/planwright/PlanwrightClient.h"
#include "core/planwright/PlanwrightRecordEndpoints.h"
#include "core/records/RecordEditError.h"

#include <nlohmann/json.hpp>

namespace tarnel::PlanwrightSalesReturnEndpoints {

namespace {

constexpr auto kind = PlanwrightRecordKind::salesReturn;
constexpr std::string_view unknownOutcome =
    "Tarnel couldn't tell whether the changes were saved. Reopen the sales return, and check its receipts in Zoho "
    "Inventory, before saving again.";

std::optional<SalesReturnEditView> answered(const Json& answer, std::string_view id, const std::string& currency)
{
    const Json* record = JSONValue::member(answer, "salesReturn");
    auto view = record ? SalesReturnEditView::fromJson(*record, currency) : std::nullopt;
    if (view && view->id != id) return std::nullopt;
    return view;
}

}  // namespace

SalesReturnEditView salesReturnForEditing(PlanwrightClient& client, std::string_view organizationID,
                                          std::string_view id, const std::string& currency, std::stop_token stop)
{
    PlanwrightRecordEndpoints::recordIDs(kind, organizationID, id);
    PlanwrightClient::SendOptions options;
    options.query = {{"organizationId", std::string(organizationID)}, {"id", std::string(id)}};
    options.timeout = std::chrono::seconds(30);
    Json answer;
    try {
        answer = client.send("GET", RecordKind::apiPath(kind), PlanwrightScope::records, options, stop);
    } catch (...) {
        PlanwrightRecordEndpoints::rethrowRecordError(kind);
    }
    auto view = answered(answer, id, currency);
    if (!view)
        throw PlanwrightError::unavailable("The Planwright returned a sales return Tarnel could not read. Try again.");
    return std::move(*view);
}

SalesReturnEditView saveSalesReturn(PlanwrightClient& client, std::string_view organizationID,
                                    const SalesReturnEditView& view, const SalesReturnEditInput& input,
                                    std::stop_token stop)
{
    PlanwrightRecordEndpoints::recordIDs(kind, organizationID, view.id);
    if (const auto problems = input.problems(view); !problems.empty()) throw TarnelError(problems.front());
    const Json body{{"organizationId", std::string(organizationID)},
                    {"id", view.id},
                    {"version", view.version ? Json(*view.version) : Json(nullptr)},
                    {"salesReturn", input.json()}};
    // A sign-in without the receipt permission may still save the return itself.
    const auto refused = [carriesReceipts = input.receipts.has_value()](std::exception_ptr failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const PlanwrightError& error) {
            if (carriesReceipts && error.errorCase() == PlanwrightError::Case::declined && error.status() == 403 &&
                error.code() == "insufficient_scope")
                return std::make_exception_ptr(PlanwrightError::declined(noReceipts, "insufficient_scope", 403));
        } catch (...) {
        }
        return PlanwrightRecordEndpoints::recordRefusal(kind, failure);
    };
    const Json answer = PlanwrightRecordEndpoints::sendSave(
        client, kind, body, std::chrono::seconds(90),
        {std::string(unknownOutcome),
         "This sales return changed in Zoho since you opened it. Reopen it to see the changes, then make yours again.",
         true},
        refused, stop);
    auto saved = answered(answer, view.id, view.currency);
    if (!saved)
        throw RecordEditError::uncertain("The Planwright's answer couldn't be read. " + std::string(unknownOutcome));
    saved->receiptsAllowed = view.receiptsAllowed;
    return std::move(*saved);
}

}  // namespace tarnel::PlanwrightSalesReturnEndpoints
