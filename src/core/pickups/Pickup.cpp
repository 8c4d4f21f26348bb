/*
 * Reads one pickup from the server's JSON and works out which actions its state offers. Reading is
 * lenient: an entry without a usable id is dropped, while any other bad member falls back to a
 * default, so one odd value does not lose the pickup. The state settled while reading is what
 * actions() later switches on, so a pickup with an unrecognised state stays in the list but offers
 * nothing to do.
 */
#include "core/pickups/Pickup.h"

#include "core/common/JSONValue.h"
#include "core/salesorders/SalesOrderDay.h"
#include "core/salesorders/SalesOrderJSON.h"

#include <nlohmann/json.hpp>

namespace tarnel {

std::vector<PickupAction> Pickup::actions() const
{
    switch (state) {
    case PickupState::scheduled: return {PickupAction::pickedUp, PickupAction::hold};
    case PickupState::held: return {PickupAction::release};
    case PickupState::pickedUp: return {PickupAction::fulfill, PickupAction::undo};
    case PickupState::needsAttention: return {PickupAction::fulfill};
    case PickupState::fulfilled:
    case PickupState::unknown: break;
    }
    // Fulfilled and unknown pickups end here with no action. The switch has no default, so a
    // compiler can warn when a new state is left out.
    return {};
}

std::optional<Pickup> Pickup::read(const Json& json)
{
    if (!json.is_object()) return std::nullopt;
    auto id = SalesOrderJSON::identifier(JSONValue::member(json, "salesorderId"));
    if (!id) return std::nullopt;
    const auto field = [&json](std::string_view key, std::size_t limit) {
        return SalesOrderJSON::text(JSONValue::member(json, key), limit);
    };
    const auto instant = [&json](std::string_view key) { return SalesOrderJSON::date(JSONValue::member(json, key)); };

    Pickup pickup;
    pickup.salesOrderID = std::move(*id);
    pickup.salesOrderNumber = field("salesorderNumber", 100);
    pickup.customerName = field("customerName", 200);
    pickup.referenceNumber = field("referenceNumber", 100);
    pickup.shipmentDate = field("shipmentDate", 10);
    // The schedule sorts these dates as plain text, so a text that is no real day is dropped
    // rather than compared.
    if (!SalesOrderDay::isReal(pickup.shipmentDate)) pickup.shipmentDate.clear();
    // An unreadable total is no total, as a missing one is.
    const auto total = SalesOrderJSON::amountOrNull(JSONValue::member(json, "total"));
    // Both layers of the optional must be filled before the amount is taken; otherwise the total
    // stays empty instead of becoming zero.
    if (total && *total) pickup.total = **total;
    pickup.currency = field("currency", 3);
    if (pickup.currency.empty()) pickup.currency = "USD";
    pickup.section = pickupSectionFromRaw(field("section", 20)).value_or(PickupSection::today);
    pickup.state = pickupStateFromRaw(field("state", 30)).value_or(PickupState::unknown);
    pickup.holdReason = field("holdReason", 500);
    pickup.heldBy = field("heldBy", 200);
    pickup.heldAt = instant("heldAt");
    pickup.pickedUpBy = field("pickedUpBy", 200);
    pickup.pickedUpAt = instant("pickedUpAt");
    pickup.fulfillAt = instant("fulfillAt");
    pickup.nextAttemptAt = instant("nextAttemptAt");
    pickup.error = field("error", 500);
    if (const Json* revision = JSONValue::member(json, "revision"); revision != nullptr && isJsonNumber(*revision)) {
        const auto whole = JSONValue::number(revision).value_or(Decimal()).truncatedInt64();
        // A fraction is cut off first: 2.7 gives 2, while 0.9 gives 0 and leaves the default
        // revision 0, which PickupScheduleList::replacing treats as older than 1.
        if (whole && *whole >= 1) pickup.revision = *whole;
    }
    return pickup;
}

}  // namespace tarnel
