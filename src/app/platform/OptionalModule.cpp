#include "app/platform/OptionalModule.h"

#include "core/shell/InstallLayout.h"

#include <QtGlobal>

#include <dlfcn.h>

#include <system_error>
#include <utility>

namespace tarnel {

OptionalModule::OptionalModule(std::string file, std::filesystem::path built)
    : file_(std::move(file)), built_(std::move(built))
{
}

void* OptionalModule::entry(const char* name)
{
    std::call_once(opened_, [this] { open(); });
    if (handle_ == nullptr) return nullptr;
    void* found = ::dlsym(handle_, name);
    if (found == nullptr) qWarning("Tarnel's module %s has no entry %s.", file_.c_str(), name);
    return found;
}

namespace {

// The running program is one of this build's own, run from its folder.
bool runsInBuildTree(const std::filesystem::path& executable)
{
    const std::filesystem::path tree = std::filesystem::path(TARNEL_BUILD_TREE).lexically_normal();
    const std::filesystem::path inside = executable.lexically_normal().lexically_relative(tree);
    return !executable.empty() && !inside.empty() && *inside.begin() != "..";
}

}  // namespace

void OptionalModule::open()
{
    const std::filesystem::path executable = InstallLayout::runningExecutable();
    std::filesystem::path module = InstallLayout::find(executable, file_);
    std::error_code error;
    if (module.empty() && !built_.empty() && runsInBuildTree(executable) &&
        std::filesystem::is_regular_file(built_, error))
        module = built_;
    if (module.empty()) {
        qWarning("Tarnel's module %s is not installed.", file_.c_str());
        return;
    }
    // Never closed: the pictures and objects it made may outlive any one caller.
    handle_ = ::dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) qWarning("Tarnel's module %s could not be loaded: %s", file_.c_str(), ::dlerror());
}

}  // namespace tarnel
