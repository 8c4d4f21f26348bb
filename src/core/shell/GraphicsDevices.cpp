/*
 * Collects what identifies the machine's graphics setup and condenses it into one comparable text.
 * read lists the render nodes, has each described from the system folder, and adds the kernel
 * release; fingerprint joins the results. Failures don't throw file errors but leave parts empty,
 * so a fingerprint always comes back.
 */
#include "core/shell/GraphicsDevices.h"

#include <sys/utsname.h>

#include <algorithm>
#include <fstream>
#include <system_error>

namespace tarnel {

namespace {

std::string firstLine(const std::filesystem::path& file)
{
    std::ifstream stream(file);
    // Stays empty when the file can't be opened or has no text.
    std::string line;
    std::getline(stream, line);
    return line;
}

std::string describeNode(const std::string& name, const std::filesystem::path& system)
{
    const std::filesystem::path device = system / "class" / "drm" / name / "device";
    std::error_code error;
    // The driver entry is a link whose target's last component is the driver's name, such as
    // "i915". A failed read gives an empty path and so an empty name.
    const std::string driver = std::filesystem::read_symlink(device / "driver", error).filename().string();
    std::string description =
        name + " " + driver + " " + firstLine(device / "vendor") + ":" + firstLine(device / "device");
    // A driver outside the kernel (such as a vendor's) says its version here; an update changes it.
    if (!driver.empty()) {
        const std::string version = firstLine(system / "module" / driver / "version");
        if (!version.empty()) description += " " + version;
    }
    return description;
}

}  // namespace

GraphicsDevices GraphicsDevices::read(const std::filesystem::path& devices, const std::filesystem::path& system)
{
    GraphicsDevices found;
    std::error_code error;
    // A missing folder sets error and ends the loop before it starts, leaving no nodes.
    for (std::filesystem::directory_iterator entry(devices / "dri", error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (name.starts_with("renderD")) found.renderNodes.push_back(describeNode(name, system));
    }
    // Directory order is unspecified; without sorting, the same devices could give different
    // fingerprints.
    std::ranges::sort(found.renderNodes);
    utsname identity{};
    if (::uname(&identity) == 0) found.kernelRelease = identity.release;
    return found;
}

std::string GraphicsDevices::fingerprint() const
{
    std::string text = kernelRelease;
    for (const std::string& node : renderNodes) text += "\n" + node;
    return text;
}

}  // namespace tarnel
