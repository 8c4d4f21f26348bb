#pragma once

#include "core/records/SalesReturnEditInput.h"
#include "core/records/SalesReturnEditView.h"

// moc cannot read the coroutine library's concepts; it needs none of its types.
#ifndef Q_MOC_RUN
#include <QCoroTask>
#endif

#include <functional>
#include <optional>
#include <string>

namespace tarnel {

class PlanwrightPaymentModel;

// What the sales return editor asks of the session: why sales returns can't be edited now, why
// their receipts can't be corrected with this sign-in, loading one and saving it once.
struct SalesReturnEditService {
    std::function<std::optional<std::string>()> blocker;
    std::function<std::optional<std::string>()> receiptsBlocker;
    std::function<QCoro::Task<SalesReturnEditView>(std::string id, std::string currency)> load;
    std::function<QCoro::Task<SalesReturnEditView>(SalesReturnEditView view, SalesReturnEditInput input)> save;
};

// A new service each time; its closures do not keep the session alive and, once it is gone,
// answer "Editing sales returns isn't available right now.".
SalesReturnEditService salesReturnEditService(PlanwrightPaymentModel& session);

}  // namespace tarnel
