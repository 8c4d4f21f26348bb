/*
 * Searches the disk from the executable's path and answers a failed search with an empty path. The
 * build's own path comes last, and only once `find` has failed and a build folder is found above
 * the executable.
 */
#include "core/shell/InstallLayout.h"

#include <system_error>

#ifndef TARNEL_PRIVATE_FOLDER_FROM_BIN
#error "TARNEL_PRIVATE_FOLDER_FROM_BIN must be set by the build"
#endif

namespace tarnel::InstallLayout {

std::filesystem::path privateFolderFromExecutable() { return TARNEL_PRIVATE_FOLDER_FROM_BIN; }

std::filesystem::path find(const std::filesystem::path& executable, std::string_view name)
{
    const std::filesystem::path folder = executable.parent_path();
    // The executable's own folder goes first. If the private folder were `../lib/tarnel`,
    // `/usr/bin/tarnel` would give `/usr/lib/tarnel/` and the name, with `..` folded as text.
    for (const std::filesystem::path& candidate :
         {folder / name, (folder / privateFolderFromExecutable() / name).lexically_normal()}) {
        // Taking the error here makes an unreadable folder count as a miss instead of throwing.
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error)) return candidate;
    }
    return {};
}

namespace {

// The build folder `executable` lies in: the nearest folder above it that holds CMake's cache.
// Found at run time, so that no build's path is compiled into what a package ships.
std::filesystem::path buildTreeOf(const std::filesystem::path& executable)
{
    const std::filesystem::path normal = executable.lexically_normal();
    for (std::filesystem::path folder = normal.parent_path(); !folder.empty(); folder = folder.parent_path()) {
        std::error_code error;
        if (std::filesystem::is_regular_file(folder / "CMakeCache.txt", error)) return folder;
        // The root's parent is the root itself, so without this stop the loop would never end.
        if (folder == folder.root_path()) break;
    }
    return {};
}

}  // namespace

std::filesystem::path findOrBuilt(const std::filesystem::path& executable, std::string_view name,
                                  const std::filesystem::path& built)
{
    std::filesystem::path found = find(executable, name);
    if (!found.empty() || built.empty() || executable.empty()) return found;
    const std::filesystem::path tree = buildTreeOf(executable);
    if (tree.empty()) return {};
    // Even an absolute `built` gets here only when the executable lies in a build folder.
    const std::filesystem::path candidate = built.is_absolute() ? built : tree / built;
    std::error_code error;
    if (!std::filesystem::is_regular_file(candidate, error)) return {};
    return candidate;
}

std::filesystem::path runningExecutable()
{
    std::error_code error;
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : executable;
}

}  // namespace tarnel::InstallLayout
