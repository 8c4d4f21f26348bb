#pragma once

#include "core/common/Json.h"
#include "core/pickups/Pickup.h"
#include "core/pickups/PickupScheduleList.h"

#include <chrono>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

namespace tarnel {

class PlanwrightClient;

// The Planwright's pickup schedule of sales orders and the actions staff take on it.
namespace PlanwrightPickupEndpoints {

inline constexpr std::string_view pickupsNotOffered =
    "The Planwright doesn't show pickups for Tarnel yet. Ask your administrator to update the planwright.";
inline constexpr std::string_view path = "/api/tarnel/pickups";

// The schedule of the organization; an answer about another organization is refused (409).
PickupScheduleList pickups(PlanwrightClient& client, std::string_view organizationID, std::stop_token stop = {});
// Sends one action on the pickup as last seen and gives the server's copy of that same pickup.
Pickup pickup(PlanwrightClient& client, PickupAction action, const Pickup& pickup,
              const std::optional<std::string>& reason, std::string_view organizationID, std::stop_token stop = {});

// The schedule answer read for `organizationID`, as `pickups` reads it.
PickupScheduleList scheduleAnswer(const Json& answer, std::string_view organizationID);
// How long an action may take: a fulfilment waits on Zoho.
std::chrono::seconds actionTimeout(PickupAction action);

}  // namespace PlanwrightPickupEndpoints

}  // namespace tarnel
