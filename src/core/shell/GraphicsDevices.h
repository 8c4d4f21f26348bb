#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tarnel {

// The graphics devices a process could draw with: the kernel's render nodes (/dev/dri/renderD*),
// each named with its driver and PCI identity. A machine without one has no GPU, so OpenGL there
// could only run on the processor.
struct GraphicsDevices {
    // "renderD128 i915 0x8086:0x5917", sorted; the driver's version joins it where the driver gives one.
    std::vector<std::string> renderNodes;
    std::string kernelRelease;  // whose drivers these are

    // The devices under `devices` (the /dev folder) as `system` (the /sys folder) describes them; a
    // part that cannot be read is left empty.
    static GraphicsDevices read(const std::filesystem::path& devices = "/dev", const std::filesystem::path& system = "/sys");

    // One text that changes when a device, its driver or the kernel changes.
    std::string fingerprint() const;
};

}  // namespace tarnel
