#include "app/platform/InstanceChannel.h"

#include "core/storage/AppStorageIdentity.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QVariant>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace tarnel {

namespace {

// The hand-over: each argument on its own line, then an empty line; the running copy answers "ok".
constexpr qsizetype handOverLimit = 64 * 1024;
constexpr int handOverTimeoutMs = 5000;
constexpr std::string_view handOverAnswer = "ok\n";

// The folder exists, is a folder (not a link) of this user, and is private.
bool makePrivateFolder(const std::filesystem::path& folder)
{
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid()) return false;
    return (info.st_mode & 0777) == 0700 || ::chmod(folder.c_str(), 0700) == 0;
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// A connected Unix socket to `path`, or -1.
int connectTo(const std::filesystem::path& socket)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = socket.string();
    if (path.size() >= sizeof(address.sun_path)) return -1;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0) return fd;
    ::close(fd);
    return -1;
}

bool waitFor(int fd, short events)
{
    pollfd entry{fd, events, 0};
    return ::poll(&entry, 1, handOverTimeoutMs) == 1 && (entry.revents & events) != 0;
}

}  // namespace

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

bool InstanceChannel::handOver(const std::filesystem::path& socket, const std::vector<std::string>& arguments)
{
    const FileDescriptor fd(connectTo(socket));
    if (fd.get() < 0) return false;

    std::string message;
    for (const std::string& argument : arguments)
        if (!argument.empty() && argument.find_first_of("\r\n") == std::string::npos) message += argument + "\n";
    message += "\n";
    std::size_t sent = 0;
    while (sent < message.size()) {
        if (!waitFor(fd.get(), POLLOUT)) return false;
        const ssize_t written = ::send(fd.get(), message.data() + sent, message.size() - sent, MSG_NOSIGNAL);
        if (written <= 0) return false;
        sent += static_cast<std::size_t>(written);
    }
    std::string answer;
    char buffer[8];
    while (answer.size() < handOverAnswer.size() && waitFor(fd.get(), POLLIN)) {
        const ssize_t got = ::recv(fd.get(), buffer, sizeof(buffer), 0);
        if (got <= 0) break;
        answer.append(buffer, static_cast<std::size_t>(got));
    }
    return answer == handOverAnswer;
}

InstanceChannel::InstanceChannel(QObject* parent) : QObject(parent) {}

InstanceChannel::~InstanceChannel() { stop(); }

bool InstanceChannel::listen(const std::filesystem::path& socket)
{
    stop();
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    const QString name = QString::fromStdString(socket.string());
    if (!server_->listen(name)) {
        // A socket file that nobody answers on is left from a copy that ended without cleaning up.
        if (FileDescriptor(connectTo(socket)).get() >= 0) return false;
        QLocalServer::removeServer(name);
        if (!server_->listen(name)) return false;
    }
    connect(server_, &QLocalServer::newConnection, this, &InstanceChannel::accept);
    return true;
}

void InstanceChannel::stop()
{
    if (!server_) return;
    server_->close();
    delete server_;
    server_ = nullptr;
}

void InstanceChannel::accept()
{
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { read(socket); });
    }
}

void InstanceChannel::read(QLocalSocket* socket)
{
    QByteArray buffer = socket->property("handOver").toByteArray() + socket->readAll();
    if (buffer.size() > handOverLimit) {
        socket->abort();
        return;
    }
    socket->setProperty("handOver", buffer);
    if (!(buffer == "\n" || buffer.endsWith("\n\n"))) return;
    QStringList arguments;
    for (const QByteArray& line : buffer.split('\n'))
        if (!line.isEmpty()) arguments.append(QString::fromUtf8(line));
    socket->write(handOverAnswer.data(), static_cast<qint64>(handOverAnswer.size()));
    socket->disconnectFromServer();
    Q_EMIT argumentsReceived(arguments);
}

}  // namespace tarnel
