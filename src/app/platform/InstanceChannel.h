#pragma once

#include <QObject>
#include <QStringList>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QSocketNotifier;
class QTimer;

namespace tarnel {

// One running copy per user: the first start listens on a local socket in a private runtime
// folder; a later start hands its arguments (links, nothing at all) to it and ends.
class InstanceChannel final : public QObject {
    Q_OBJECT
public:
    // A hand-over's bounds: its size, how long a connection may take to send it, and how many
    // connections are served at once (more are closed at once, and a start retries within its
    // deadline). The limit holds a burst of starts (a script opening links, a desktop restoring a
    // session) while a flood of idle connections still cannot run the copy out of descriptors.
    static constexpr qsizetype handOverLimit = 64 * 1024;
    static constexpr int handOverWaitMs = 2000;
    static constexpr int connectionLimit = 256;

    // The socket: "instance" in $XDG_RUNTIME_DIR/<storage folder name>, created 0700. Nothing when
    // the folder cannot be made private (it exists and belongs to someone else).
    static std::optional<std::filesystem::path> defaultSocket();

    enum class HandOver {
        taken,    // the running copy took the arguments
        refused,  // a copy runs there but did not take them (too long, busy): no second copy starts
        noCopy,   // nobody listens at the socket
    };
    // Hands `arguments` (without the program path) to the copy listening at `socket`. Needs no
    // application object and no display.
    static HandOver handOver(const std::filesystem::path& socket, const std::vector<std::string>& arguments);

    explicit InstanceChannel(QObject* parent = nullptr);
    ~InstanceChannel() override;

    // Starts listening at `socket`, replacing a stale socket file that no copy answers on.
    bool listen(const std::filesystem::path& socket);
    void stop();

Q_SIGNALS:
    // A later start handed over its arguments; an empty list means "started again with nothing".
    // Emitted from the event loop, never inside the reading of a connection.
    void argumentsReceived(const QStringList& arguments);
    // A later start's hand-over was longer than the limit; it was refused and the start ended.
    void handOverTooLong();

private:
    struct Connection;
    bool open();
    void accept();
    void read(int fd);
    void close(int fd);
    void reopen();

    std::filesystem::path path_;
    int listening_ = -1;
    int spare_ = -1;  // held back so a connection can still be taken and closed when descriptors run out
    QSocketNotifier* notifier_ = nullptr;
    std::map<int, std::unique_ptr<Connection>> connections_;
};

}  // namespace tarnel
