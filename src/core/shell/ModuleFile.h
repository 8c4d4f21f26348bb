#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

// A shared module of Tarnel's own (the application's, or one opened at first use), looked at before
// it is opened. The loader maps every segment a module's program headers declare, and touching a
// page past the end of a file cut short (a copy that stopped, a full disk) kills the process with
// SIGBUS; and an update under a running Tarnel replaces its modules while the old program runs, which
// would then open code built for another. Each module, and each program that opens one, carries
// the identity of the build that made it in an ELF note (core/shell/BuildNote.cpp).
namespace tarnel::ModuleFile {

enum class Verdict {
    sound,
    damaged,     // not a shared object of this machine, or shorter than its headers say
    otherBuild,  // made by another build of Tarnel, or by nothing of Tarnel's
};

// What `file` is, for a program of the build `identity`. Reads the headers only, never maps it.
Verdict check(const std::filesystem::path& file, std::string_view identity);

// The build identity of the program or module this code is linked into; empty when it carries
// none, and then no module is sound for it.
const std::string& runningIdentity();

// The note that carries a build's identity: its name (with the terminating zero) and type.
inline constexpr char noteName[] = "Tarnel";
inline constexpr std::uint32_t noteType = 1;

}  // namespace tarnel::ModuleFile
