#pragma once

#include "core/common/Date.h"
#include "core/pickups/Pickup.h"
#include "core/pickups/PickupScheduleList.h"

#include <optional>
#include <string>
#include <string_view>

namespace tarnel {

// The fictional pickup schedule of demo mode, changed on this computer only.
namespace DemoPickups {

inline constexpr std::string_view organizationID = "100000001";
inline constexpr std::string_view actingName = "You (demo)";

// Four pickups around `today` ("yyyy-MM-dd"): two today, one two days overdue, one in three days.
PickupScheduleList schedule(std::string_view today);
// The pickup after the action, a revision later; throws TarnelError for an action its state does
// not offer and for an unusable hold reason.
Pickup apply(PickupAction action, const Pickup& pickup, const std::optional<std::string>& reason,
             std::string_view by, Date now);

}  // namespace DemoPickups

}  // namespace tarnel
