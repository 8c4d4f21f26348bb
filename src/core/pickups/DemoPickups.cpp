/*
 * Supplies a small made-up pickup schedule around a given day and carries out pickup actions on
 * single pickups in memory. An action is first checked against what the pickup offers, then made
 * on a copy that is returned. Nothing is stored here, so the caller has to keep that copy for the
 * change to last.
 */
#include "core/pickups/DemoPickups.h"

#include "core/common/TarnelError.h"
#include "core/pickups/PickupRules.h"
#include "core/salesorders/SalesOrderDay.h"

#include <algorithm>

namespace tarnel {

namespace {

Pickup demoPickup(std::string id, std::string number, std::string customer, std::string reference, std::string day,
                  std::int64_t total, PickupSection section, PickupState state)
{
    Pickup pickup;
    pickup.salesOrderID = std::move(id);
    pickup.salesOrderNumber = std::move(number);
    pickup.customerName = std::move(customer);
    pickup.referenceNumber = std::move(reference);
    pickup.shipmentDate = std::move(day);
    pickup.total = Decimal(total);
    pickup.section = section;
    pickup.state = state;
    return pickup;
}

}  // namespace

PickupScheduleList DemoPickups::schedule(std::string_view today)
{
    const std::string day(today);
    PickupScheduleList list;
    list.organizationID = std::string(organizationID);
    list.today = day;
    Pickup held = demoPickup("900002", "SO-DEMO-102", "Meadow Bath (demo)", "QT-DEMO-44", day, 1150,
                             PickupSection::today, PickupState::held);
    held.holdReason = "Balance due before pickup";
    held.heldBy = "Demo staff";
    // Sections are given by hand and have to agree with the dates: two days before today is
    // overdue, three days after is upcoming.
    list.pickups = {demoPickup("900001", "SO-DEMO-101", "Harbor Kitchen (demo)", "QT-DEMO-41", day, 4280,
                               PickupSection::today, PickupState::scheduled),
                    std::move(held),
                    demoPickup("900003", "SO-DEMO-097", "Summit Laundry (demo)", "QT-DEMO-38",
                               PickupRules::day(day, -2), 860, PickupSection::overdue, PickupState::scheduled),
                    demoPickup("900004", "SO-DEMO-108", "Orchard Pantry (demo)", "QT-DEMO-49",
                               PickupRules::day(day, 3), 2395, PickupSection::upcoming, PickupState::scheduled)};
    return list;
}

Pickup DemoPickups::apply(PickupAction action, const Pickup& pickup, const std::optional<std::string>& reason,
                          std::string_view by, Date now)
{
    const auto offered = pickup.actions();
    if (std::find(offered.begin(), offered.end(), action) == offered.end())
        throw TarnelError("That can't be done to this pickup now. Refresh the pickups.");
    Pickup changed = pickup;
    // An accepted action raises the revision by one. If the hold below is refused, the copy is
    // dropped and the caller's pickup keeps its old revision.
    changed.revision += 1;
    switch (action) {
    case PickupAction::hold: {
        // A missing reason is treated as an empty one, and the text kept is the one holdReason
        // returns, not the raw input.
        auto kept = PickupRules::holdReason(reason.value_or(""));
        if (!kept) throw TarnelError("Say why this pickup is on hold, in one line of up to 500 characters.");
        changed.state = PickupState::held;
        changed.holdReason = std::move(*kept);
        changed.heldBy = std::string(by);
        changed.heldAt = now;
        break;
    }
    case PickupAction::release:
        changed.state = PickupState::scheduled;
        // Clears the three fields that hold fills in, so no old reason stays on a scheduled
        // pickup.
        changed.holdReason.clear();
        changed.heldBy.clear();
        changed.heldAt.reset();
        break;
    case PickupAction::pickedUp:
        changed.state = PickupState::pickedUp;
        changed.pickedUpBy = std::string(by);
        changed.pickedUpAt = now;
        // An overdue or upcoming pickup moves to today once it is picked up, whatever its shipment
        // date.
        changed.section = PickupSection::today;
        break;
    case PickupAction::undo:
        changed.state = PickupState::scheduled;
        changed.pickedUpBy.clear();
        changed.pickedUpAt.reset();
        changed.fulfillAt.reset();
        // The section was overwritten when the pickup was picked up, so it is worked out again
        // from the shipment date and the local day of now.
        changed.section = PickupRules::section(changed.shipmentDate, SalesOrderDay::local(now));
        break;
    case PickupAction::fulfill:
        changed.state = PickupState::fulfilled;
        // The names and times of the pickup stay; only an earlier error is cleared.
        changed.error.clear();
        break;
    }
    return changed;
}

}  // namespace tarnel
