/*
 * Connects to a Unix-domain socket and exchanges bytes and lines over it under a time limit.
 * connect makes the descriptor and hands it to a HandOffSocket, which closes it on destruction.
 * write and readLine both go through wait, which polls in slices until the descriptor is ready or
 * the deadline has passed. Bytes received beyond one line stay in buffer_ for the next readLine.
 */
#include "core/handoff/HandOffSocket.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace tarnel {

// Takes over the descriptor. The deadline runs from construction, so time spent connecting isn't
// counted in it.
HandOffSocket::HandOffSocket(int fd, double deadlineSeconds)
    : fd_(fd),
      deadline_(std::chrono::steady_clock::now() +
                std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(deadlineSeconds)))
{
    // Blocking descriptor; every wait is bounded by poll against the deadline.
    const int flags = ::fcntl(fd_, F_GETFL);
    if (flags >= 0) ::fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK);
}

HandOffSocket::~HandOffSocket()
{
    if (fd_ >= 0) ::close(fd_);
}

std::optional<sockaddr_un> HandOffSocket::address(std::string_view path)
{
    // The address starts zeroed and the longest path leaves room, so the copied path is followed
    // by a zero.
    if (path.size() > maxPath) return std::nullopt;
    sockaddr_un result{};
    result.sun_family = AF_UNIX;
    std::memcpy(result.sun_path, path.data(), path.size());
    return result;
}

std::unique_ptr<HandOffSocket> HandOffSocket::connect(const std::string& path, double deadlineSeconds,
                                                      std::error_code& error)
{
    const auto addr = address(path);
    if (!addr) {
        error = std::make_error_code(std::errc::filename_too_long);
        return nullptr;
    }
    // Non-blocking for the connection only, so that connect can't hang; the constructor turns
    // blocking back on.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        error = std::error_code(errno, std::generic_category());
        return nullptr;
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(deadlineSeconds);
    for (;;) {
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&*addr), sizeof(sockaddr_un)) == 0) break;
        const int code = errno;
        if (code == EINTR) continue;
        // A full backlog answers EAGAIN at once on a non-blocking connect: try again within the deadline.
        if (code == EAGAIN && std::chrono::steady_clock::now() < until) {
            ::poll(nullptr, 0, 10);
            continue;
        }
        if (code == EINPROGRESS) {
            pollfd entry{fd, POLLOUT, 0};
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
            // This stands if no time is left or poll runs out; only a finished attempt replaces
            // it, with zero for success.
            int soError = ETIMEDOUT;
            socklen_t length = sizeof soError;
            if (left.count() > 0 && ::poll(&entry, 1, static_cast<int>(left.count()) + 1) == 1)
                ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &soError, &length);
            if (soError == 0) break;
            ::close(fd);
            error = std::error_code(soError, std::generic_category());
            return nullptr;
        }
        ::close(fd);
        // Running out of time on a full backlog is reported as a timeout, not as "try again".
        error = std::error_code(code == EAGAIN ? ETIMEDOUT : code, std::generic_category());
        return nullptr;
    }
    return std::make_unique<HandOffSocket>(fd, deadlineSeconds);
}

std::optional<uid_t> HandOffSocket::peerUser() const
{
    ucred credentials{};
    socklen_t length = sizeof credentials;
    if (::getsockopt(fd_, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0 || length != sizeof credentials)
        return std::nullopt;
    return credentials.uid;
}

std::optional<int> HandOffSocket::remaining() const
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - std::chrono::steady_clock::now());
    if (left.count() <= 0) return std::nullopt;
    // The cap keeps the value within an int, and the added one makes up for the dropped fraction:
    // 2.5 ms left waits 3 ms, a minute left waits 10,001 ms.
    return static_cast<int>(std::min<long long>(left.count(), 10'000)) + 1;
}

bool HandOffSocket::wait(short events, short& returned)
{
    for (;;) {
        // Worked out anew each round, so interruptions don't extend the deadline.
        const auto timeout = remaining();
        if (!timeout) return false;
        pollfd entry{fd_, events, 0};
        const int ready = ::poll(&entry, 1, *timeout);
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) return false;
        // Only this slice has ended; remaining() decides whether the deadline has passed.
        if (ready == 0) continue;
        returned = entry.revents;
        return true;
    }
}

bool HandOffSocket::write(std::string_view bytes)
{
    std::size_t written = 0;
    while (written < bytes.size()) {
        short returned = 0;
        // Errors and hang-ups go on to send, which reports the failure.
        if (!wait(POLLOUT, returned) || !(returned & (POLLOUT | POLLERR | POLLHUP))) return false;
        // MSG_NOSIGNAL: a closed peer gives an error, never SIGPIPE.
        const ssize_t count = ::send(fd_, bytes.data() + written, bytes.size() - written, MSG_NOSIGNAL | MSG_DONTWAIT);
        // MSG_DONTWAIT is needed as the descriptor blocks: a send that can't proceed comes back
        // here to wait under the deadline.
        if (count < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (count < 0) return false;
        // send may take only part of the bytes; the loop goes on from there.
        written += static_cast<std::size_t>(count);
    }
    return true;
}

std::optional<std::string> HandOffSocket::readLine(std::size_t limit)
{
    for (;;) {
        const auto end = buffer_.find('\n');
        if (end != std::string::npos) {
            // The limit leaves out the newline: with a limit of 5, "hello" passes and six
            // characters fail. A refused line stays in the buffer.
            if (end > limit) return std::nullopt;
            std::string line = buffer_.substr(0, end);
            buffer_.erase(0, end + 1);
            return line;
        }
        // Stops a line without an end from filling memory. Exactly `limit` bytes may still wait
        // for their newline.
        if (buffer_.size() > limit) return std::nullopt;
        short returned = 0;
        // A peer that has hung up may have left bytes to read, so recv still runs.
        if (!wait(POLLIN, returned) || !(returned & (POLLIN | POLLERR | POLLHUP))) return std::nullopt;
        char scratch[16384];
        const ssize_t count = ::recv(fd_, scratch, sizeof scratch, MSG_DONTWAIT);
        if (count < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        // Zero means the peer closed; an unfinished line isn't returned.
        if (count <= 0) return std::nullopt;
        buffer_.append(scratch, static_cast<std::size_t>(count));
    }
}

}  // namespace tarnel
