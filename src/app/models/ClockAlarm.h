#pragma once

#include "core/common/Clock.h"

#include <QTimer>

#include <functional>
#include <memory>

namespace tarnel {

// A deadline on `clock`: once it has passed, `onDue` runs on the GUI thread's event loop, never
// inside the code that armed the alarm nor after the alarm is gone. On the real clock it is a timer
// of the event loop for the time that remains, so no thread waits for it; a clock moved by hand
// (a test's) calls it when moved past the deadline.
class ClockAlarm {
public:
    ClockAlarm(Clock& clock, Clock::Instant deadline, std::function<void()> onDue);
    ~ClockAlarm();
    ClockAlarm(const ClockAlarm&) = delete;
    ClockAlarm& operator=(const ClockAlarm&) = delete;

private:
    // What a due alarm calls; shared, so that a call in progress outlives an alarm it ends.
    struct Due {
        std::function<void()> onDue;
        bool armed = true;
    };

    // Runs the alarm's `onDue` on a later turn of the event loop, unless the alarm is gone by then.
    static void post(std::weak_ptr<Due> due);
    void startTimer();
    void ring();

    Clock* clock_;
    Clock::Instant deadline_;
    std::shared_ptr<Due> due_;
    Clock::AlarmHold hold_;
    QTimer timer_;
};

}  // namespace tarnel
