#pragma once

#include <cstddef>

namespace tarnel::testing {

// The process's resident memory as Linux reports it: what it holds now and the most it held since
// the last reset, so a test can bound what one operation took.
class PeakMemory {
public:
    // Starts a new measurement: the peak falls back to what the process holds now.
    static void reset();
    static std::size_t residentBytes();
    static std::size_t peakBytes();
};

}  // namespace tarnel::testing
