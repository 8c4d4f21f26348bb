/*
 * Loads a customer for editing and saves the edited fields through the client's authorised send.
 * Both operations check the identifiers first, then send one request and accept the answer only if
 * it holds a readable customer with the requested id. They differ in how they treat failure: a
 * failed load can simply be repeated, whereas a save must separate a definite refusal from an
 * outcome nobody knows. The CRM part of an answer is optional and falls back to defaults.
 */
#include "core/planwright/PlanwrightCustomerEndpoints.h"

#include "core/common/JSONValue.h"
#include "core/common/TarnelError.h"
#include "core/common/Text.h"
#include "core/planwright/PlanwrightClient.h"
#include "core/planwright/PlanwrightCustomerConflict.h"
#include "core/planwright/TransportError.h"

#include <nlohmann/json.hpp>

namespace tarnel::PlanwrightCustomerEndpoints {

namespace {

constexpr const char* customersPath = "/api/tarnel/customers";
constexpr std::string_view unknownOutcome =
    "Tarnel couldn't tell whether the changes were saved. Reopen the customer to see what Zoho has before saving "
    "again.";

// Used for customer and organization identifiers alike. The text is kept as text because 30 digits
// would not fit an integer type.
bool isCustomerID(std::string_view id)
{
    return !id.empty() && id.size() <= 30 && text::isASCIIDigits(id);
}

// The "crm" member when it is an object, else an empty object.
Json crmOf(const Json& answer)
{
    const Json* crm = JSONValue::member(answer, "crm");
    return crm && crm->is_object() ? *crm : Json::object();
}

}  // namespace

void checkIDs(std::string_view organizationID, std::string_view customerID)
{
    if (!isCustomerID(organizationID) || !isCustomerID(customerID))
        throw TarnelError("Invalid Books customer or organization ID.");
}

CustomerEditLoad customerForEditing(PlanwrightClient& client, std::string_view organizationID, std::string_view id,
                                    std::stop_token stop)
{
    checkIDs(organizationID, id);
    PlanwrightClient::SendOptions options;
    options.query = {{"organizationId", std::string(organizationID)}, {"id", std::string(id)}};
    options.timeout = std::chrono::seconds(30);
    Json answer;
    try {
        answer = client.send("GET", customersPath, PlanwrightScope::customers, options, stop);
    } catch (const PlanwrightCustomerConflict& conflict) {
        // Loading has no conflict form of its own, so the conflict becomes an ordinary declined
        // error with status 409 and an empty code.
        throw PlanwrightError::declined(conflict.message(), "", 409);
    }
    const Json* customer = JSONValue::member(answer, "customer");
    auto read = customer ? EditableCustomer::read(*customer) : std::nullopt;
    // The id must match too, so that another customer's data cannot be opened under this one.
    if (!read || read->id != id)
        throw PlanwrightError::unavailable("The Planwright returned a customer Tarnel could not read. Try again.");
    const Json crm = crmOf(answer);
    return {std::move(*read), JSONValue::boolean(crm, "linked").value_or(false),
            JSONValue::trimmedText(crm, "message").value_or("")};
}

CustomerEditSave saveCustomer(PlanwrightClient& client, std::string_view organizationID, std::string_view id,
                              const std::optional<std::string>& updatedAt, const CustomerEditFields& fields,
                              std::stop_token stop)
{
    checkIDs(organizationID, id);
    // Only the first problem is reported, and nothing is sent while any remains.
    if (const auto problems = fields.problems(); !problems.empty()) throw TarnelError(problems.front());
    // An unknown updatedAt is sent as an explicit null, so the key is present either way.
    const Json body{{"organizationId", std::string(organizationID)},
                    {"id", std::string(id)},
                    {"updatedAt", updatedAt ? Json(*updatedAt) : Json(nullptr)},
                    {"customer", fields.json()}};
    PlanwrightClient::SendOptions options;
    // The options hold only a pointer, so body must live until send returns, including its
    // possible second attempt.
    options.body = &body;
    options.timeout = std::chrono::seconds(60);
    Json answer;
    try {
        answer = client.send("PUT", customersPath, PlanwrightScope::customers, options, stop);
    } catch (const PlanwrightCustomerConflict& conflict) {
        // With an existing customer named, the conflict is about the name; without one, it is
        // taken to mean that the customer changed elsewhere.
        if (conflict.existing())
            throw CustomerEditError::nameTaken(conflict.message(), conflict.existing()->id, conflict.existing()->name);
        throw CustomerEditError::changedElsewhere(conflict.message());
    } catch (const TransportError& error) {
        // Stopping the wait does not undo a request already on its way, so a cancelled save is
        // reported as uncertain and not as failed.
        if (error.isCancellation()) throw CustomerEditError::uncertain(std::string(unknownOutcome));
        throw;
    } catch (const PlanwrightError& error) {
        // The server may have written Books before the answer was lost.
        if (error.errorCase() == PlanwrightError::Case::declined && error.status() >= 500)
            throw CustomerEditError::uncertain(error.message());
        if (error.errorCase() == PlanwrightError::Case::unavailable)
            throw CustomerEditError::uncertain(error.message() + " " + std::string(unknownOutcome));
        throw;
    }
    const Json* customer = JSONValue::member(answer, "customer");
    auto saved = customer ? EditableCustomer::read(*customer) : std::nullopt;
    // The server has already reported success here, so an unreadable answer or a wrong id must not
    // be shown as a failed save.
    if (!saved || saved->id != id) {
        throw CustomerEditError::uncertain("The Planwright's answer couldn't be read. " + std::string(unknownOutcome));
    }
    const Json crm = crmOf(answer);
    const auto status = customerCRMStatusFromRaw(JSONValue::string(crm, "status").value_or(""));
    // A missing or unknown CRM status is reported as skipped, so it does not spoil a save that has
    // succeeded.
    return {std::move(*saved), status.value_or(CustomerCRMStatus::skipped),
            JSONValue::trimmedText(crm, "message").value_or("")};
}

}  // namespace tarnel::PlanwrightCustomerEndpoints
