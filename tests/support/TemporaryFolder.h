#pragma once

#include <filesystem>

namespace tarnel::testing {

// The folder that the tests' homes and folders, and the sockets a few folders down in them, are
// made in: the system's temporary folder ($TMPDIR), unless it is too long for those sockets' paths;
// then the first of /tmp, /var/tmp and /dev/shm that is short enough and writable. When none is, it
// throws a sentence that names the too long folder and what to set.
std::filesystem::path socketsTemporaryFolder();

// A fresh folder under socketsTemporaryFolder(), removed with everything in it on destruction.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace tarnel::testing
