#pragma once

#include <QObject>
#include <QStringList>

#include <filesystem>
#include <string>
#include <vector>

class QLocalServer;
class QLocalSocket;

namespace tarnel {

// One running copy per user: the first start listens on a local socket in a private runtime
// folder; a later start hands its arguments (links, nothing at all) to it and ends.
class InstanceChannel final : public QObject {
    Q_OBJECT
public:
    // The socket: "instance" in $XDG_RUNTIME_DIR/<storage folder name>, created 0700. Nothing when
    // the folder cannot be made private (it exists and belongs to someone else).
    static std::optional<std::filesystem::path> defaultSocket();

    // Hands `arguments` (without the program path) to the copy listening at `socket`; true when it
    // took them. Needs no application object and no display.
    static bool handOver(const std::filesystem::path& socket, const std::vector<std::string>& arguments);

    explicit InstanceChannel(QObject* parent = nullptr);
    ~InstanceChannel() override;

    // Starts listening at `socket`, replacing a stale socket file that no copy answers on.
    bool listen(const std::filesystem::path& socket);
    void stop();

Q_SIGNALS:
    // A later start handed over its arguments; an empty list means "started again with nothing".
    void argumentsReceived(const QStringList& arguments);

private:
    void accept();
    void read(QLocalSocket* socket);

    QLocalServer* server_ = nullptr;
};

}  // namespace tarnel
