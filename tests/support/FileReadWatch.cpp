/*
 * Asks inotify to report when a file that was opened without write access is closed. read()
 * empties the event queue and remembers a match in `read_`, so once it has returned true it goes
 * on doing so.
 */
#include "support/FileReadWatch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <stdexcept>

namespace tarnel::testing {

FileReadWatch::FileReadWatch(const std::filesystem::path& file)
    : descriptor_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
{
    if (descriptor_ < 0 || inotify_add_watch(descriptor_, file.c_str(), IN_CLOSE_NOWRITE) < 0)
        throw std::runtime_error("the file's reads cannot be watched");
}

FileReadWatch::~FileReadWatch()
{
    if (descriptor_ >= 0) ::close(descriptor_);
}

bool FileReadWatch::read()
{
    alignas(inotify_event) std::array<char, 4096> events{};
    for (;;) {
        const ssize_t got = ::read(descriptor_, events.data(), events.size());
        // The descriptor is non-blocking, so an empty queue gives -1 and ends the loop instead of
        // waiting.
        if (got <= 0) break;
        for (ssize_t offset = 0; offset < got;) {
            inotify_event event{};
            std::memcpy(&event, events.data() + offset, sizeof event);
            if ((event.mask & IN_CLOSE_NOWRITE) != 0) read_ = true;
            // An event may be followed by `len` bytes of name, which the step to the next one has
            // to skip.
            offset += static_cast<ssize_t>(sizeof(inotify_event) + event.len);
        }
    }
    return read_;
}

}  // namespace tarnel::testing
