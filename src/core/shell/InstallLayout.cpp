#include "core/shell/InstallLayout.h"

#include <system_error>

#ifndef TARNEL_PRIVATE_FOLDER_FROM_BIN
#error "TARNEL_PRIVATE_FOLDER_FROM_BIN must be set by the build"
#endif
#ifndef TARNEL_BUILD_TREE
#error "TARNEL_BUILD_TREE must be set by the build"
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

std::filesystem::path findOrBuilt(const std::filesystem::path& executable, std::string_view name,
                                  const std::filesystem::path& built)
{
    std::filesystem::path found = find(executable, name);
    if (!found.empty() || built.empty() || executable.empty()) return found;
    const std::filesystem::path tree = std::filesystem::path(TARNEL_BUILD_TREE).lexically_normal();
    const std::filesystem::path inside = executable.lexically_normal().lexically_relative(tree);
    std::error_code error;
    if (inside.empty() || *inside.begin() == ".." || !std::filesystem::is_regular_file(built, error)) return {};
    return built;
}

std::filesystem::path runningExecutable()
{
    std::error_code error;
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : executable;
}

}  // namespace tarnel::InstallLayout
