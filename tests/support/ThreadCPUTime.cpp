/*
 * Reads the calling thread's CPU clock and joins its whole seconds and nanoseconds into one
 * duration, throwing when it cannot be read.
 */
#include "support/ThreadCPUTime.h"

#include <ctime>
#include <stdexcept>

namespace tarnel::testing {

std::chrono::nanoseconds threadCPUTime()
{
    timespec now{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now) != 0) throw std::runtime_error("no thread CPU clock");
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

}  // namespace tarnel::testing
