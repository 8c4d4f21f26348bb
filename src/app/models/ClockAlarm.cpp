#include "app/models/ClockAlarm.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <algorithm>
#include <chrono>
#include <limits>
#include <utility>

namespace tarnel {

ClockAlarm::ClockAlarm(Clock& clock, Clock::Instant deadline, std::function<void()> onDue)
    : clock_(&clock), deadline_(deadline), due_(std::make_shared<Due>(Due{std::move(onDue)}))
{
    // Called on whichever thread moved the clock.
    hold_ = clock.armAlarm(deadline, [due = std::weak_ptr<Due>(due_)] { post(due); });
    if (hold_) return;
    timer_.setSingleShot(true);
    // A coarse timer may end up to 5 % early; the deadline is checked on the clock all the same.
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { ring(); });
    startTimer();
}

ClockAlarm::~ClockAlarm()
{
    due_->armed = false;
    hold_.reset();
}

void ClockAlarm::post(std::weak_ptr<Due> due)
{
    // Posted: the owner may end the alarm from `onDue`, which must not happen inside the code that
    // armed it or inside the timer's own signal.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [due = std::move(due)] {
            const auto living = due.lock();
            if (living && living->armed) living->onDue();
        },
        Qt::QueuedConnection);
}

void ClockAlarm::startTimer()
{
    using namespace std::chrono;
    const auto left = ceil<milliseconds>(std::max(deadline_ - clock_->monotonic(), Clock::Instant::duration::zero()));
    timer_.start(static_cast<int>(std::min<milliseconds::rep>(left.count(), std::numeric_limits<int>::max())));
}

void ClockAlarm::ring()
{
    if (clock_->monotonic() < deadline_) {
        startTimer();
        return;
    }
    post(due_);
}

}  // namespace tarnel
