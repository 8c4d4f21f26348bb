#pragma once

#include "core/common/Decimal.h"
#include "core/records/PaymentEditInput.h"
#include "core/records/PaymentEditView.h"

// moc cannot read the coroutine library's concepts; it needs none of its types.
#ifndef Q_MOC_RUN
#include <QCoroTask>
#endif

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tarnel {

class PlanwrightPaymentModel;

// What the payment editor asks of the session: why payments can't be edited now (none when they
// can), loading a payment, and saving it once.
struct PaymentEditService {
    static constexpr std::string_view unavailable = "Editing payments isn't available right now.";

    std::function<std::optional<std::string>()> blocker;
    std::function<QCoro::Task<PaymentEditView>(std::string id)> load;
    std::function<QCoro::Task<PaymentEditView>(std::string id, std::optional<std::string> version,
                                               std::optional<Decimal> amount, PaymentEditInput input)>
        save;
};

// A new service each time; its closures do not keep the session alive and, once it is gone,
// answer `PaymentEditService::unavailable`.
PaymentEditService paymentEditService(PlanwrightPaymentModel& session);

}  // namespace tarnel
