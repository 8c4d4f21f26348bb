#pragma once

#include "core/pickups/Pickup.h"

#include <string>
#include <vector>

namespace tarnel {

// One answer of the schedule read: the store's day, zone and fulfilment hour, and its pickups in
// the server's order.
struct PickupScheduleList {
    std::string organizationID;
    std::string today;
    std::string timeZone = "America/New_York";
    int fulfillHour = 18;
    std::vector<Pickup> pickups;
    bool truncated = false;

    // The pickups of one section by shipment date, then number (plain text order), else as sent.
    std::vector<Pickup> pickupsIn(PickupSection section) const;
    // The held pickups of every section, in list order.
    std::vector<Pickup> holds() const;
    // The list with the server's copy of one of its pickups, unless that copy is older than the
    // one held; picked-up and fulfilled pickups move to today.
    PickupScheduleList replacing(const Pickup& pickup) const&;
    // The same on a list given up, which saves copying every other pickup.
    PickupScheduleList replacing(const Pickup& pickup) &&;

    friend bool operator==(const PickupScheduleList&, const PickupScheduleList&) = default;
};

}  // namespace tarnel
