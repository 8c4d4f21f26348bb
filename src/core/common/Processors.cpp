#include "core/common/Processors.h"

#include <sched.h>

#include <algorithm>
#include <thread>

namespace tarnel {

std::size_t usableProcessors()
{
    static const std::size_t count = [] {
        cpu_set_t set;
        CPU_ZERO(&set);
        if (::sched_getaffinity(0, sizeof set, &set) != 0)
            return std::max<std::size_t>(std::thread::hardware_concurrency(), 1);
        return std::max<std::size_t>(static_cast<std::size_t>(CPU_COUNT(&set)), 1);
    }();
    return count;
}

}  // namespace tarnel
