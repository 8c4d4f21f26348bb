/*
 * Relays X11 traffic between clients and the real server, holding back whatever follows a key
 * release. The constructor claims a free display and starts an accepting thread, which gives each
 * client a serving thread. That thread opens its own connection to the real server, leaves the
 * client's requests to a helper thread and passes the answers back message by message. The socket
 * and thread lists are shared under one mutex. Teardown depends on its order: shut sockets down to
 * wake blocked threads, join them, then close the descriptors.
 */
#include "SlowXServer.h"

#include <QFile>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <array>
#include <cstring>

namespace tarnel::testing {

namespace {

// These are compared with a message's first byte after its top bit is masked off.
constexpr std::uint8_t keyRelease = 3;
constexpr std::uint8_t reply = 1;
constexpr std::uint8_t genericEvent = 35;

// recv may return less than asked, so this loops until `size` bytes are in. End of stream and
// errors both give false; a size of 0 succeeds without touching the socket.
bool readAll(int socket, std::uint8_t* into, std::size_t size)
{
    while (size > 0) {
        const ssize_t read = ::recv(socket, into, size, 0);
        if (read <= 0) return false;
        into += read;
        size -= static_cast<std::size_t>(read);
    }
    return true;
}

bool writeAll(int socket, const std::uint8_t* from, std::size_t size)
{
    while (size > 0) {
        // MSG_NOSIGNAL turns a write to a closed peer into an error return; a SIGPIPE would end
        // the whole test process.
        const ssize_t written = ::send(socket, from, size, MSG_NOSIGNAL);
        if (written <= 0) return false;
        from += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// The clients speak the machine's byte order, as Qt's connection does.
std::uint32_t number(const std::uint8_t* bytes, std::size_t size)
{
    std::uint32_t value = 0;
    // Starts at the last byte, so the first ends up lowest: the bytes 08 01 give 0x0108, which is
    // 264.
    for (std::size_t each = size; each > 0; --each) value = (value << 8U) | bytes[each - 1];
    return value;
}

// The caller owns the returned descriptor; on failure nothing stays open and the result is -1.
int connectTo(const std::string& path)
{
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
    if (socket >= 0 && ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0) return socket;
    if (socket >= 0) ::close(socket);
    return -1;
}

}  // namespace

SlowXServer::SlowXServer(const QString& server, std::chrono::milliseconds pause) : pause_(pause)
{
    // Keeps the display number without the screen: ":1.0" becomes "1.0", then "1".
    const QString number = server.section(QLatin1Char(':'), 1).section(QLatin1Char('.'), 0, 0);
    serverSocket_ = "/tmp/.X11-unix/X" + number.toStdString();
    for (int display = 90; display < 190 && listener_ < 0; ++display) {
        const std::string path = "/tmp/.X11-unix/X" + std::to_string(display);
        if (QFile::exists(QString::fromStdString(path)) || QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(display))) continue;
        const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
        if (::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0 && ::listen(socket, 16) == 0) {
            listener_ = socket;
            socketPath_ = path;
            display_ = QStringLiteral(":%1").arg(display);
        } else {
            ::close(socket);
        }
    }
    // Started last, because the thread reads the listener set above.
    if (listener_ >= 0) accepting_ = std::thread([this] { accept(); });
}

SlowXServer::~SlowXServer()
{
    stopping_ = true;
    if (listener_ >= 0) {
        ::shutdown(listener_, SHUT_RDWR);
        ::close(listener_);
    }
    // Joined before the lists are walked, so no client can be added to them meanwhile.
    if (accepting_.joinable()) accepting_.join();
    {
        const std::lock_guard lock(mutex_);
        for (const int socket : sockets_) ::shutdown(socket, SHUT_RDWR);
    }
    // Joined without the lock, since a serving thread may still need it to record its server
    // socket.
    for (std::thread& thread : threads_) thread.join();
    // Closed only after the joins, so no thread can use a descriptor number that has been given
    // out again.
    for (const int socket : sockets_) ::close(socket);
    if (!socketPath_.empty()) ::unlink(socketPath_.c_str());
}

void SlowXServer::accept()
{
    while (!stopping_) {
        const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) return;
        const std::lock_guard lock(mutex_);
        sockets_.push_back(client);
        threads_.emplace_back([this, client] { serve(client); });
    }
}

void SlowXServer::serve(int client)
{
    const int server = connectTo(serverSocket_);
    if (server < 0) {
        ::shutdown(client, SHUT_RDWR);
        return;
    }
    {
        const std::lock_guard lock(mutex_);
        sockets_.push_back(server);
    }
    // What the client asks goes on as it comes.
    std::thread asking([client, server] {
        std::array<std::uint8_t, 65536> bytes{};
        for (;;) {
            const ssize_t read = ::recv(client, bytes.data(), bytes.size(), 0);
            if (read <= 0 || !writeAll(server, bytes.data(), static_cast<std::size_t>(read))) break;
        }
        ::shutdown(server, SHUT_RDWR);
    });
    // The server's setup answer, then one message at a time: replies and generic events say their
    // length, everything else is 32 bytes.
    std::vector<std::uint8_t> message(8);
    bool open = readAll(server, message.data(), 8);
    if (open) {
        // The length counts units of four bytes: 100 means 400 bytes after the first 8.
        message.resize(8 + 4 * std::size_t(number(&message[6], 2)));
        open = readAll(server, message.data() + 8, message.size() - 8) && writeAll(client, message.data(), message.size());
    }
    while (open) {
        message.resize(32);
        if (!readAll(server, message.data(), 32)) break;
        // The top bit marks an event sent by another client, so such a key release pauses too.
        const std::uint8_t type = message[0] & 0x7FU;
        if (type == reply || type == genericEvent) {
            // A length of 0 leaves the message at 32 bytes and the read below has nothing to do; 3
            // makes it 44.
            message.resize(32 + 4 * std::size_t(number(&message[4], 4)));
            if (!readAll(server, message.data() + 32, message.size() - 32)) break;
        }
        if (!writeAll(client, message.data(), message.size())) break;
        // The release is already written, so only what comes after it waits. Requests keep flowing
        // through the other thread.
        if (type == keyRelease) std::this_thread::sleep_for(pause_);
    }
    ::shutdown(client, SHUT_RDWR);
    asking.join();
}

}  // namespace tarnel::testing
