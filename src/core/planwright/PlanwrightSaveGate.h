#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>

namespace tarnel {

// The one order of the Planwright sign-in's saves. The client saves renewed tokens through
// `whileOpen`; sign-out closes the gate, and a new sign-in or a disconnect writes through
// `closeAfter`, so a late renewal never brings an ended sign-in back. Operations take turns, one
// at a time in full, the caller's save included: `close` waits for a running save.
class PlanwrightSaveGate {
public:
    PlanwrightSaveGate() = default;
    PlanwrightSaveGate(const PlanwrightSaveGate&) = delete;
    PlanwrightSaveGate& operator=(const PlanwrightSaveGate&) = delete;

    // Runs `body` only while the gate is open; passes on what it throws. A body that does not run
    // reports nothing. Returns whether it ran.
    template <class Body>
    bool whileOpen(Body&& body)
    {
        Turn turn(*this);
        if (!turn.isOpen()) return false;
        body();
        return true;
    }

    // Closes the gate, after a save that is running has finished.
    void close()
    {
        Turn turn(*this);
        turn.close();
    }

    // Runs `body` whether the gate is open or not, and closes the gate only when it succeeded;
    // passes on what it throws (the gate then stays open).
    template <class Body>
    void closeAfter(Body&& body)
    {
        Turn turn(*this);
        body();
        turn.close();
    }

    // Blocks until `count` callers wait behind a running turn; false after `limit`. It lets a test
    // see the order of saves without timing them.
    bool waitUntilWaiting(std::size_t count, std::chrono::milliseconds limit = std::chrono::seconds(10)) const
    {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, limit, [&] { return waiting_ >= count; });
    }

private:
    // One caller's turn: the gate's lock is not held while the body runs, only the turn.
    class Turn {
    public:
        explicit Turn(PlanwrightSaveGate& gate) : gate_(gate)
        {
            std::unique_lock lock(gate_.mutex_);
            if (gate_.busy_) {
                ++gate_.waiting_;
                gate_.changed_.notify_all();
                gate_.changed_.wait(lock, [this] { return !gate_.busy_; });
                --gate_.waiting_;
            }
            gate_.busy_ = true;
        }
        ~Turn()
        {
            {
                std::lock_guard lock(gate_.mutex_);
                gate_.busy_ = false;
            }
            gate_.changed_.notify_all();
        }
        Turn(const Turn&) = delete;
        Turn& operator=(const Turn&) = delete;

        bool isOpen() const
        {
            std::lock_guard lock(gate_.mutex_);
            return gate_.open_;
        }
        void close()
        {
            std::lock_guard lock(gate_.mutex_);
            gate_.open_ = false;
        }

    private:
        PlanwrightSaveGate& gate_;
    };

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    bool busy_ = false;
    bool open_ = true;
    std::size_t waiting_ = 0;
};

}  // namespace tarnel
