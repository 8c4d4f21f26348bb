#pragma once

#include "app/models/ClockAlarm.h"
#include "app/models/ModelTask.h"
#include "app/models/ResumeLater.h"
#include "core/common/Clock.h"

#include <QFutureWatcher>
#include <QMetaObject>

#include <chrono>
#include <coroutine>
#include <memory>
#include <optional>
#include <utility>

namespace tarnel {

// Awaits the end of a started job or `limit` seconds on `clock`, whichever comes first. The job is
// never stopped: when the limit passes first it goes on by itself. Await it as a named local; the
// awaiting coroutine resumes once, on a later turn of the GUI thread's event loop.
class SettleWait {
public:
    SettleWait(ModelTask work, Clock& clock, double limit)
        : state_(std::make_shared<State>(std::move(work), clock, limit))
    {
    }

    bool await_ready() const noexcept { return state_->work.isFinished(); }
    void await_suspend(std::coroutine_handle<> waiting) { state_->start(waiting); }
    void await_resume() const noexcept {}

private:
    struct State {
        State(ModelTask job, Clock& on, double seconds) : work(std::move(job)), clock(&on), limit(seconds) {}
        State(const State&) = delete;
        State& operator=(const State&) = delete;
        ~State() { stop(); }

        void start(std::coroutine_handle<> handle)
        {
            waiting = handle;
            QObject::connect(&watcher, &QFutureWatcherBase::finished, &watcher, [this] { wake(); });
            watcher.setFuture(work.ended());
            const auto wait = std::chrono::duration_cast<Clock::Instant::duration>(
                std::chrono::duration<double>(limit > 0 ? limit : 0));
            alarm.emplace(*clock, clock->monotonic() + wait, [this] { wake(); });
        }
        void stop()
        {
            watcher.disconnect();
            alarm.reset();
        }
        void wake()
        {
            stop();
            resumeLater(waiting);
        }

        ModelTask work;
        Clock* clock;
        double limit;
        QFutureWatcher<void> watcher;
        std::optional<ClockAlarm> alarm;
        std::coroutine_handle<> waiting;
    };

    std::shared_ptr<State> state_;
};

}  // namespace tarnel
