#include "core/common/Clock.h"

#include <condition_variable>

namespace tarnel {

namespace {

class SystemClock final : public Clock {
public:
    Date now() const override { return Date::fromTimePoint(std::chrono::system_clock::now()); }

    bool waitFor(std::chrono::nanoseconds duration, std::stop_token stop) override
    {
        std::mutex mutex;
        std::condition_variable_any wake;
        std::unique_lock lock(mutex);
        wake.wait_for(lock, stop, duration, [] { return false; });
        return !stop.stop_requested();
    }
};

}  // namespace

Clock& Clock::system()
{
    static SystemClock clock;
    return clock;
}

ManualClock::ManualClock(Date start) : now_(start) {}

Date ManualClock::now() const
{
    std::lock_guard lock(mutex_);
    return now_;
}

bool ManualClock::waitFor(std::chrono::nanoseconds duration, std::stop_token stop)
{
    if (stop.stop_requested()) return false;
    std::lock_guard lock(mutex_);
    waits_.push_back(duration);
    now_ = now_.advanced(duration);
    return true;
}

void ManualClock::advance(std::chrono::nanoseconds duration)
{
    std::lock_guard lock(mutex_);
    now_ = now_.advanced(duration);
}

void ManualClock::set(Date date)
{
    std::lock_guard lock(mutex_);
    now_ = date;
}

std::vector<std::chrono::nanoseconds> ManualClock::waits() const
{
    std::lock_guard lock(mutex_);
    return waits_;
}

}  // namespace tarnel
