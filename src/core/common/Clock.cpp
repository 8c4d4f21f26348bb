/*
 * Supplies the real clock, which reads the system and steady clocks, and a manual one whose waits
 * return at once after moving its time on. The manual clock guards its readings, recorded waits
 * and read counter with one mutex, and signals each read so that another thread can wait for it.
 */
#include "core/common/Clock.h"

#include <condition_variable>

namespace tarnel {

namespace {

class SystemClock final : public Clock {
public:
    Date now() const override { return Date::fromTimePoint(std::chrono::system_clock::now()); }
    Instant monotonic() const override { return std::chrono::steady_clock::now(); }

    bool waitFor(std::chrono::nanoseconds duration, std::stop_token stop) override
    {
        std::mutex mutex;
        std::condition_variable_any wake;
        std::unique_lock lock(mutex);
        // The predicate stays false, so a spurious wake-up goes back to waiting; the time running
        // out or a stop ends it.
        wake.wait_for(lock, stop, duration, [] { return false; });
        return !stop.stop_requested();
    }
};

}  // namespace

Clock::AlarmHold Clock::armAlarm(Instant, std::function<void()>) { return nullptr; }

Clock& Clock::system()
{
    static SystemClock clock;
    return clock;
}

ManualClock::ManualClock(Date start) : now_(start) {}

Date ManualClock::now() const
{
    // Called before the lock is taken, because noteRead locks the same non-recursive mutex.
    noteRead();
    std::lock_guard lock(mutex_);
    return now_;
}

Clock::Instant ManualClock::monotonic() const
{
    noteRead();
    std::lock_guard lock(mutex_);
    return monotonic_;
}

void ManualClock::noteRead() const
{
    {
        std::lock_guard lock(mutex_);
        ++reads_;
    }
    read_.notify_all();
}

bool ManualClock::waitForReads(std::size_t count, std::chrono::milliseconds limit) const
{
    std::unique_lock lock(mutex_);
    // Counted from now: with 5 reads so far and a count of 2, it waits for the seventh.
    const std::size_t target = reads_ + count;
    return read_.wait_for(lock, limit, [&] { return reads_ >= target; });
}

bool ManualClock::waitFor(std::chrono::nanoseconds duration, std::stop_token stop)
{
    // A wait already stopped is neither recorded nor moves the time.
    if (stop.stop_requested()) return false;
    std::lock_guard lock(mutex_);
    waits_.push_back(duration);
    now_ = now_.advanced(duration);
    monotonic_ += std::chrono::duration_cast<Instant::duration>(duration);
    return true;
}

Clock::AlarmHold ManualClock::armAlarm(Instant deadline, std::function<void()> due)
{
    waitUntil(deadline, {});
    // The mutex is free again here, so the callback may use this clock.
    due();
    return std::make_shared<bool>(true);
}

void ManualClock::advance(std::chrono::nanoseconds duration)
{
    std::lock_guard lock(mutex_);
    now_ = now_.advanced(duration);
    monotonic_ += std::chrono::duration_cast<Instant::duration>(duration);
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
