#pragma once

#include "core/common/FileDescriptor.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// A shared module of Tarnel's own (the application's, or one opened at first use), looked at before
// it is opened. The loader maps every segment a module's program headers declare, and touching a
// page past the end of a file cut short (a copy that stopped, a full disk) kills the process with
// SIGBUS; and an update under a running Tarnel replaces its modules while the old program runs, which
// would then open code built for another. Each module, and each program that opens one, carries
// the identity of the build that made it in an ELF note (core/shell/BuildNote.cpp). A file of full
// size can still be damaged inside (zeros where a copy stopped), which the loader does not survive
// either: the build records the digest of what the loader maps of each module (`loadedDigest`), and
// the program that opens the module carries it.
namespace tarnel::ModuleFile {

enum class Verdict {
    sound,
    damaged,     // not a shared object of this machine, shorter than its headers say, or not the bytes
                 // its build made
    otherBuild,  // made by another build of Tarnel, or by nothing of Tarnel's
};

// What is looked at: a shared object, or a program (of fixed address too, as a sanitized build links them).
enum class Kind { module, program };

// What `file` is, for a program of the build `identity` that knows the module's `digest` (as
// `loadedDigest` gives it). Reads the file, never maps it.
Verdict check(const std::filesystem::path& file, std::string_view identity, std::string_view digest,
              Kind kind = Kind::module);

// A file checked through the descriptor it was opened with, which stays open: what is then loaded or
// run through `descriptorPath` is that very file, even once an update has renamed another in at its
// path (dpkg installs each file so, while a start may be checking the old one).
struct Opened {
    Verdict verdict = Verdict::damaged;
    FileDescriptor file{-1};  // open (close-on-exec) unless the file could not be opened
    std::filesystem::path path;  // where it was opened
};
Opened open(const std::filesystem::path& file, std::string_view identity, std::string_view digest,
            Kind kind = Kind::module);

// The path by which the loader or the kernel opens the very file `fd` holds, whatever its name now.
std::string descriptorPath(int fd);

// The digest (in lower-case hex) of what the loader maps of `file`, as the build records it: the
// SHA-256 of the SHA-256s of its pieces, which are hashed on several threads. Nothing when it is no
// shared object or program of this machine. Stripping the file leaves it as it was.
std::optional<std::string> loadedDigest(const std::filesystem::path& file);

// What is said of a module of Tarnel's that is damaged, after what it is ("Tarnel's dictation module")
// and before the full stop: a file of the installation is broken, which only installing it again mends.
inline constexpr std::string_view damagedEnding = " is damaged or incomplete. Reinstall Tarnel";

// What is said where a module or program of another build is found while the program installed
// where this one started is of another build too (or gone): the installation is whole, only newer
// than the program running, which a new start of Tarnel mends.
inline constexpr std::string_view updatedSentence =
    "Tarnel was updated while it was running. Quit Tarnel and open it again.";
// What is said where one is found while the installed program is the one running: the installation
// holds files of two builds, as an update under way or one that stopped leaves it, which a new start
// would meet again; only the update's end or installing it again mends it.
inline constexpr std::string_view mixedSentence =
    "Tarnel's files are of two different builds, as an update that has not finished leaves them. Let the update "
    "finish, or reinstall Tarnel.";

// The sentence for a module or program of another build: `installed` is the identity the program
// at the running one's path carries (nothing when it is gone or carries none), `running` this
// build's.
std::string_view otherBuildSentence(const std::optional<std::string>& installed, std::string_view running);
// The same for this process, its program looked at now.
std::string_view otherBuildSentence();

// Whether an update was installed under the running program: the program now at `runningProgram`
// (its path as /proc/self/exe gives it, " (deleted)" and all once another was renamed in) carries
// a build identity other than `running`. Not where it carries this one, none or is gone, nor where
// this build carries none.
bool updateInstalled(const std::filesystem::path& runningProgram, std::string_view running);
// The same for this process.
bool updateInstalled();

// What the running program says when a later start finds an update installed under it: the later
// start only brings up the running one, which keeps the old build until it quits.
inline constexpr std::string_view updateInstalledTitle = "Tarnel was updated";
inline constexpr std::string_view updateInstalledSentence =
    "A newer Tarnel is installed, but this one keeps running the old version. Quit Tarnel (Ctrl+Q, or Quit "
    "Brimmoral Tarnel in its tray menu) and open it again to use the update.";

// The build identity a program or module carries; nothing when it carries none or is no program or
// module of this machine.
std::optional<std::string> identityOf(const std::filesystem::path& file);

// The build identity of the program or module this code is linked into; empty when it carries
// none, and then no module is sound for it.
const std::string& runningIdentity();

// The note that carries a build's identity: its name (with the terminating zero) and type.
inline constexpr char noteName[] = "Tarnel";
inline constexpr std::uint32_t noteType = 1;

}  // namespace tarnel::ModuleFile
