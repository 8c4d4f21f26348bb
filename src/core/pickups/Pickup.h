#pragma once

#include "core/common/Date.h"
#include "core/common/Decimal.h"
#include "core/common/Json.h"
#include "core/pickups/PickupAction.h"
#include "core/pickups/PickupState.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarnel {

// One sales order on the pickup schedule, identified by its sales order id.
struct Pickup {
    std::string salesOrderID;
    std::string salesOrderNumber;
    std::string customerName;
    std::string referenceNumber;
    std::string shipmentDate;  // "yyyy-MM-dd", or "" when none or impossible
    std::optional<Decimal> total;
    std::string currency = "USD";
    PickupSection section = PickupSection::today;
    PickupState state = PickupState::unknown;
    std::string holdReason;
    std::string heldBy;
    std::optional<Date> heldAt;
    std::string pickedUpBy;
    std::optional<Date> pickedUpAt;
    std::optional<Date> fulfillAt;
    std::optional<Date> nextAttemptAt;
    std::string error;
    std::int64_t revision = 0;

    const std::string& id() const { return salesOrderID; }
    // What can be done to the pickup in its state, in button order.
    std::vector<PickupAction> actions() const;

    // The server's form of one pickup; nothing only when "salesorderId" is missing or not an id.
    static std::optional<Pickup> read(const Json& json);

    friend bool operator==(const Pickup&, const Pickup&) = default;
};

}  // namespace tarnel
