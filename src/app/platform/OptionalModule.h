#pragma once

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace tarnel {

// A part of the application kept out of its module because few starts need it (dictation, HEIF
// photos): a shared module of its own, opened when first asked for and kept for the process's life.
// It is found beside the running executable or in the package's private folder, as the application's
// module is, else, for a program run from the build folder (tests and benchmarks live elsewhere in
// it), where the build put it. It is opened only when its file is whole, of the running build and
// the very bytes the build made (ModuleFile): an update under a running Tarnel puts a newer module
// where the old program looks, and a file of full size can be zeros inside.
// Any thread.
class OptionalModule {
public:
    enum class Problem {
        none,
        missing,     // not installed, or of the wrong kind
        damaged,     // cut short, not the bytes its build made, or not a module the loader can open
        otherBuild,  // of another build of Tarnel: updated while running, or files of two builds
        nameTaken,   // whole, but the loader holds another object by its name (ModuleLoad)
    };

    // `digest`: what ModuleFile::loadedDigest gives of the module this build made (ModuleDigests).
    OptionalModule(std::string file, std::filesystem::path built, std::string_view digest);
    OptionalModule(const OptionalModule&) = delete;
    OptionalModule& operator=(const OptionalModule&) = delete;

    // The exported entry `name`, or null when the module cannot be opened or lacks it: the caller
    // then does what it does when the feature is unavailable. The reason goes to the log.
    void* entry(const char* name);
    // What the entry `name`, a function taking nothing, hands out; null as `entry` is.
    template <class Made>
    Made* made(const char* name)
    {
        auto* factory = reinterpret_cast<Made* (*)()>(entry(name));
        return factory != nullptr ? factory() : nullptr;
    }
    // Why the module cannot be opened (trying it first, once); none when it is open.
    Problem problem();
    // What a feature that needs the module says where the reason is Tarnel's installation or run
    // rather than the feature's (another build, a loader's name taken); nothing otherwise.
    std::optional<std::string> problemSentence();

private:
    void open();

    std::string file_;
    std::filesystem::path built_;
    std::string digest_;
    std::once_flag opened_;
    void* handle_ = nullptr;
    Problem problem_ = Problem::none;
};

}  // namespace tarnel
