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
    // A bound of `bytes` on what an operation adds to the peak, widened in a sanitized build: the
    // address sanitizer keeps freed memory in its quarantine (256 MB by default) before reusing it,
    // so its peak also holds what was already freed.
    static constexpr std::size_t bound(std::size_t bytes)
    {
#ifdef TARNEL_SANITIZED
        return bytes + 256 * std::size_t{1024 * 1024};
#else
        return bytes;
#endif
    }
};

}  // namespace tarnel::testing
