/*
 * Gives the sales return editor its two blocker sentences and its load and save tasks. Both tasks
 * go through `recordCall` with the same record kind, which picks the client and organization that
 * the endpoint closures receive. Once the session is gone, each closure reports the same
 * unavailable sentence, as an answer from the blockers and as a failed task from load and save.
 */
#include "app/models/session/SalesReturnEditService.h"

#include "app/models/session/RecordCall.h"
#include "core/planwright/PlanwrightSalesReturnEndpoints.h"

namespace tarnel {

namespace {

constexpr auto salesReturnKind = PlanwrightRecordKind::salesReturn;
constexpr std::string_view salesReturnsUnavailable = "Editing sales returns isn't available right now.";

}  // namespace

SalesReturnEditService salesReturnEditService(PlanwrightPaymentModel& session)
{
    const QPointer<PlanwrightPaymentModel> self(&session);
    SalesReturnEditService service;
    service.blocker = [self]() -> std::optional<std::string> {
        if (!self) return std::string(salesReturnsUnavailable);
        return self->recordEditMessage(salesReturnKind);
    };
    service.receiptsBlocker = [self]() -> std::optional<std::string> {
        if (!self) return std::string(salesReturnsUnavailable);
        // Demo mode is answered first, so the receipt sign-in is not asked about there and the
        // receipts stay open.
        if (self->isDemo()) return std::nullopt;
        return self->receiptEditSignIn();
    };
    service.load = [self](std::string id, std::string currency) {
        // The refusal travels inside the returned task, so the caller handles it where it awaits
        // the result, like other failures of the load.
        if (!self)
            return failedTask<SalesReturnEditView>(std::make_exception_ptr(TarnelError(std::string(salesReturnsUnavailable))));
        return recordCall<SalesReturnEditView>(
            self, salesReturnKind, false, false,
            [id = std::move(id), currency = std::move(currency)](PlanwrightClient& client,
                                                                 const std::string& organizationID) {
                return PlanwrightSalesReturnEndpoints::salesReturnForEditing(client, organizationID, id, currency);
            });
    };
    service.save = [self](SalesReturnEditView view, SalesReturnEditInput input) {
        if (!self)
            return failedTask<SalesReturnEditView>(std::make_exception_ptr(TarnelError(std::string(salesReturnsUnavailable))));
        // A refused receipt permission is kept as the receipt sign-in, which locks the receipts.
        const bool receipts = input.receipts.has_value();
        // `receipts` is read before this call because `input` is moved into the closure here, and
        // the order in which arguments are evaluated is not fixed. It is true only when the input
        // carries receipts, so a save without them does not touch the receipt sign-in.
        return recordCall<SalesReturnEditView>(
            self, salesReturnKind, true, false,
            [view = std::move(view), input = std::move(input)](PlanwrightClient& client,
                                                               const std::string& organizationID) {
                return PlanwrightSalesReturnEndpoints::saveSalesReturn(client, organizationID, view, input);
            },
            receipts);
    };
    return service;
}

}  // namespace tarnel
