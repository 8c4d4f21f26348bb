#include "app/platform/InstanceChannel.h"

#include "core/common/FileDescriptor.h"
#include "core/storage/AppStorageIdentity.h"

#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace tarnel {

namespace {

// The hand-over: each argument on its own line, then an empty line; the running copy answers "ok",
// or "too-long" for a hand-over over the limit.
constexpr int handOverTimeoutMs = 5000;
constexpr int busyPauseMs = 50;
constexpr std::string_view takenAnswer = "ok\n";
constexpr std::string_view tooLongAnswer = "too-long\n";

// The folder exists, is a folder (not a link) of this user, and is private.
bool makePrivateFolder(const std::filesystem::path& folder)
{
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid()) return false;
    return (info.st_mode & 0777) == 0700 || ::chmod(folder.c_str(), 0700) == 0;
}

std::optional<sockaddr_un> addressOf(const std::filesystem::path& socket)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = socket.string();
    if (path.size() >= sizeof(address.sun_path)) return std::nullopt;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return address;
}

enum class Connect { connected, nobody, busy };

// A non-blocking connection to `socket`: nobody listens there, or its queue is full for now.
Connect connectTo(const std::filesystem::path& socket, int& fd)
{
    fd = -1;
    const auto address = addressOf(socket);
    if (!address) return Connect::nobody;
    const int made = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (made < 0) return Connect::busy;
    if (::connect(made, reinterpret_cast<const sockaddr*>(&*address), sizeof(*address)) == 0) {
        fd = made;
        return Connect::connected;
    }
    const int error = errno;
    ::close(made);
    return error == EAGAIN ? Connect::busy : Connect::nobody;
}

bool answers(const std::filesystem::path& socket)
{
    int fd = -1;
    const Connect outcome = connectTo(socket, fd);
    if (fd >= 0) ::close(fd);
    return outcome != Connect::nobody;
}

using HandOverClock = std::chrono::steady_clock;

bool waitFor(int fd, short events, HandOverClock::time_point until)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - HandOverClock::now()).count();
    if (left <= 0) return false;
    pollfd entry{fd, events, 0};
    return ::poll(&entry, 1, static_cast<int>(left)) == 1 && (entry.revents & (events | POLLHUP | POLLERR)) != 0;
}

void pause(int milliseconds) { ::poll(nullptr, 0, milliseconds); }

enum class Attempt { taken, tooLong, closedUnread, failed };

// One try at handing `message` over on a connected socket.
Attempt attemptHandOver(int fd, const std::string& message, HandOverClock::time_point until)
{
    std::size_t sent = 0;
    while (sent < message.size()) {
        if (!waitFor(fd, POLLOUT, until)) break;
        const ssize_t written = ::send(fd, message.data() + sent, message.size() - sent, MSG_NOSIGNAL);
        if (written < 0 && (errno == EAGAIN || errno == EINTR)) continue;
        if (written <= 0) break;  // the copy closed it: its answer, if any, says why
        sent += static_cast<std::size_t>(written);
    }
    std::string answer;
    char buffer[16];
    while (answer.size() < tooLongAnswer.size() && waitFor(fd, POLLIN, until)) {
        const ssize_t got = ::recv(fd, buffer, sizeof(buffer), 0);
        if (got < 0 && (errno == EAGAIN || errno == EINTR)) continue;
        if (got <= 0) break;
        answer.append(buffer, static_cast<std::size_t>(got));
        if (answer == takenAnswer) break;
    }
    if (answer == takenAnswer) return Attempt::taken;
    if (answer == tooLongAnswer) return Attempt::tooLong;
    return answer.empty() && HandOverClock::now() < until ? Attempt::closedUnread : Attempt::failed;
}

}  // namespace

struct InstanceChannel::Connection {
    QSocketNotifier* notifier = nullptr;
    QTimer* timer = nullptr;
    QByteArray buffer;
    bool refused = false;  // answered "too-long"; what still comes is read and dropped
};

std::optional<std::filesystem::path> InstanceChannel::defaultSocket()
{
    std::filesystem::path runtime;
    if (const char* value = std::getenv("XDG_RUNTIME_DIR"); value != nullptr && value[0] == '/') {
        runtime = value;
    } else {
        runtime = std::filesystem::temp_directory_path() / ("tarnel-runtime-" + std::to_string(::getuid()));
        if (!makePrivateFolder(runtime)) return std::nullopt;
    }
    const std::filesystem::path folder = runtime / AppStorageIdentity::directory();
    if (!makePrivateFolder(folder)) return std::nullopt;
    return folder / "instance";
}

InstanceChannel::HandOver InstanceChannel::handOver(const std::filesystem::path& socket,
                                                    const std::vector<std::string>& arguments)
{
    std::string message;
    for (const std::string& argument : arguments)
        if (!argument.empty() && argument.find_first_of("\r\n") == std::string::npos) message += argument + "\n";
    message += "\n";
    const auto until = HandOverClock::now() + std::chrono::milliseconds(handOverTimeoutMs);
    bool reached = false;
    // A copy that is serving as many connections as it takes closes a new one unread: try again.
    while (HandOverClock::now() < until) {
        int made = -1;
        const Connect outcome = connectTo(socket, made);
        if (outcome == Connect::nobody) return reached ? HandOver::refused : HandOver::noCopy;
        reached = true;
        if (outcome == Connect::busy) {
            pause(busyPauseMs);
            continue;
        }
        const FileDescriptor fd(made);
        const Attempt attempt = attemptHandOver(fd.get(), message, until);
        if (attempt == Attempt::taken) return HandOver::taken;
        if (attempt != Attempt::closedUnread) return HandOver::refused;
        pause(busyPauseMs);
    }
    return HandOver::refused;
}

InstanceChannel::InstanceChannel(QObject* parent) : QObject(parent) {}

InstanceChannel::~InstanceChannel() { stop(); }

bool InstanceChannel::listen(const std::filesystem::path& socket)
{
    stop();
    // A socket file that nobody answers on is left from a copy that ended without cleaning up.
    if (answers(socket)) return false;
    ::unlink(socket.c_str());
    path_ = socket;
    if (!open()) {
        path_.clear();
        return false;
    }
    spare_ = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    return true;
}

bool InstanceChannel::open()
{
    const auto address = addressOf(path_);
    if (!address) return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return false;
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof(*address)) != 0 ||
        ::chmod(path_.c_str(), 0600) != 0 || ::listen(fd, SOMAXCONN) != 0) {
        ::close(fd);
        return false;
    }
    listening_ = fd;
    notifier_ = new QSocketNotifier(static_cast<qintptr>(fd), QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &InstanceChannel::accept);
    return true;
}

void InstanceChannel::stop()
{
    while (!connections_.empty()) close(connections_.begin()->first);
    if (notifier_) {
        notifier_->setEnabled(false);
        notifier_->deleteLater();
        notifier_ = nullptr;
    }
    if (listening_ >= 0) {
        ::close(listening_);
        listening_ = -1;
        ::unlink(path_.c_str());
    }
    if (spare_ >= 0) {
        ::close(spare_);
        spare_ = -1;
    }
    path_.clear();
}

void InstanceChannel::accept()
{
    for (;;) {
        const int fd = ::accept4(listening_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            const int error = errno;
            if (error == EAGAIN || error == EINTR || error == ECONNABORTED) return;
            if (error == EMFILE || error == ENFILE) {
                if (spare_ >= 0) {
                    // Out of descriptors: the spare one makes room to take the connection and close it.
                    ::close(spare_);
                    const int dropped = ::accept4(listening_, nullptr, nullptr, SOCK_CLOEXEC);
                    if (dropped >= 0) ::close(dropped);
                    spare_ = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
                    if (spare_ >= 0) continue;
                }
                // No room even for that: accepting pauses while the connections held end, and the
                // socket stays where later starts look for it.
                notifier_->setEnabled(false);
                QTimer::singleShot(handOverWaitMs, this, [this, notifier = QPointer<QSocketNotifier>(notifier_)] {
                    if (spare_ < 0 && listening_ >= 0) spare_ = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
                    if (notifier) notifier->setEnabled(true);
                });
                return;
            }
            reopen();
            return;
        }
        ucred peer{};
        socklen_t length = sizeof(peer);
        const bool ours = ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 && peer.uid == ::getuid();
        if (!ours || static_cast<int>(connections_.size()) >= connectionLimit) {
            ::close(fd);  // another user's, or over the limit: closed unread
            continue;
        }
        auto connection = std::make_unique<Connection>();
        connection->notifier = new QSocketNotifier(static_cast<qintptr>(fd), QSocketNotifier::Read, this);
        connect(connection->notifier, &QSocketNotifier::activated, this, [this, fd] { read(fd); });
        // A connection that does not finish its hand-over in time holds a place no longer.
        connection->timer = new QTimer(this);
        connection->timer->setSingleShot(true);
        connect(connection->timer, &QTimer::timeout, this, [this, fd] { close(fd); });
        connection->timer->start(handOverWaitMs);
        connections_[fd] = std::move(connection);
    }
}

void InstanceChannel::reopen()
{
    // Accepting failed for another reason than running out of descriptors: a fresh socket in the
    // same place, so later starts still reach this copy.
    const std::filesystem::path path = path_;
    if (notifier_) {
        notifier_->setEnabled(false);
        notifier_->deleteLater();
        notifier_ = nullptr;
    }
    ::close(listening_);
    listening_ = -1;
    ::unlink(path.c_str());
    if (!open())
        QTimer::singleShot(handOverWaitMs, this, [this, path] {
            if (listening_ < 0 && path_ == path) reopen();
        });
}

void InstanceChannel::read(int fd)
{
    const auto found = connections_.find(fd);
    if (found == connections_.end()) return;
    Connection& connection = *found->second;
    QByteArray& buffer = connection.buffer;
    char chunk[4096];
    for (;;) {
        const ssize_t got = ::recv(fd, chunk, sizeof(chunk), 0);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0 && errno == EAGAIN) return;
        if (got <= 0) {
            close(fd);  // ended before its hand-over was whole, or after its refusal
            return;
        }
        if (connection.refused) continue;
        buffer.append(chunk, static_cast<qsizetype>(got));
        if (buffer.size() > handOverLimit) {
            // The start is told, so it ends instead of starting a second copy; the rest of what it
            // sends is read and dropped so that the answer reaches it.
            connection.refused = true;
            QByteArray().swap(buffer);
            [[maybe_unused]] const auto sent = ::send(fd, tooLongAnswer.data(), tooLongAnswer.size(), MSG_NOSIGNAL);
            QMetaObject::invokeMethod(
                this, [this] { Q_EMIT handOverTooLong(); }, Qt::QueuedConnection);
            continue;
        }
        if (buffer == "\n" || buffer.endsWith("\n\n")) break;
    }
    QStringList arguments;
    for (const QByteArray& line : buffer.split('\n'))
        if (!line.isEmpty()) arguments.append(QString::fromUtf8(line));
    const auto sent = ::send(fd, takenAnswer.data(), takenAnswer.size(), MSG_NOSIGNAL);
    close(fd);
    // A start that gave up waiting has told its user the links were not taken: they are not acted on.
    if (sent != static_cast<ssize_t>(takenAnswer.size())) return;
    // Whatever the arguments lead to (an alert, a search) runs from the event loop, never inside
    // this connection's reading.
    QMetaObject::invokeMethod(
        this, [this, arguments] { Q_EMIT argumentsReceived(arguments); }, Qt::QueuedConnection);
}

void InstanceChannel::close(int fd)
{
    const auto found = connections_.find(fd);
    if (found == connections_.end()) return;
    const std::unique_ptr<Connection> connection = std::move(found->second);
    connections_.erase(found);
    connection->notifier->setEnabled(false);
    connection->notifier->deleteLater();
    connection->timer->stop();
    connection->timer->deleteLater();
    ::close(fd);
}

}  // namespace tarnel

#include "moc_InstanceChannel.cpp"
