#pragma once

#include <mutex>

namespace tarnel {

// Decides whether a save of the Planwright sign-in may still land. The client saves renewed tokens
// through `whileOpen`; sign-out closes the gate, and a new sign-in or a disconnect writes through
// `closeAfter`, so a late renewal never brings an ended sign-in back. Every operation holds the
// gate's lock for its whole run, the caller's save included: `close` waits for a running save.
class PlanwrightSaveGate {
public:
    PlanwrightSaveGate() = default;
    PlanwrightSaveGate(const PlanwrightSaveGate&) = delete;
    PlanwrightSaveGate& operator=(const PlanwrightSaveGate&) = delete;

    // Runs `body` only while the gate is open; passes on what it throws. A body that does not run
    // reports nothing.
    template <class Body>
    void whileOpen(Body&& body)
    {
        std::lock_guard lock(mutex_);
        if (open_) body();
    }

    // Closes the gate, after a save that is running has finished.
    void close()
    {
        std::lock_guard lock(mutex_);
        open_ = false;
    }

    // Runs `body` whether the gate is open or not, and closes the gate only when it succeeded;
    // passes on what it throws (the gate then stays open).
    template <class Body>
    void closeAfter(Body&& body)
    {
        std::lock_guard lock(mutex_);
        body();
        open_ = false;
    }

private:
    std::mutex mutex_;
    bool open_ = true;
};

}  // namespace tarnel
