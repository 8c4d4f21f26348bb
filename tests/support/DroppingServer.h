#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tarnel::testing {

// A TCP server on 127.0.0.1 that answers the first request with a short 200 and keeps the
// connection open, then, at the next request on that connection, closes it without a word, as a
// server does whose idle connection timed out just as a request arrived. Every later request gets
// a 200 on a connection of its own. Counts the whole requests it received.
class DroppingServer {
public:
    DroppingServer();
    ~DroppingServer();
    DroppingServer(const DroppingServer&) = delete;
    DroppingServer& operator=(const DroppingServer&) = delete;

    // "http://127.0.0.1:<port>"
    std::string baseURL() const;
    int requests() const { return requests_.load(); }

private:
    void serve();
    void talk(int connection, bool first);
    // Reads one request, body included; false when the connection ended first.
    bool readRequest(int connection);

    int listener_ = -1;
    int port_ = 0;
    std::atomic<int> requests_{0};
    std::atomic<bool> stopping_{false};
    std::thread thread_;
    std::mutex mutex_;
    std::vector<int> connections_;
    std::vector<std::thread> talks_;
};

}  // namespace tarnel::testing
