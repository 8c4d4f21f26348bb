#pragma once

#include <cstddef>
#include <functional>

namespace tarnel {

// The processors this process may run on (its affinity), at least one: what work split across
// threads may count on, which on a shop's two-core computer is less than the machine reports.
std::size_t usableProcessors();

// Runs `work(0)` on this thread and `work(1)` … `work(count - 1)` on threads of their own, and
// returns when all are done, with the first exception one of them threw. A share whose thread cannot
// be started runs here after this thread's own.
void onThreads(std::size_t count, const std::function<void(std::size_t)>& work);

}  // namespace tarnel
