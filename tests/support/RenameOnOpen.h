#pragma once

#include <filesystem>
#include <thread>

namespace tarnel::testing {

// Renames `replacement` over `file` the moment anything opens `file` (inotify), from a thread of its
// own: what an update (dpkg renames each new file in) does to a module or program that a start is
// checking. Watches from its construction; the watch ends with it.
class RenameOnOpen {
public:
    RenameOnOpen(std::filesystem::path file, std::filesystem::path replacement);
    ~RenameOnOpen();
    RenameOnOpen(const RenameOnOpen&) = delete;
    RenameOnOpen& operator=(const RenameOnOpen&) = delete;

    // Ends the watch; whether the rename was made (an opening seen by then is answered first).
    bool renamed();

private:
    int watch_ = -1;
    int stop_ = -1;
    bool renamed_ = false;
    std::thread thread_;
};

}  // namespace tarnel::testing
