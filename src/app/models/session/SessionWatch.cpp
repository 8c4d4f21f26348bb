/*
 * Joins six session signals into one callback that runs from the receiver's event loop.
 */
#include "app/models/session/SessionWatch.h"

#include "app/models/session/PlanwrightPaymentModel.h"

#include <QMetaObject>

namespace tarnel {

void watchSession(const QPointer<PlanwrightPaymentModel>& session, QObject* receiver, std::function<void()> changed)
{
    if (!session) return;
    // Queuing lets the session finish its change before `changed` reads it. Calls are not merged:
    // two signals in one turn give two calls. Those still queued are dropped when `receiver` is
    // destroyed.
    const auto later = [receiver, changed] {
        QMetaObject::invokeMethod(
            receiver, [changed] { changed(); }, Qt::QueuedConnection);
    };
    for (auto signal : {&PlanwrightPaymentModel::connectionChanged, &PlanwrightPaymentModel::demoChanged,
                        &PlanwrightPaymentModel::accountChanged, &PlanwrightPaymentModel::settingsMessageChanged,
                        &PlanwrightPaymentModel::accessChanged, &PlanwrightPaymentModel::signingInChanged})
        QObject::connect(session.data(), signal, receiver, later);
}

}  // namespace tarnel
