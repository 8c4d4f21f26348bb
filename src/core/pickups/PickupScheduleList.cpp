/*
 * Selects, orders and updates the pickups of one schedule answer. The selections return copies,
 * and replacing() returns a new list, so callers keep the result instead of expecting a change in
 * place.
 */
#include "core/pickups/PickupScheduleList.h"

#include <algorithm>

namespace tarnel {

std::vector<Pickup> PickupScheduleList::pickupsIn(PickupSection section) const
{
    std::vector<Pickup> listed;
    for (const Pickup& pickup : pickups)
        if (pickup.section == section) listed.push_back(pickup);
    std::stable_sort(listed.begin(), listed.end(), [](const Pickup& a, const Pickup& b) {
        // An empty date sorts before any other, so undated pickups lead their section.
        if (a.shipmentDate != b.shipmentDate) return a.shipmentDate < b.shipmentDate;
        // Numbers compare as text: "SO-10" comes before "SO-9".
        return a.salesOrderNumber < b.salesOrderNumber;
    });
    return listed;
}

std::vector<Pickup> PickupScheduleList::holds() const
{
    std::vector<Pickup> held;
    for (const Pickup& pickup : pickups)
        if (pickup.state == PickupState::held) held.push_back(pickup);
    return held;
}

PickupScheduleList PickupScheduleList::replacing(const Pickup& pickup) const&
{
    // The copy is a temporary, so this call picks the overload below instead of calling itself.
    return PickupScheduleList(*this).replacing(pickup);
}

PickupScheduleList PickupScheduleList::replacing(const Pickup& pickup) &&
{
    PickupScheduleList list = std::move(*this);
    const auto found = std::find_if(list.pickups.begin(), list.pickups.end(),
                                    [&](const Pickup& held) { return held.salesOrderID == pickup.salesOrderID; });
    // A pickup that is not listed is never added. An equal revision does replace the copy; with 5
    // held, 4 is ignored and 5 is taken.
    if (found == list.pickups.end() || pickup.revision < found->revision) return list;
    *found = pickup;
    if (pickup.state == PickupState::pickedUp || pickup.state == PickupState::fulfilled)
        found->section = PickupSection::today;
    return list;
}

}  // namespace tarnel
