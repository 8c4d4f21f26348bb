#pragma once

#include "core/shell/ModuleFile.h"

#include <filesystem>
#include <string>
#include <string_view>

// A module of Tarnel's (the application's, or one opened at first use) loaded from the very file
// ModuleFile checked: the loader opens it through the checked descriptor, never by its path again,
// so that a file renamed in at the path meanwhile (an update, a damaged copy) is never mapped.
// Loaded, it is named by its path, where a debugger reading a crash dump finds it.
namespace tarnel::ModuleLoad {

struct Loaded {
    void* handle = nullptr;  // never closed; null unless loaded
    // Sound once loaded; else what the file is. A sound file the loader refused leaves it sound.
    ModuleFile::Verdict verdict = ModuleFile::Verdict::damaged;
    std::string failure;  // the loader's own text when it refused a sound file
    // Sound, and not loaded: the loader holds another object by the name this one would get (the
    // descriptor of a module loaded before was closed, and its number given to this one).
    bool nameTaken = false;
};

// What is said of a module not loaded for that: nothing of the installation is wrong, and a new
// start of Tarnel opens it.
inline constexpr std::string_view nameTakenSentence =
    "Tarnel couldn't open one of its parts in this run. Quit Tarnel and open it again.";

// `file` checked as ModuleFile::open does, then, when sound, loaded (RTLD_NOW | RTLD_LOCAL).
Loaded load(const std::filesystem::path& file, std::string_view identity, std::string_view digest);

// The checked file loaded when its verdict is sound. Its descriptor is kept open for the process's
// life, so that no later module is given the loader's name of this one; once loaded, the loader
// knows it by its path too, as a crash dump then names it.
Loaded load(ModuleFile::Opened checked);

}  // namespace tarnel::ModuleLoad
