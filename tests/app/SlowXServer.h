#pragma once

#include <QString>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace tarnel::testing {

// The real X server as a slow one writes to its clients: a proxy on a display of its own that
// hands every client's bytes on to the server as they come, and the server's back one message at a
// time (an event is 32 bytes), pausing after each key release. A held key's release and its
// repeat's press then reach the client apart, as a busy server writes them; a client that reads
// both at once never shows what a held key does to an application that cannot tell them apart.
class SlowXServer {
public:
    // Serves the display named `server` (":1"), pausing `pause` after each key release.
    SlowXServer(const QString& server, std::chrono::milliseconds pause);
    ~SlowXServer();
    SlowXServer(const SlowXServer&) = delete;
    SlowXServer& operator=(const SlowXServer&) = delete;

    // The display the clients connect to (":93"); empty when no socket could be made.
    QString display() const { return display_; }

private:
    void accept();
    void serve(int client);

    std::string serverSocket_;
    std::string socketPath_;
    QString display_;
    std::chrono::milliseconds pause_;
    int listener_ = -1;
    std::atomic<bool> stopping_{false};
    std::mutex mutex_;
    std::vector<int> sockets_;
    std::vector<std::thread> threads_;
    std::thread accepting_;
};

}  // namespace tarnel::testing
