#pragma once

#include "core/common/Clock.h"
#include "support/Patience.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <map>
#include <mutex>

namespace tarnel::testing {

// A clock for tests of concurrent waits: a wait blocks until the test moves time past its end
// (or its stop is requested), so several waiting threads see one shared timeline. Nothing sleeps.
class HeldClock final : public Clock {
public:
    explicit HeldClock(Date start = Date::fromReferenceSeconds(800'000'000));
    // Lets the waits still in progress leave first (a stopped wait leaves on its own thread).
    ~HeldClock() override;
    HeldClock(const HeldClock&) = delete;
    HeldClock& operator=(const HeldClock&) = delete;

    Date now() const override;
    Instant monotonic() const override;
    bool waitFor(std::chrono::nanoseconds duration, std::stop_token stop) override;
    bool waitUntil(Instant deadline, std::stop_token stop) override;
    // An armed alarm counts as a wait in progress until it is due or dropped.
    AlarmHold armAlarm(Instant deadline, std::function<void()> due) override;

    // Moves both readings on, wakes the waits and calls the alarms that have come due.
    void advance(std::chrono::nanoseconds duration);
    // Blocks until exactly `count` waits are in progress; false after `limit`, which only a hang
    // reaches by default.
    bool waitForSleepers(std::size_t count, std::chrono::milliseconds limit = hangPatience) const;
    // How often either reading was taken: code that a deadline woke has read the clock once this grows.
    std::size_t reads() const;

private:
    struct Alarm {
        Instant deadline;
        std::function<void()> due;
    };

    bool sleepUntil(std::unique_lock<std::mutex>& lock, Instant end, std::stop_token stop);
    void disarm(std::size_t id);

    mutable std::mutex mutex_;
    mutable std::condition_variable_any changed_;
    Date now_;
    Instant monotonic_{};
    std::size_t sleepers_ = 0;
    std::map<std::size_t, Alarm> alarms_;
    std::size_t nextAlarm_ = 0;
    mutable std::size_t reads_ = 0;
};

}  // namespace tarnel::testing
