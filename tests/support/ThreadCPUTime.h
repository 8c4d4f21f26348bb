#pragma once

#include <chrono>

namespace tarnel::testing {

// The processor time the calling thread has used, as the kernel counts it: what that thread did
// itself, whatever ran beside it on other threads.
std::chrono::nanoseconds threadCPUTime();

}  // namespace tarnel::testing
