#include "support/TemporaryFolder.h"

#include <cstdlib>
#include <unistd.h>
#include <stdexcept>
#include <string>
#include <system_error>

namespace tarnel::testing {

namespace {

// A socket's path holds 107 bytes; the deepest the tests make lies about 80 below their folder (a
// home, its data folder, the storage folder, the hand-off folder and its socket).
constexpr std::size_t longestFolder = 24;

bool usable(const std::filesystem::path& folder)
{
    std::error_code error;
    return folder.string().size() <= longestFolder && std::filesystem::is_directory(folder, error) &&
           ::access(folder.c_str(), W_OK | X_OK) == 0;
}

}  // namespace

std::filesystem::path socketsTemporaryFolder()
{
    std::error_code error;
    const std::filesystem::path system = std::filesystem::temp_directory_path(error);
    if (!error && usable(system)) return system;
    for (const char* other : {"/tmp", "/var/tmp", "/dev/shm"})
        if (usable(other)) return other;
    throw std::runtime_error("The temporary folder " + system.string() +
                             " is too long for the sockets the tests make in it, and neither /tmp, /var/tmp nor "
                             "/dev/shm can stand in: set TMPDIR to a folder of at most " +
                             std::to_string(longestFolder) + " characters.");
}

TemporaryFolder::TemporaryFolder()
{
    std::string pattern = (socketsTemporaryFolder() / "tarnel-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TemporaryFolder::~TemporaryFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace tarnel::testing
