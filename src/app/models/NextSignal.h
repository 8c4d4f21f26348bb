#pragma once

#include "app/models/ClockAlarm.h"
#include "app/models/ResumeLater.h"
#include "core/common/Clock.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <coroutine>
#include <memory>
#include <optional>
#include <utility>

namespace tarnel {

// Awaits the next emission of `signal` by `sender`, the sender's destruction or `deadline` on
// `clock` (when there is one), whichever comes first; at once when the sender is already gone. The
// deadline is an alarm on the clock (`ClockAlarm`), disarmed as soon as the await ends otherwise,
// so tests move the time by hand. Await it as a named local (`NextSignal change(…); co_await change;`), then check the
// job's guard and the clock again. Copies share one wait (the coroutine library copies what it
// awaits).
template <class Sender, class Signal>
class NextSignal {
public:
    NextSignal(Sender* sender, Signal signal, Clock& clock, std::optional<Clock::Instant> deadline)
        : state_(std::make_shared<State>(sender, signal, clock, deadline))
    {
    }

    bool await_ready() const noexcept { return state_->sender.isNull(); }
    void await_suspend(std::coroutine_handle<> waiting) { state_->start(waiting); }
    void await_resume() const noexcept {}

private:
    struct State {
        State(Sender* from, Signal which, Clock& on, std::optional<Clock::Instant> until)
            : sender(from), signal(which), clock(&on), deadline(until)
        {
        }
        State(const State&) = delete;
        State& operator=(const State&) = delete;
        ~State() { stop(); }

        void start(std::coroutine_handle<> handle)
        {
            waiting = handle;
            emitted = QObject::connect(sender.data(), signal, &context, [this] { wake(); });
            ended = QObject::connect(sender.data(), &QObject::destroyed, &context, [this] { wake(); });
            if (deadline) alarm.emplace(*clock, *deadline, [this] { wake(); });
        }
        void stop()
        {
            QObject::disconnect(emitted);
            QObject::disconnect(ended);
            alarm.reset();
        }
        void wake()
        {
            stop();
            resumeLater(waiting);
        }

        QPointer<Sender> sender;
        Signal signal;
        Clock* clock;
        std::optional<Clock::Instant> deadline;
        QObject context;
        std::optional<ClockAlarm> alarm;
        QMetaObject::Connection emitted;
        QMetaObject::Connection ended;
        std::coroutine_handle<> waiting;
    };

    std::shared_ptr<State> state_;
};

}  // namespace tarnel
