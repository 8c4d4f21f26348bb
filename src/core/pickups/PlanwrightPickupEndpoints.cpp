/*
 * Fetches the pickup schedule and sends staff actions through PlanwrightClient, then checks that
 * each answer belongs to what was asked. Both requests pass through sentToPickups, which rewords
 * the error of a server lacking the endpoint. The schedule must name the requested organization,
 * and an action's answer must carry the same sales order id. Single unreadable schedule entries
 * are skipped, but an answer without its basic shape is an error.
 */
#include "core/pickups/PlanwrightPickupEndpoints.h"

#include "core/common/JSONValue.h"
#include "core/common/TarnelError.h"
#include "core/pickups/PickupRules.h"
#include "core/planwright/PlanwrightClient.h"
#include "core/salesorders/SalesOrderJSON.h"

#include <nlohmann/json.hpp>

namespace tarnel::PlanwrightPickupEndpoints {

namespace {

constexpr std::string_view unreadableSchedule = "The Planwright returned pickups Tarnel could not read. Try again.";

// A server without the endpoint says so in the pickups' own words.
Json sentToPickups(PlanwrightClient& client, std::string_view method, const PlanwrightClient::SendOptions& options,
                   std::stop_token stop)
{
    try {
        return client.send(method, path, PlanwrightScope::salesOrders, options, stop);
    } catch (const PlanwrightError& error) {
        if (error.errorCase() == PlanwrightError::Case::notOffered ||
            error.errorCase() == PlanwrightError::Case::unsupported) {
            throw PlanwrightError::notOffered(pickupsNotOffered);
        }
        // Other Planwright errors go on unchanged, and errors of other types are not caught here
        // at all.
        throw;
    }
}

// A missing, non-numeric or out-of-range hour becomes 18, the default of PickupScheduleList.
// Fractions are cut off, so 17.9 gives 17, while 24 gives 18.
int scheduleHour(const Json* value)
{
    if (value == nullptr || !isJsonNumber(*value)) return 18;
    const auto whole = JSONValue::number(value).value_or(Decimal(-1)).truncatedInt64();
    return whole && *whole >= 0 && *whole <= 23 ? static_cast<int>(*whole) : 18;
}

}  // namespace

std::chrono::seconds actionTimeout(PickupAction action)
{
    return std::chrono::seconds(action == PickupAction::fulfill ? 120 : 60);
}

PickupScheduleList scheduleAnswer(const Json& answer, std::string_view organizationID)
{
    const auto answered = SalesOrderJSON::identifier(JSONValue::member(answer, "organizationId"));
    // A null pointer means there is no usable list, which is an error. An empty list is a valid
    // schedule without pickups.
    const Json* listed = JSONValue::objectList(answer, "pickups");
    if (!answered || listed == nullptr) throw PlanwrightError::unavailable(unreadableSchedule);
    // Checked before any pickup is read, so pickups of another organization never reach the
    // caller.
    if (*answered != organizationID) {
        throw PlanwrightError::refused("Your Planwright Zoho connection uses another organization than Tarnel. "
                                       "Choose the same organization in both, then try again.",
                                       409);
    }
    PickupScheduleList schedule;
    schedule.organizationID = *answered;
    schedule.fulfillHour = scheduleHour(JSONValue::member(answer, "fulfillHour"));
    schedule.today = SalesOrderJSON::text(JSONValue::member(answer, "today"), 10);
    // An empty zone keeps the default already in the schedule instead of overwriting it.
    if (auto zone = SalesOrderJSON::text(JSONValue::member(answer, "timeZone"), 60); !zone.empty())
        schedule.timeZone = std::move(zone);
    schedule.pickups.reserve(listed->size());
    // An entry whose id cannot be read is left out, so the result may hold fewer pickups than the
    // answer listed.
    for (const Json& entry : *listed)
        if (auto read = Pickup::read(entry)) schedule.pickups.push_back(std::move(*read));
    schedule.truncated = SalesOrderJSON::flag(JSONValue::member(answer, "truncated"));
    return schedule;
}

PickupScheduleList pickups(PlanwrightClient& client, std::string_view organizationID, std::stop_token stop)
{
    // Stops before any request when no valid organization is chosen.
    if (!SalesOrderJSON::isIdentifier(organizationID)) throw TarnelError("Choose a Zoho Books organization first.");
    PlanwrightClient::SendOptions options;
    options.query = {{"organizationId", std::string(organizationID)}};
    return scheduleAnswer(sentToPickups(client, "GET", options, stop), organizationID);
}

Pickup pickup(PlanwrightClient& client, PickupAction action, const Pickup& pickup,
              const std::optional<std::string>& reason, std::string_view organizationID, std::stop_token stop)
{
    // The revision is the one the caller last saw, which tells the server which copy of the pickup
    // the action was based on.
    Json body = {{"action", std::string(rawValue(action))},
                 {"salesorderId", pickup.salesOrderID},
                 {"revision", pickup.revision},
                 {"organizationId", std::string(organizationID)}};
    if (action == PickupAction::hold) {
        // A missing reason becomes empty text, which the rule rejects, so a hold without a reason
        // fails before anything is sent. The other actions ignore the reason argument.
        const auto sent = PickupRules::holdReason(reason.value_or(""));
        if (!sent) throw TarnelError("Say why this pickup is on hold, in one line of up to 500 characters.");
        body["reason"] = *sent;
    }
    PlanwrightClient::SendOptions options;
    // The options hold a pointer to the body, so the body must outlive the send call.
    options.body = &body;
    options.timeout = actionTimeout(action);
    const Json answer = sentToPickups(client, "POST", options, stop);
    const Json* returned = JSONValue::objectMember(answer, "pickup");
    auto read = returned != nullptr ? Pickup::read(*returned) : std::nullopt;
    // A failure here does not mean the action was not carried out: the request has already been
    // answered, which is why the message asks for a refresh instead of a retry.
    if (!read || read->salesOrderID != pickup.salesOrderID) {
        throw PlanwrightError::unavailable("The Planwright did not return the pickup. Refresh the pickups.");
    }
    return std::move(*read);
}

}  // namespace tarnel::PlanwrightPickupEndpoints
