#include "core/shell/SessionBusProbe.h"

#include "core/common/FileDescriptor.h"
#include "core/planwright/WebAddress.h"
#include "core/shell/SessionBusHandshake.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <thread>
#include <utility>

namespace tarnel::SessionBusProbe {

namespace {

using Clock = std::chrono::steady_clock;

// How long a wait may last before it looks at the deadline again, which a start may yet set.
constexpr std::chrono::milliseconds glance{20};

// The milliseconds to wait on a socket now: none once the deadline has passed.
std::chrono::milliseconds waitBefore(const Deadline& deadline)
{
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline.at() - Clock::now());
    return std::min(left, std::chrono::milliseconds(glance));
}

// The socket of one "unix:key=value,…" entry, if it names one.
std::optional<Socket> socketOf(std::string_view entry)
{
    constexpr std::string_view transport = "unix:";
    if (!entry.starts_with(transport)) return std::nullopt;
    entry.remove_prefix(transport.size());
    while (!entry.empty()) {
        const std::size_t comma = entry.find(',');
        const std::string_view pair = entry.substr(0, comma);
        entry = comma == std::string_view::npos ? std::string_view() : entry.substr(comma + 1);
        const std::size_t equals = pair.find('=');
        if (equals == std::string_view::npos) continue;
        const std::string_view key = pair.substr(0, equals);
        if (key != "path" && key != "abstract") continue;
        const std::optional<std::string> name = WebAddress::percentDecoded(pair.substr(equals + 1));
        if (!name || name->empty()) return std::nullopt;
        return Socket{*name, key == "abstract"};
    }
    return std::nullopt;
}

// Connected to `socket`, or -1 when nothing takes the connection; held past the deadline in the
// queue of a listener that accepts nothing, `silent`.
FileDescriptor connected(const Socket& socket, const Deadline& deadline, bool& silent)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // An abstract name starts with a zero and has no terminating one.
    const std::size_t offset = socket.abstract ? 1 : 0;
    if (socket.name.size() + offset >= sizeof(address.sun_path)) return FileDescriptor(-1);
    std::memcpy(address.sun_path + offset, socket.name.data(), socket.name.size());
    const auto length =
        static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + socket.name.size() + (socket.abstract ? 0 : 1));
    FileDescriptor fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (fd.get() < 0) return fd;
    for (;;) {
        if (::connect(fd.get(), reinterpret_cast<const sockaddr*>(&address), length) == 0) return fd;
        if (errno == EINTR) continue;
        // A full queue: the listener accepts nothing for now.
        if (errno != EAGAIN) return FileDescriptor(-1);
        if (Clock::now() >= deadline.at()) {
            silent = true;
            return FileDescriptor(-1);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// Sends all of `bytes` by the deadline; the standing when it could not.
std::optional<Standing> sentAll(int fd, std::string_view bytes, const Deadline& deadline)
{
    while (!bytes.empty()) {
        const ssize_t sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(sent));
            continue;
        }
        if (sent < 0 && errno == EINTR) continue;
        if (sent < 0 && errno != EAGAIN) return Standing::none;
        // A bus that reads nothing fills the socket's buffer.
        const auto left = waitBefore(deadline);
        if (left.count() <= 0) return Standing::silent;
        pollfd writable{fd, POLLOUT, 0};
        if (::poll(&writable, 1, static_cast<int>(left.count())) < 0 && errno != EINTR) return Standing::none;
    }
    return std::nullopt;
}

// The bus's side of the exchange, as far as its reply to the call after Hello and the accessibility
// service's answer, by the deadline.
Heard reply(int fd, const Deadline& deadline)
{
    SessionBusHandshake handshake(::getuid());
    // Past the bus's answer, a silence is the accessibility service's alone.
    const auto quiet = [&handshake] {
        return handshake.busAnswered() ? Heard{Standing::answers, Accessibility::silent} : Heard{Standing::silent};
    };
    if (const auto failed = sentAll(fd, handshake.opening(), deadline)) return {*failed};
    std::string answer;
    // What came by the deadline is heard once after it too: a probe held off the CPU must not take
    // a bus that answered for a silent one.
    bool lookedLate = false;
    for (;;) {
        const auto left = std::max(waitBefore(deadline), std::chrono::milliseconds(0));
        if (left.count() == 0) {
            if (lookedLate) return quiet();
            lookedLate = true;
        }
        pollfd readable{fd, POLLIN, 0};
        const int ready = ::poll(&readable, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready == 0 && left.count() == 0) return quiet();
        if (ready == 0) continue;
        if (ready < 0) return {Standing::none};
        char said[4096];
        const ssize_t read = ::recv(fd, said, sizeof(said), 0);
        if (read < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        // Closed on the probe: the library fails at once too.
        if (read <= 0) return {Standing::none};
        switch (handshake.heard(std::string_view(said, static_cast<std::size_t>(read)), answer)) {
        case SessionBusHandshake::Step::answered:
            return {Standing::answers, handshake.accessibilityOwned() ? Accessibility::answers : Accessibility::absent};
        case SessionBusHandshake::Step::refused:
            return {Standing::refused};
        case SessionBusHandshake::Step::garbled:
            return {Standing::garbled};
        case SessionBusHandshake::Step::listening:
            break;
        }
        if (const auto failed = sentAll(fd, answer, deadline)) return *failed == Standing::silent ? quiet() : Heard{*failed};
    }
}

}  // namespace

std::vector<Socket> sockets(std::string_view address)
{
    std::vector<Socket> found;
    while (!address.empty()) {
        const std::size_t semicolon = address.find(';');
        if (auto socket = socketOf(address.substr(0, semicolon))) found.push_back(std::move(*socket));
        address = semicolon == std::string_view::npos ? std::string_view() : address.substr(semicolon + 1);
    }
    return found;
}

std::string sessionAddress()
{
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address != nullptr) return address;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr || *runtime == '\0') return {};
    const std::string bus = std::string(runtime) + "/bus";
    struct stat status {};
    if (::stat(bus.c_str(), &status) != 0 || !S_ISSOCK(status.st_mode)) return {};
    return "unix:path=" + bus;
}

Heard heard(std::string_view address, std::chrono::steady_clock::time_point deadline)
{
    const Deadline fixed(deadline);
    return heard(address, fixed);
}

Heard heard(std::string_view address, const Deadline& deadline)
{
    if (address.empty()) return {Standing::none};
    const std::vector<Socket> found = sockets(address);
    for (const Socket& socket : found) {
        bool silent = false;
        const FileDescriptor fd = connected(socket, deadline, silent);
        if (silent) return {Standing::silent};
        if (fd.get() >= 0) return reply(fd.get(), deadline);
    }
    // The library would go on to the entries of other transports.
    std::size_t entries = 0;
    for (std::string_view rest = address; !rest.empty();) {
        const std::size_t semicolon = rest.find(';');
        if (semicolon != 0) ++entries;
        rest = semicolon == std::string_view::npos ? std::string_view() : rest.substr(semicolon + 1);
    }
    return {entries > found.size() ? Standing::untried : Standing::none};
}

Check::Check(std::chrono::milliseconds bound) : Check(sessionAddress(), bound) {}

Deadline::Deadline(Clock::time_point at) : ticks_(at.time_since_epoch().count()) {}

Clock::time_point Deadline::at() const { return Clock::time_point(Clock::duration(ticks_.load())); }

void Deadline::set(Clock::time_point at) { ticks_.store(at.time_since_epoch().count()); }

Check::Check(std::string address, std::chrono::milliseconds bound)
    : bound_(bound), deadline_(std::make_shared<Deadline>(Clock::time_point::max()))
{
    answer_ = std::async(std::launch::async, [address = std::move(address), deadline = deadline_] {
        return SessionBusProbe::heard(address, *deadline);
    });
}

Check::~Check()
{
    // Its thread is waited for here; one never asked gives up now.
    if (answer_.valid()) deadline_->set(Clock::now());
}

Heard Check::heard()
{
    deadline_->set(Clock::now() + bound_);
    return answer_.get();
}

}  // namespace tarnel::SessionBusProbe
