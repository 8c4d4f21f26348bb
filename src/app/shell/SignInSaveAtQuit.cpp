/*
 * Builds a wait that passes the quit's `done` to a coroutine, which calls it once the session's
 * pending save finishes, or calls it directly when the session is already destroyed.
 */
#include "app/shell/SignInSaveAtQuit.h"

#include "app/models/session/PlanwrightPaymentModel.h"

#include <QPointer>

#include <utility>

namespace tarnel {

namespace {

QCoro::Task<> whenSaved(QCoro::Task<> saving, std::function<void()> done)
{
    co_await saving;
    done();
}

}  // namespace

QuitCoordinator::Wait signInSaveAtQuit(PlanwrightPaymentModel& session)
{
    QPointer<PlanwrightPaymentModel> weak(&session);
    return [weak](std::function<void()> done) {
        if (!weak) {
            done();
            return;
        }
        whenSaved(weak->savePendingSignIn(), std::move(done));
    };
}

}  // namespace tarnel
