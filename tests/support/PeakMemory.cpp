#include "support/PeakMemory.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace tarnel::testing {

namespace {

// A "Name:   1234 kB" line of /proc/self/status, in bytes.
std::size_t statusField(const std::string& name)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(name + ":", 0) != 0) continue;
        std::istringstream fields(line.substr(name.size() + 1));
        std::size_t kilobytes = 0;
        fields >> kilobytes;
        return kilobytes * 1024;
    }
    throw std::runtime_error("/proc/self/status has no " + name);
}

}  // namespace

void PeakMemory::reset()
{
    // Writing 5 resets the peak resident size of the process (Linux 4.0 and later).
    std::ofstream("/proc/self/clear_refs") << "5";
}

std::size_t PeakMemory::residentBytes() { return statusField("VmRSS"); }

std::size_t PeakMemory::peakBytes() { return statusField("VmHWM"); }

}  // namespace tarnel::testing
