#pragma once

#include <sys/socket.h>
#include <sys/un.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace tarnel {

// One connected Unix-domain socket of a hand-off exchange: every wait is bounded by the one
// deadline, and lines are read strictly within a limit. Owns its descriptor.
class HandOffSocket {
public:
    // The longest socket path used: room for a terminating zero in a portable address.
    static constexpr std::size_t maxPath = 103;

    HandOffSocket(int fd, double deadlineSeconds);
    ~HandOffSocket();
    HandOffSocket(const HandOffSocket&) = delete;
    HandOffSocket& operator=(const HandOffSocket&) = delete;

    // Connects without blocking past the deadline; null with the POSIX error otherwise.
    static std::unique_ptr<HandOffSocket> connect(const std::string& path, double deadlineSeconds, std::error_code& error);
    static std::optional<sockaddr_un> address(std::string_view path);

    int fd() const { return fd_; }
    // The user id of the process at the other end; nothing when the system doesn't say.
    std::optional<uid_t> peerUser() const;
    bool write(std::string_view bytes);
    std::optional<std::string> readLine(std::size_t limit);

private:
    // Milliseconds to wait now; nothing once the deadline has passed.
    std::optional<int> remaining() const;
    bool wait(short events, short& returned);

    int fd_;
    std::string buffer_;
    std::chrono::steady_clock::time_point deadline_;
};

}  // namespace tarnel
