#pragma once

#include "app/models/ClockAlarm.h"
#include "core/common/Clock.h"

#include <QCoreApplication>
#include <QMetaObject>

// moc cannot read the coroutine library's concepts; it needs none of its types.
#ifndef Q_MOC_RUN
#include <QCoroTask>
#endif

#include <coroutine>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <utility>

namespace tarnel {

// One suspended coroutine on the GUI thread, resumed at most once by whichever comes first: a
// wake-up, its deadline or its stop request. Waiting is suspension, never polling.
class KeyWait {
public:
    // Resumed, or woken and about to be.
    bool resumed() const { return resumed_ || woken_; }

    // Resumes the waiter on a later turn of the event loop, so that the code that woke it finishes
    // its own step first.
    static void wake(const std::shared_ptr<KeyWait>& wait)
    {
        if (wait->resumed()) return;
        wait->woken_ = true;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [weak = std::weak_ptr<KeyWait>(wait)] {
                if (const auto living = weak.lock()) living->resume();
            },
            Qt::QueuedConnection);
    }

    // Resumes the waiting coroutine (now, on the calling GUI-thread code's stack) or, before it
    // suspends, lets it pass.
    void resume()
    {
        if (resumed_) return;
        resumed_ = true;
        if (const auto handle = std::exchange(handle_, {})) handle.resume();
    }

    // Suspends until resumed; a deadline on `clock`, when given, and a stop request resume it from
    // the event loop (never from inside the code that requested the stop).
    auto until(Clock& clock, std::optional<Clock::Instant> deadline, std::stop_token stop)
    {
        // What lives while the coroutine is suspended; shared so that the awaiter stays copyable.
        struct Suspension {
            std::optional<ClockAlarm> alarm;
            std::optional<std::stop_callback<std::function<void()>>> onStop;
            std::shared_ptr<bool> alive = std::make_shared<bool>(true);
            ~Suspension() { *alive = false; }
        };
        struct Awaiter {
            KeyWait* wait;
            Clock* clock;
            std::optional<Clock::Instant> deadline;
            std::stop_token stop;
            std::shared_ptr<Suspension> suspension;

            bool await_ready() const { return wait->resumed_; }
            void await_suspend(std::coroutine_handle<> handle)
            {
                wait->handle_ = handle;
                suspension = std::make_shared<Suspension>();
                if (deadline) suspension->alarm.emplace(*clock, *deadline, [target = wait] { target->resume(); });
                if (stop.stop_possible()) {
                    const std::weak_ptr<bool> living = suspension->alive;
                    KeyWait* target = wait;
                    suspension->onStop.emplace(stop, std::function<void()>([living, target] {
                        QMetaObject::invokeMethod(
                            QCoreApplication::instance(),
                            [living, target] {
                                const auto still = living.lock();
                                if (still && *still) target->resume();
                            },
                            Qt::QueuedConnection);
                    }));
                }
            }
            void await_resume() { suspension.reset(); }
        };
        return Awaiter{this, &clock, deadline, std::move(stop), nullptr};
    }

private:
    bool resumed_ = false;
    bool woken_ = false;
    std::coroutine_handle<> handle_;
};

// Suspends the calling coroutine for `seconds` on `clock`; throws TransportError(cancelled) when
// `stop` is requested first.
QCoro::Task<> pauseUnlessStopped(Clock& clock, double seconds, std::stop_token stop);

}  // namespace tarnel
