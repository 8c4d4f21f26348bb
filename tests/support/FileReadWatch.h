#pragma once

#include <filesystem>

namespace tarnel::testing {

// Tells whether a file was opened for reading and closed again since the watch began (inotify):
// the program under test read it, whatever its own state says.
class FileReadWatch {
public:
    explicit FileReadWatch(const std::filesystem::path& file);
    ~FileReadWatch();
    FileReadWatch(const FileReadWatch&) = delete;
    FileReadWatch& operator=(const FileReadWatch&) = delete;

    // Whether a read of the file has ended since the watch began; never waits.
    bool read();

private:
    int descriptor_ = -1;
    bool read_ = false;
};

}  // namespace tarnel::testing
