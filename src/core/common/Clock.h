#pragma once

#include "core/common/Date.h"

#include <chrono>
#include <mutex>
#include <stop_token>
#include <vector>

namespace tarnel {

// Where the core asks for "now" and waits, so that tests can run time by hand and never sleep.
class Clock {
public:
    virtual ~Clock() = default;
    virtual Date now() const = 0;
    // Waits `duration`; returns false as soon as `stop` is requested (also when it already was).
    virtual bool waitFor(std::chrono::nanoseconds duration, std::stop_token stop) = 0;

    // The real clock.
    static Clock& system();
};

// A clock for tests: time moves only when told, and a wait moves it on at once.
class ManualClock final : public Clock {
public:
    explicit ManualClock(Date start = Date::fromReferenceSeconds(800'000'000));

    Date now() const override;
    bool waitFor(std::chrono::nanoseconds duration, std::stop_token stop) override;

    void advance(std::chrono::nanoseconds duration);
    void set(Date date);
    // Every wait asked so far, in order.
    std::vector<std::chrono::nanoseconds> waits() const;

private:
    mutable std::mutex mutex_;
    Date now_;
    std::vector<std::chrono::nanoseconds> waits_;
};

}  // namespace tarnel
