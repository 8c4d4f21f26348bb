/*
 * Cuts a descriptor's bytes into lines, reading blocks of up to 64 KiB. `next` takes bytes between
 * `start_` and `end_`, calls `fill` when none are left, and carries an unfinished line across
 * blocks. A read error other than an interruption counts as the end, which `ended_` remembers.
 */
#include "core/mcp/InputLines.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tarnel {

InputLines::InputLines(int fd, std::size_t limit) : fd_(fd), limit_(limit), buffer_(64 * 1024) {}

bool InputLines::fill()
{
    if (ended_) return false;
    for (;;) {
        const ssize_t count = ::read(fd_, buffer_.data(), buffer_.size());
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) {
            ended_ = true;
            return false;
        }
        start_ = 0;
        end_ = static_cast<std::size_t>(count);
        return true;
    }
}

InputLines::Next InputLines::next(std::string& line)
{
    line.clear();
    bool started = false;
    bool over = false;
    for (;;) {
        if (start_ == end_ && !fill()) {
            if (!started) return Next::ended;
            break;
        }
        started = true;
        const char* from = buffer_.data() + start_;
        const auto* feed = static_cast<const char*>(std::memchr(from, '\n', end_ - start_));
        const std::size_t taken = feed ? static_cast<std::size_t>(feed - from) : end_ - start_;
        // One carriage return of a CRLF line end may still come: it is dropped below, so it is
        // allowed past the limit.
        if (!over && line.size() + taken > limit_ + 1) {
            over = true;
            // Swapping with an empty string gives the memory back, where `clear` may keep the
            // capacity.
            std::string().swap(line);
        }
        if (!over) line.append(from, taken);
        start_ += taken + (feed ? 1 : 0);
        if (feed) break;
    }
    if (over) return Next::tooLong;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // With a limit of 10, an eleven-byte line gets this far and is kept only if its last byte was
    // the carriage return just dropped.
    if (line.size() > limit_) {
        std::string().swap(line);
        return Next::tooLong;
    }
    return Next::line;
}

}  // namespace tarnel
