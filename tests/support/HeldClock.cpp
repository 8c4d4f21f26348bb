/*
 * Keeps a hand-moved timeline on which threads block until advance() carries the monotonic reading
 * to their end. One mutex guards the readings, the alarms and the sleeper count. One condition
 * variable signals both ways: to sleepers when time moves, and to waitForSleepers when a wait
 * begins or ends. Alarm callbacks run with the mutex released, on the thread that calls advance()
 * or armAlarm.
 */
#include "support/HeldClock.h"

#include <utility>
#include <vector>

namespace tarnel::testing {

HeldClock::HeldClock(Date start) : now_(start) {}

HeldClock::~HeldClock() { waitForSleepers(0); }

Date HeldClock::now() const
{
    std::lock_guard lock(mutex_);
    ++reads_;
    return now_;
}

Clock::Instant HeldClock::monotonic() const
{
    std::lock_guard lock(mutex_);
    ++reads_;
    return monotonic_;
}

bool HeldClock::waitFor(std::chrono::nanoseconds duration, std::stop_token stop)
{
    std::unique_lock lock(mutex_);
    // Measured on the monotonic reading, which adds up exactly however the time is moved on.
    return sleepUntil(lock, monotonic_ + std::chrono::duration_cast<Instant::duration>(duration), std::move(stop));
}

bool HeldClock::waitUntil(Instant deadline, std::stop_token stop)
{
    std::unique_lock lock(mutex_);
    return sleepUntil(lock, deadline, std::move(stop));
}

bool HeldClock::sleepUntil(std::unique_lock<std::mutex>& lock, Instant end, std::stop_token stop)
{
    // Counted under the same lock that the wait releases, so once a test sees this sleeper, its
    // next advance() cannot come before the thread is waiting.
    ++sleepers_;
    changed_.notify_all();
    // A stop request ends the wait with the condition's current value: false means stopped early,
    // while an end already reached gives true even then.
    const bool came = changed_.wait(lock, stop, [&] { return monotonic_ >= end; });
    --sleepers_;
    changed_.notify_all();
    return came;
}

Clock::AlarmHold HeldClock::armAlarm(Instant deadline, std::function<void()> due)
{
    // Dropping the hold disarms; the clock outlives its alarms as it outlives its waits.
    struct Hold {
        HeldClock* clock;
        std::size_t id;
        ~Hold()
        {
            if (id != 0) clock->disarm(id);
        }
    };
    // Id 0 marks a hold with nothing to disarm; real ids start at 1.
    auto hold = std::make_shared<Hold>(Hold{this, 0});
    {
        std::lock_guard lock(mutex_);
        if (monotonic_ < deadline) {
            hold->id = ++nextAlarm_;
            alarms_.emplace(hold->id, Alarm{deadline, std::move(due)});
            ++sleepers_;
            changed_.notify_all();
            return hold;
        }
    }
    due();
    return hold;
}

void HeldClock::disarm(std::size_t id)
{
    std::lock_guard lock(mutex_);
    // advance() has already uncounted an alarm it took out, so returning here keeps sleepers_ from
    // dropping twice.
    if (alarms_.erase(id) == 0) return;
    --sleepers_;
    changed_.notify_all();
}

void HeldClock::advance(std::chrono::nanoseconds duration)
{
    // Collected under the lock but called after it, as a callback may read this clock or drop a
    // hold, and both lock the mutex.
    std::vector<std::function<void()>> due;
    {
        std::lock_guard lock(mutex_);
        now_ = now_.advanced(duration);
        monotonic_ += std::chrono::duration_cast<Instant::duration>(duration);
        for (auto alarm = alarms_.begin(); alarm != alarms_.end();) {
            if (alarm->second.deadline > monotonic_) {
                ++alarm;
                continue;
            }
            due.push_back(std::move(alarm->second.due));
            alarm = alarms_.erase(alarm);
            --sleepers_;
        }
        changed_.notify_all();
    }
    for (const auto& call : due) call();
}

std::size_t HeldClock::reads() const
{
    std::lock_guard lock(mutex_);
    return reads_;
}

bool HeldClock::waitForSleepers(std::size_t count, std::chrono::milliseconds limit) const
{
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, limit, [&] { return sleepers_ == count; });
}

}  // namespace tarnel::testing
