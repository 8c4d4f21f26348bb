/*
 * Books evenly spaced start times under one mutex and lets each caller sleep until its own
 * arrives. A caller either starts at once or queues a Waiter; a time handed back shifts the later
 * waiters forward and wakes those asleep through their stop sources. The mutex is dropped while a
 * waiter sleeps, so its slot can change meanwhile and is read again after each wake.
 */
#include "core/zoho/RequestGate.h"

#include "core/planwright/TransportError.h"

#include <algorithm>
#include <chrono>

namespace tarnel {

namespace {

// Before any request could have started (a reading, not a time: the test clocks start at zero).
constexpr Clock::Instant gateDistantPast = Clock::Instant::min();

}  // namespace

RequestGate::RequestGate(Clock& clock, double spacingSeconds)
    : clock_(clock),
      spacing_(std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<double>(spacingSeconds))),
      nextSlot_(gateDistantPast),
      lastStart_(gateDistantPast),
      startBefore_(gateDistantPast)
{
}

std::size_t RequestGate::waitingForSlot() const
{
    std::lock_guard lock(mutex_);
    return waitingForSlot_;
}

// Remembers the previous start as well, so that releaseLocked can undo this grant, but only until
// the next one.
Clock::Instant RequestGate::grantLocked(Clock::Instant slot, Clock::Instant at)
{
    startBefore_ = lastStart_;
    lastStart_ = at;
    lastSlot_ = slot;
    return slot;
}

Clock::Instant RequestGate::slot(std::stop_token stop)
{
    const Clock::Instant now = clock_.monotonic();
    std::unique_lock lock(mutex_);
    // With 0.75 s spacing, three callers at time 10 get 10, 10.75 and 11.5, leaving nextSlot_ at
    // 12.25. After an idle spell the maximum begins again from now.
    const Clock::Instant slot = std::max(nextSlot_, now);
    nextSlot_ = slot + spacing_;
    if (now >= std::max(lastStart_ + spacing_, slot)) return grantLocked(slot, now);

    auto waiter = std::make_shared<Waiter>();
    waiter->slot = slot;
    waiters_.push_back(waiter);
    ++waitingForSlot_;
    // A sleep that ends a little early still counts as arrived at the start it waited for.
    Clock::Instant notBefore = gateDistantPast;
    auto giveUp = [&] {
        waiter->wake.reset();
        waiters_.remove(waiter);
        --waitingForSlot_;
        releaseLocked(waiter->slot);
    };

    for (;;) {
        if (stop.stop_requested()) {
            giveUp();
            throw TransportError(TransportError::Code::cancelled);
        }
        lock.unlock();
        const Clock::Instant current = clock_.monotonic();
        lock.lock();
        const Clock::Instant t = std::max(notBefore, current);
        // A late start pushes the next one back: if the slot 10.75 really started at 11, the slot
        // 11.5 waits until 11.75.
        const Clock::Instant start = std::max(lastStart_ + spacing_, waiter->slot);
        if (t >= start) {
            const Clock::Instant granted = grantLocked(waiter->slot, t);
            waiters_.remove(waiter);
            --waitingForSlot_;
            return granted;
        }

        // A stop_source cannot be reset once requested, so each sleep gets a new one.
        auto wake = std::make_shared<std::stop_source>();
        waiter->wake = wake;
        waiter->moved = false;
        const auto delay = std::chrono::duration_cast<std::chrono::nanoseconds>(start - t);
        lock.unlock();
        bool came = false;
        {
            // If stop was requested since the check above, the callback runs at once, so the
            // cancellation is not slept through.
            std::stop_callback cancelling(stop, [wake] { wake->request_stop(); });
            came = clock_.waitFor(delay, wake->get_token());
        }
        lock.lock();
        waiter->wake.reset();
        if (waiter->moved) continue;  // re-evaluate at once for the earlier slot
        if (came) notBefore = start;
    }
}

void RequestGate::release(Clock::Instant slot)
{
    std::lock_guard lock(mutex_);
    releaseLocked(slot);
}

void RequestGate::releaseLocked(Clock::Instant slot)
{
    if (lastSlot_ == slot) {
        // The start that never happened must not delay anyone.
        lastStart_ = startBefore_;
        lastSlot_.reset();
    }
    std::shared_ptr<Waiter> next;
    for (const auto& waiter : waiters_) {
        if (waiter->slot > slot && (!next || waiter->slot < next->slot)) next = waiter;
    }
    if (next) {
        const Clock::Instant old = next->slot;
        next->slot = slot;
        next->moved = true;
        if (next->wake) next->wake->request_stop();
        // The vacated slot is released in turn. With waiters at 11.5 and 12.25, releasing 10.75
        // moves them to 10.75 and 11.5, and nextSlot_ drops from 13 to 12.25.
        releaseLocked(old);
    } else if (nextSlot_ == slot + spacing_) {
        nextSlot_ = slot;
    }
}

}  // namespace tarnel
