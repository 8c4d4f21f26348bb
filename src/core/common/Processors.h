#pragma once

#include <cstddef>

namespace tarnel {

// The processors this process may run on (its affinity), at least one: what work split across
// threads may count on, which on a shop's two-core computer is less than the machine reports.
std::size_t usableProcessors();

}  // namespace tarnel
