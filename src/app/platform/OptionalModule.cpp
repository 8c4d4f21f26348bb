/*
 * Opens a shared module on first need and hands out its entry points. Both `entry` and `problem`
 * go through one once-flag, so whichever is called first does the work and later calls reuse its
 * outcome, a failure included. A failed opening leaves the handle null and the reason in
 * `problem_`.
 */
#include "app/platform/OptionalModule.h"

#include "core/shell/InstallLayout.h"
#include "core/shell/ModuleFile.h"
#include "core/shell/ModuleLoad.h"

#include <QtGlobal>

#include <dlfcn.h>

#include <utility>

namespace tarnel {

OptionalModule::OptionalModule(std::string file, std::filesystem::path built, std::string_view digest)
    : file_(std::move(file)), built_(std::move(built)), digest_(digest)
{
}

void* OptionalModule::entry(const char* name)
{
    std::call_once(opened_, [this] { open(); });
    if (handle_ == nullptr) return nullptr;
    void* found = ::dlsym(handle_, name);
    // A missing entry leaves `problem_` alone: `problem` still answers none although the caller
    // got null.
    if (found == nullptr) qWarning("Tarnel's module %s has no entry %s.", file_.c_str(), name);
    return found;
}

OptionalModule::Problem OptionalModule::problem()
{
    // Concurrent callers wait here until the opening ends, so `problem_` is settled before it is
    // read.
    std::call_once(opened_, [this] { open(); });
    return problem_;
}

std::optional<std::string> OptionalModule::problemSentence()
{
    switch (problem()) {
    case Problem::otherBuild:
        return std::string(ModuleFile::otherBuildSentence());
    case Problem::nameTaken:
        return std::string(ModuleLoad::nameTakenSentence);
    case Problem::none:
    // These give no sentence, leaving the wording to the feature, as `PDFJoin::unavailable` falls
    // back to its own.
    case Problem::missing:
    case Problem::damaged:
        break;
    }
    return std::nullopt;
}

void OptionalModule::open()
{
    const std::filesystem::path module =
        InstallLayout::findOrBuilt(InstallLayout::runningExecutable(), file_, built_);
    if (module.empty()) {
        problem_ = Problem::missing;
        qWarning("Tarnel's module %s is not installed.", file_.c_str());
        return;
    }
    // Loaded from the file checked: an update renames each new file in, perhaps while this checks.
    const ModuleLoad::Loaded loaded = ModuleLoad::load(module, ModuleFile::runningIdentity(), digest_);
    switch (loaded.verdict) {
    case ModuleFile::Verdict::sound:
        break;
    case ModuleFile::Verdict::damaged:
        problem_ = Problem::damaged;
        qWarning("Tarnel's module %s could not be loaded: the file is damaged or incomplete.", file_.c_str());
        return;
    case ModuleFile::Verdict::otherBuild:
        problem_ = Problem::otherBuild;
        qWarning("Tarnel's module %s could not be loaded: it belongs to another build of Tarnel.", file_.c_str());
        return;
    }
    // Tested before the handle, so a taken name is reported as such and not as damage.
    if (loaded.nameTaken) {
        problem_ = Problem::nameTaken;
        qWarning("Tarnel's module %s could not be loaded: the loader holds another file by its name.", file_.c_str());
        return;
    }
    // Never closed: the pictures and objects it made may outlive any one caller.
    handle_ = loaded.handle;
    // A file that passed the check can still be refused by the loader; that too counts as damaged,
    // with the loader's own message logged.
    if (handle_ == nullptr) {
        problem_ = Problem::damaged;
        qWarning("Tarnel's module %s could not be loaded: %s", file_.c_str(), loaded.failure.c_str());
    }
}

}  // namespace tarnel
