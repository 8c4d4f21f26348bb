// The check answer of one paid quote the Planwright server sends: any answer is read or refused
// with the one unreadable error, never a crash; a read answer keeps its promises.
#include "fuzz/FuzzCheck.h"

#include "core/common/Json.h"
#include "core/planwright/PlanwrightError.h"
#include "core/salesorders/SalesOrderView.h"

#include <nlohmann/json.hpp>

#include <set>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tarnel;

    const auto json = parseJson(fuzz::text(data, size));
    if (!json) return 0;
    try {
        const SalesOrderView view = SalesOrderView::read(*json);
        fuzz::require(!view.estimateID.empty() && !view.organizationID.empty(), "a read view names its quote");
        fuzz::require(view.checks.size() <= SalesOrderView::maxChecks, "at most 1000 checks");
        std::set<std::string> ids;
        for (const SalesOrderCheck& check : view.checks) {
            fuzz::require(ids.insert(check.id).second, "check ids are unique");
            fuzz::require(!check.note || check.level == SalesOrderCheck::Level::pass, "notes on passes only");
        }
        fuzz::require(!view.isSubmitted() || (view.salesOrderID && view.salesOrderNumber),
                      "a submitted view has its sales order");
        (void)view.blockedBy();
        (void)view.stages();
        (void)view.fixFormKey();
        (void)view.badge();
    } catch (const PlanwrightError& error) {
        fuzz::require(error.message() == SalesOrderView::unreadable, "only the one refusal of a check answer");
    }
    return 0;
}
