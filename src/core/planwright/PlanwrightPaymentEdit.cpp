/*
 * Loads one payment for editing and saves the edited version, over the record endpoints shared
 * with other kinds of record. Both calls pass the two IDs to `recordIDs` before any request, and
 * both accept an answer only when its record can be read and carries the requested ID. They differ
 * in how failure is told: a load may be tried again, while a save has already gone out when its
 * answer proves unreadable.
 */
#include "core/planwright/PlanwrightPaymentEdit.h"

#include "core/common/JSONValue.h"
#include "core/common/TarnelError.h"
#include "core/planwright/PlanwrightClient.h"
#include "core/planwright/PlanwrightRecordEndpoints.h"

#include <nlohmann/json.hpp>

namespace tarnel::PlanwrightPaymentEdit {

namespace {

constexpr PlanwrightRecordKind payment = PlanwrightRecordKind::payment;

// The payment in the answer, when it is the one asked for.
std::optional<PaymentEditView> answered(const Json& answer, std::string_view id)
{
    const Json* record = JSONValue::member(answer, "record");
    auto view = record ? PaymentEditView::fromJson(*record) : std::nullopt;
    // A readable payment with another ID is treated like an unreadable one, so the editor can't
    // open or confirm the wrong record.
    if (!view || view->id != id) return std::nullopt;
    return view;
}

}  // namespace

PaymentEditView paymentForEditing(PlanwrightClient& client, std::string_view organizationID, std::string_view id,
                                  std::stop_token stop)
{
    PlanwrightRecordEndpoints::recordIDs(payment, organizationID, id);
    PlanwrightClient::SendOptions options;
    options.query = {{"organizationId", std::string(organizationID)}, {"id", std::string(id)}};
    options.timeout = std::chrono::seconds(30);
    Json answer;
    try {
        answer = client.send("GET", RecordKind::apiPath(payment), PlanwrightScope::records, options, stop);
    } catch (...) {
        // The handler passes on just the record kind, so the call has to stay inside this catch
        // block, where the failure is still the current exception.
        PlanwrightRecordEndpoints::rethrowRecordError(payment);
    }
    auto view = answered(answer, id);
    if (!view) throw PlanwrightError::unavailable("The Planwright returned a payment Tarnel could not read. Try again.");
    return std::move(*view);
}

PaymentEditView savePayment(PlanwrightClient& client, std::string_view organizationID, std::string_view id,
                            const std::optional<std::string>& version, const std::optional<Decimal>& amount,
                            const PaymentEditInput& input, std::stop_token stop)
{
    PlanwrightRecordEndpoints::recordIDs(payment, organizationID, id);
    // Stops before the request goes out. With several problems, the user is told the first one.
    if (const auto problems = input.problems(amount); !problems.empty()) throw TarnelError(problems.front());
    const Json answer =
        // A server failure is told in the server's own sentence: the editor asks for a reopen itself.
        PlanwrightRecordEndpoints::sendRecordSave(client, payment, organizationID, id, version, input.json(), stop, true);
    auto view = answered(answer, id);
    // The save may have been done by now, so this uses the save's own error instead of the "Try
    // again" of a load.
    if (!view) throw PlanwrightRecordEndpoints::unreadableSaveAnswer(payment);
    return std::move(*view);
}

}  // namespace tarnel::PlanwrightPaymentEdit
