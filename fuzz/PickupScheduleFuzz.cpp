// The pickup schedule the Planwright server sends: any answer is read or refused with one of the
// client's own errors, never a crash; what is read keeps the record's promises.
#include "fuzz/FuzzCheck.h"

#include "core/common/Json.h"
#include "core/pickups/PickupRules.h"
#include "core/pickups/PlanwrightPickupEndpoints.h"
#include "core/planwright/PlanwrightError.h"
#include "core/salesorders/SalesOrderDay.h"
#include "core/salesorders/SalesOrderJSON.h"

#include <nlohmann/json.hpp>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tarnel;

    // These two take plain text, so they run before the JSON check and inputs that aren't JSON
    // reach them too. An empty body is fine: substr from 0 cuts to what is there.
    const std::string_view body = fuzz::text(data, size);
    (void)PickupRules::holdReason(body);
    (void)PickupRules::day(body.substr(0, 16), 3);
    const auto json = parseJson(body);
    if (!json) return 0;

    try {
        // The second argument is the organization the answer is expected to belong to; an answer
        // for another one ends in the 409 case below.
        const PickupScheduleList list = PlanwrightPickupEndpoints::scheduleAnswer(*json, "111");
        fuzz::require(list.fulfillHour >= 0 && list.fulfillHour <= 23, "the fulfilment hour is an hour");
        fuzz::require(!list.timeZone.empty(), "a schedule has a time zone");
        // A pickup in no section makes the sum too small, and one in two sections makes it too
        // large: for 3 pickups, sections of 2 and 1 pass, while 2 and 2 fail.
        std::size_t sectioned = 0;
        for (const PickupSection section : allPickupSections) sectioned += list.pickupsIn(section).size();
        fuzz::require(sectioned == list.pickups.size(), "every pickup is in one section");
        for (const Pickup& pickup : list.pickups) {
            fuzz::require(SalesOrderJSON::isIdentifier(pickup.salesOrderID), "a pickup has an id");
            // An empty date is allowed and stands for no shipment date; any other text has to be a
            // day of the calendar.
            fuzz::require(pickup.shipmentDate.empty() || SalesOrderDay::isReal(pickup.shipmentDate),
                          "a shipment date is a real day");
            fuzz::require(pickup.revision >= 0, "a revision is not negative");
            fuzz::require(!pickup.currency.empty(), "a pickup has a currency");
            // Each pickup replaces itself, so it has to be found in the list: if it were appended
            // instead, 3 pickups would become 4.
            fuzz::require(list.replacing(pickup).pickups.size() == list.pickups.size(), "replacing keeps the list");
        }
    } catch (const PlanwrightError& error) {
        // A refused error passes only with status 409; with another status, or as another case, it
        // fails the run.
        fuzz::require(error.errorCase() == PlanwrightError::Case::unavailable ||
                          (error.errorCase() == PlanwrightError::Case::refused && error.status() == 409),
                      "only the unreadable and other-organization refusals");
    }
    return 0;
}
