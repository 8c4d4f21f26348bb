#include "support/HeldClock.h"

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
    ++sleepers_;
    changed_.notify_all();
    const bool came = changed_.wait(lock, stop, [&] { return monotonic_ >= end; });
    --sleepers_;
    changed_.notify_all();
    return came;
}

void HeldClock::advance(std::chrono::nanoseconds duration)
{
    std::lock_guard lock(mutex_);
    now_ = now_.advanced(duration);
    monotonic_ += std::chrono::duration_cast<Instant::duration>(duration);
    changed_.notify_all();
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
