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
    for (const std::filesystem::path& candidate :
         {folder / name, (folder / privateFolderFromExecutable() / name).lexically_normal()}) {
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error)) return candidate;
    }
    return {};
}

std::filesystem::path runningExecutable()
{
    std::error_code error;
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : executable;
}

}  // namespace tarnel::InstallLayout
