#include "core/common/Processors.h"

#include <sched.h>

#include <algorithm>
#include <future>
#include <system_error>
#include <thread>
#include <vector>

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

void onThreads(std::size_t count, const std::function<void(std::size_t)>& work)
{
    std::vector<std::future<void>> others;
    others.reserve(count > 1 ? count - 1 : 0);
    for (std::size_t index = 1; index < count; ++index) {
        try {
            others.push_back(std::async(std::launch::async, work, index));
        } catch (const std::system_error&) {
            others.push_back(std::async(std::launch::deferred, work, index));
        }
    }
    if (count > 0) work(0);
    for (std::future<void>& other : others) other.get();
}

}  // namespace tarnel
