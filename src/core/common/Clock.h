#pragma once

#include "core/common/Date.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <stop_token>
#include <vector>

namespace tarnel {

// Where the core asks for "now" and waits, so that tests can run time by hand and never sleep.
class Clock {
public:
    // A reading of the monotonic clock: it never steps, so deadlines and time-outs measured with it
    // are not ended early by a change of the wall clock.
    using Instant = std::chrono::steady_clock::time_point;

    virtual ~Clock() = default;
    // Wall time: for token expiry and stored dates.
    virtual Date now() const = 0;
    // For deadlines and time-outs.
    virtual Instant monotonic() const = 0;
    // Waits `duration`; returns false as soon as `stop` is requested (also when it already was).
    virtual bool waitFor(std::chrono::nanoseconds duration, std::stop_token stop) = 0;
    // Waits until the monotonic reading reaches `deadline`; false as soon as `stop` is requested.
    // A clock that others move must take the reading and start the wait at once, or a move in
    // between would push the deadline back.
    virtual bool waitUntil(Instant deadline, std::stop_token stop)
    {
        return waitFor(std::max(deadline - monotonic(), Instant::duration::zero()), std::move(stop));
    }

    // Held while an alarm is armed; dropping it disarms the alarm.
    using AlarmHold = std::shared_ptr<void>;
    // Arms an alarm on a clock that is moved by hand: `due` is called once the monotonic reading
    // reaches `deadline`, on the thread that moved it there, outside the clock's lock. A drop
    // that races with the move may still see one call. Null from a clock whose time moves by itself
    // (the real one): an alarm there is an event loop's timer, never a thread asleep.
    virtual AlarmHold armAlarm(Instant deadline, std::function<void()> due);

    // The real clock.
    static Clock& system();
};

// A clock for tests: time moves only when told, and a wait moves it on at once. `advance` and
// waits move both readings; `set` steps the wall time alone, as a changed system clock does.
class ManualClock final : public Clock {
public:
    explicit ManualClock(Date start = Date::fromReferenceSeconds(800'000'000));

    Date now() const override;
    Instant monotonic() const override;
    bool waitFor(std::chrono::nanoseconds duration, std::stop_token stop) override;
    // As a wait does, an alarm moves the time on to its deadline and is due at once.
    AlarmHold armAlarm(Instant deadline, std::function<void()> due) override;

    void advance(std::chrono::nanoseconds duration);
    void set(Date date);
    // Every wait asked so far, in order.
    std::vector<std::chrono::nanoseconds> waits() const;
    // Blocks until the clock has been read `count` more times (either reading); false after
    // `limit`. Code that polls the clock has then seen the time the test last set.
    bool waitForReads(std::size_t count, std::chrono::milliseconds limit = std::chrono::seconds(10)) const;

private:
    void noteRead() const;

    mutable std::mutex mutex_;
    mutable std::condition_variable read_;
    mutable std::size_t reads_ = 0;
    Date now_;
    Instant monotonic_{};
    std::vector<std::chrono::nanoseconds> waits_;
};

}  // namespace tarnel
