#pragma once

#include <deque>
#include <functional>

// Settles run when the benchmark says, as the event loop's next turn would run them: the scheduler
// a quote model is given in the benchmarks.
struct BenchTurns {
    std::deque<std::function<void()>> queued;
    void run()
    {
        while (!queued.empty()) {
            auto work = std::move(queued.front());
            queued.pop_front();
            work();
        }
    }
};
