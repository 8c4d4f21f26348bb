#pragma once

#include <cstddef>
#include <functional>

namespace tarnel {

// The processors this process may run on (its affinity), at least one: what work split across
// threads may count on, which on a shop's two-core computer is less than the machine reports.
std::size_t usableProcessors();

// Runs `work(0)` on this thread and `work(1)` … `work(count - 1)` on the process's workers (threads
// started once, as calls need them, at most one for each usable processor but this one), and
// returns when all are done, with the first exception one of them threw. A share no worker has
// taken when this thread's own is done runs here.
void onThreads(std::size_t count, const std::function<void(std::size_t)>& work);

// Runs `each(0)` … `each(count - 1)` on a thread for every `perThread` of them (at most
// `mostThreads` and the usable processors, this one among them), handed out a few at a time so
// that a costly stretch does not hold one thread alone. Returns when all are done.
void eachOnThreads(std::size_t count, std::size_t perThread, std::size_t mostThreads,
                   const std::function<void(std::size_t)>& each);

}  // namespace tarnel
