#include "support/RenameOnOpen.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <utility>

namespace tarnel::testing {

RenameOnOpen::RenameOnOpen(std::filesystem::path file, std::filesystem::path replacement)
    : watch_(::inotify_init1(IN_CLOEXEC)), stop_(::eventfd(0, EFD_CLOEXEC))
{
    // On disk first, as dpkg has it before its rename: the rename of a file whose data are still to be
    // written waits for them on some file systems, and would come after the opening it answers.
    const int written = ::open(replacement.c_str(), O_RDONLY | O_CLOEXEC);
    const bool flushed = written >= 0 && ::fsync(written) == 0;
    if (written >= 0) ::close(written);
    if (!flushed || watch_ < 0 || stop_ < 0 || ::inotify_add_watch(watch_, file.c_str(), IN_OPEN) < 0)
        throw std::runtime_error("the file's opening cannot be watched");
    thread_ = std::thread([this, file = std::move(file), replacement = std::move(replacement)] {
        pollfd entries[2]{{watch_, POLLIN, 0}, {stop_, POLLIN, 0}};
        while (::poll(entries, 2, -1) < 0) {
        }
        if ((entries[0].revents & POLLIN) == 0) return;
        renamed_ = std::rename(replacement.c_str(), file.c_str()) == 0;
    });
}

RenameOnOpen::~RenameOnOpen()
{
    (void)renamed();
    ::close(watch_);
    ::close(stop_);
}

bool RenameOnOpen::renamed()
{
    if (thread_.joinable()) {
        // An opening already seen is still answered: the watch is looked at first.
        const std::uint64_t one = 1;
        (void)!::write(stop_, &one, sizeof one);
        thread_.join();
    }
    return renamed_;
}

}  // namespace tarnel::testing
