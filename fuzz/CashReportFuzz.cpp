// The Form 8300 status and details answers the Planwright server sends: any answer is read or
// refused with the one unreadable error, never a crash; details read back from their save body
// the same, but for what the writer trims and leaves out.
#include "fuzz/FuzzCheck.h"

#include "core/cashreports/CashReportChecks.h"
#include "core/cashreports/CashReportWire.h"
#include "core/common/Json.h"

#include <nlohmann/json.hpp>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tarnel;

    const auto json = parseJson(fuzz::text(data, size));
    if (!json || !json->is_object()) return 0;
    const Date today = Date::fromReferenceSeconds(0);

    try {
        const CashReport::Status status = CashReport::statusFromJson(*json);
        fuzz::require(!status.checkoutID.empty(), "a status read names its checkout");
    } catch (const PlanwrightError& error) {
        fuzz::require(error.message() == CashReport::unreadable, "only the one refusal of a status");
    }

    try {
        const CashReport::Details details = CashReport::detailsFromJson(&*json);
        fuzz::require(!details.persons.empty(), "details read hold a person");
        const CashReport::Details editing = CashReport::forEditing(details);
        (void)CashReport::problems(editing, today);
        const Json body = parseJson(writeJson(CashReport::toJson(editing, today))).value();
        const CashReport::Details again = CashReport::detailsFromJson(&body);
        fuzz::require(again.persons.size() == details.persons.size() &&
                          again.onBehalf.size() == details.onBehalf.size(),
                      "a save body reads back with its persons and parties");
        fuzz::require(writeJson(CashReport::toJson(again, today)) == writeJson(body),
                      "a save body read back writes the same body");
    } catch (const PlanwrightError& error) {
        fuzz::require(error.message() == CashReport::unreadable, "only the one refusal of details");
    }
    return 0;
}
