#pragma once

#include "core/common/Clock.h"

#include <chrono>
#include <cstddef>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>

namespace tarnel {

// Hands out request start times ("slots") at least `spacing` apart, in the order callers ask, so
// that one organization never calls Zoho faster than Zoho allows. A caller that gives up hands its
// slot back and the callers behind it move up one place at once. Slots are monotonic readings, so
// a step of the wall clock neither releases nor stretches the spacing.
class RequestGate {
public:
    static constexpr double defaultSpacing = 0.75;

    explicit RequestGate(Clock& clock, double spacingSeconds = defaultSpacing);
    RequestGate(const RequestGate&) = delete;
    RequestGate& operator=(const RequestGate&) = delete;

    // Waits for this caller's slot and returns it once it has come; throws
    // TransportError(cancelled) when `stop` is requested first, handing the slot back.
    Clock::Instant slot(std::stop_token stop);
    // Hands back a slot that was granted but not used, or that a waiter gave up.
    void release(Clock::Instant slot);
    std::size_t waitingForSlot() const;

private:
    struct Waiter {
        Clock::Instant slot;
        // Ends the waiter's sleep early: requested when it is moved to an earlier slot or cancelled.
        std::shared_ptr<std::stop_source> wake;
        bool moved = false;
    };

    Clock::Instant grantLocked(Clock::Instant slot, Clock::Instant at);
    void releaseLocked(Clock::Instant slot);

    Clock& clock_;
    const std::chrono::nanoseconds spacing_;
    mutable std::mutex mutex_;
    Clock::Instant nextSlot_;
    Clock::Instant lastStart_;
    std::optional<Clock::Instant> lastSlot_;
    Clock::Instant startBefore_;
    std::list<std::shared_ptr<Waiter>> waiters_;
    std::size_t waitingForSlot_ = 0;
};

}  // namespace tarnel
