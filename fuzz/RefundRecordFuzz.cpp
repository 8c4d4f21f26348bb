// The refund records and plans the Planwright server sends: any answer is read or refused with the
// client's own error, never a crash; a record read keeps its derived texts working, and its stored
// form reads back equal.
#include "fuzz/FuzzCheck.h"

#include "core/common/Json.h"
#include "core/planwright/PlanwrightError.h"
#include "core/refunds/RefundDraft.h"
#include "core/refunds/RefundPlan.h"
#include "core/refunds/SquareRefund.h"

#include <nlohmann/json.hpp>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tarnel;

    const std::string_view body = fuzz::text(data, size);
    (void)RefundDraft::readAmount(body);
    const auto json = parseJson(body);
    if (!json) return 0;

    try {
        const SquareRefund refund = SquareRefund::fromJson(*json);
        fuzz::require(!refund.id.empty(), "a refund read has an id");
        for (const SquareRefund::Tender& tender : refund.tenders) {
            (void)refund.alerts(tender);
            (void)SquareRefund::statusTitle(tender, refund.providerName());
            (void)SquareRefund::reviewTitle(tender, refund.tenders, refund.currency);
        }
        (void)refund.progress();
        (void)refund.booksAlert();
        (void)refund.closeRequest("Settled in store", {}, {});
        const Json stored = refund;
        fuzz::require(stored.get<SquareRefund>() == refund, "the stored form reads back equal");
    } catch (const PlanwrightError& error) {
        fuzz::require(error.errorDescription() == SquareRefund::unreadable, "only the one refusal of a refund");
    }

    try {
        const RefundPlan plan = RefundPlan::fromJson(*json);
        (void)RefundDraft::shareProblem(plan, {});
        (void)plan.problem(RefundDraft("I1", "r"), plan.number);
    } catch (const PlanwrightError& error) {
        fuzz::require(error.errorDescription() == RefundPlan::unreadable ||
                          error.errorDescription() == RefundPlan::tooNew,
                      "only the two refusals of a plan");
    }
    return 0;
}
