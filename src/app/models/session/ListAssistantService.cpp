/*
 * Lets a worker thread use the session, which is worked with on the main thread, through plain
 * blocking calls. SessionAssistant posts the work to the main thread and waits on a Handover; the
 * work, or the relay coroutine it starts, puts in a value or a failure, and the worker wakes with
 * it. The Handover is shared because a stopped worker leaves while the main thread may still be
 * about to write.
 */
#include "app/models/session/ListAssistantService.h"

#include "app/models/Blocking.h"
#include "app/models/ModelTask.h"
#include "app/models/session/PlanwrightPaymentModel.h"
#include "core/planwright/PlanwrightListAssistant.h"
#include "core/planwright/TransportError.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>

#include <condition_variable>
#include <exception>
#include <mutex>

namespace tarnel {
namespace {

// What the main thread hands back to a waiting worker: a value or a failure, once.
template <class Value>
struct Handover {
    std::mutex lock;
    // The _any form is needed: only it has a wait that takes a stop token.
    std::condition_variable_any arrived;
    std::optional<Value> value;
    std::exception_ptr failure;
    bool done = false;

    void give(std::optional<Value> given, std::exception_ptr failed)
    {
        const std::scoped_lock locked(lock);
        value = std::move(given);
        failure = std::move(failed);
        done = true;
        arrived.notify_all();
    }
    // Waits for the main thread; a stop while waiting ends the wait as a cancellation.
    Value take(std::stop_token stop)
    {
        std::unique_lock locked(lock);
        arrived.wait(locked, stop, [this] { return done; });
        // done decides, not the stop: if the answer is in before the stop is noticed, the worker
        // still gets it. The value is moved out below, so take() may be called once for each
        // Handover.
        if (!done) throw TransportError(TransportError::Code::cancelled);
        if (failure) std::rethrow_exception(failure);
        return std::move(*value);
    }
};

// Takes its arguments by value because they must last in the coroutine while the answer is
// awaited. Both endings call give(), since a worker whose stop is never requested would otherwise
// wait for good.
QCoro::Task<> relay(QPointer<PlanwrightPaymentModel> session, PlanwrightAssistantRequest request,
                    ListAssistant::OnText onText, std::shared_ptr<Handover<std::string>> handover)
{
    auto call = outcomeOf(session->askAssistant(std::move(request), std::move(onText)));
    auto got = co_await call;
    if (const std::exception_ptr failed = blocking::failure(got))
        handover->give(std::nullopt, failed);
    else
        handover->give(std::move(blocking::value(got)), nullptr);
}

class SessionAssistant final : public PlanwrightAssistantSession {
public:
    explicit SessionAssistant(PlanwrightPaymentModel& session) : session_(&session) {}

    State assistantState() override
    {
        auto handover = std::make_shared<Handover<State>>();
        runOnMainThread([session = session_, handover] {
            // With the session gone the worker gets a default State, not a failure.
            State state;
            if (!session.isNull())
                state = {session->salesOrderKey(), session->assistantAvailable(), session->assistantName()};
            handover->give(std::move(state), nullptr);
        });
        // An empty stop token can never be stopped, so this wait ends only when the main thread
        // has run the work.
        return handover->take({});
    }

    // Asked from a worker: the session's call runs on the main thread while this one waits.
    std::string askAssistant(const PlanwrightAssistantRequest& request, const ListAssistant::OnText& onText,
                             std::stop_token stop) override
    {
        auto handover = std::make_shared<Handover<std::string>>();
        runOnMainThread([session = session_, request, onText, handover] {
            if (session.isNull()) {
                handover->give(std::nullopt, std::make_exception_ptr(TransportError(TransportError::Code::cancelled)));
                return;
            }
            ModelTask::start([session, request, onText, handover](std::stop_token) {
                return relay(session, request, onText, handover);
            });
        });
        return handover->take(std::move(stop));
    }

private:
    template <class Work>
    static void runOnMainThread(Work work)
    {
        QCoreApplication* application = QCoreApplication::instance();
        // Run directly when already on the main thread: queued, the work could not start while
        // assistantState() blocks that same thread in take().
        if (QThread::currentThread() == application->thread())
            work();
        else
            QMetaObject::invokeMethod(application, std::move(work), Qt::QueuedConnection);
    }

    QPointer<PlanwrightPaymentModel> session_;
};

}  // namespace

std::shared_ptr<ListAssistant> listAssistant(PlanwrightPaymentModel& session)
{
    if (session.isDemo() || session.isPreview()) return std::make_shared<DemoListAssistant>();
    if (!session.assistantAvailable()) return nullptr;
    return std::make_shared<PlanwrightListAssistant>(std::make_shared<SessionAssistant>(session),
                                                     session.salesOrderKey(), session.assistantName());
}

}  // namespace tarnel
