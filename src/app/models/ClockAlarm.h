#pragma once

#include "app/models/Blocking.h"
#include "core/common/Clock.h"

#include <QCoreApplication>
#include <QFutureWatcher>
#include <QMetaObject>
#include <QObject>

#include <functional>
#include <memory>
#include <stop_token>
#include <utility>

namespace tarnel {

// A deadline on `clock`: once it has passed, `onDue` runs on the GUI thread's event loop, never
// inside the code that armed the alarm nor after the alarm is gone. The wait is a wait on the clock
// on a waiting thread, so tests move the time by hand; destroying the alarm stops that wait.
class ClockAlarm {
public:
    ClockAlarm(Clock& clock, Clock::Instant deadline, std::function<void()> onDue)
    {
        Clock* const on = &clock;
        QObject::connect(&watcher_, &QFutureWatcherBase::finished, &watcher_,
                         [this, alive = std::weak_ptr<bool>(alive_), onDue = std::move(onDue)] {
                             if (!watcher_.result()) return;
                             // Posted: the owner may end the alarm from `onDue`, which must not
                             // happen inside the watcher's own signal.
                             QMetaObject::invokeMethod(
                                 QCoreApplication::instance(),
                                 [alive, onDue] {
                                     const auto living = alive.lock();
                                     if (living && *living) onDue();
                                 },
                                 Qt::QueuedConnection);
                         });
        // A wait for the deadline itself: neither a thread that starts late nor time moved on
        // before it starts moves the deadline.
        watcher_.setFuture(QtConcurrent::run(&blocking::networkThreadPool(), [on, deadline, token = stop_.get_token()] {
            if (token.stop_requested()) return false;
            return on->waitUntil(deadline, token);
        }));
    }
    ~ClockAlarm()
    {
        *alive_ = false;
        watcher_.disconnect();
        stop_.request_stop();
    }
    ClockAlarm(const ClockAlarm&) = delete;
    ClockAlarm& operator=(const ClockAlarm&) = delete;

private:
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::stop_source stop_;
    QFutureWatcher<bool> watcher_;
};

}  // namespace tarnel
