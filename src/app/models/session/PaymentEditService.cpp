/*
 * Supplies the payment editor's gate, load and save from the session. The requests go through
 * recordCall and then to the payment-edit endpoints. Once the session has gone, the blocker
 * returns a sentence, and load and save return a task that fails with that same sentence.
 */
#include "app/models/session/PaymentEditService.h"

#include "app/models/session/RecordCall.h"
#include "core/planwright/PlanwrightPaymentEdit.h"

namespace tarnel {

namespace {

// One constant for the gate and both requests, so that blocker cannot ask about another kind than
// load and save use.
constexpr PlanwrightRecordKind paymentKind = PlanwrightRecordKind::payment;

QCoro::Task<PaymentEditView> unavailablePayment()
{
    return failedTask<PaymentEditView>(
        std::make_exception_ptr(TarnelError(std::string(PaymentEditService::unavailable))));
}

}  // namespace

PaymentEditService paymentEditService(PlanwrightPaymentModel& session)
{
    const QPointer<PlanwrightPaymentModel> self(&session);
    PaymentEditService service;
    service.blocker = [self]() -> std::optional<std::string> {
        if (!self) return std::string(PaymentEditService::unavailable);
        return self->recordEditMessage(paymentKind);
    };
    service.load = [self](std::string id) {
        if (!self) return unavailablePayment();
        return recordCall<PaymentEditView>(
            self, paymentKind, false, false, [id = std::move(id)](PlanwrightClient& client, const std::string& organizationID) {
                return PlanwrightPaymentEdit::paymentForEditing(client, organizationID, id);
            });
    };
    service.save = [self](std::string id, std::optional<std::string> version, std::optional<Decimal> amount,
                          PaymentEditInput input) {
        if (!self) return unavailablePayment();
        // version and amount may each be absent and are passed on that way. recordCall's third
        // argument is true here and false for a load.
        return recordCall<PaymentEditView>(
            self, paymentKind, true, false,
            [id = std::move(id), version = std::move(version), amount, input = std::move(input)](
                PlanwrightClient& client, const std::string& organizationID) {
                return PlanwrightPaymentEdit::savePayment(client, organizationID, id, version, amount, input);
            });
    };
    return service;
}

}  // namespace tarnel
