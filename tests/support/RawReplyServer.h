#pragma once

#include <atomic>
#include <string>
#include <thread>

namespace tarnel::testing {

// A TCP server on 127.0.0.1 that reads each request's head and answers with fixed bytes (which
// need not be HTTP at all), then closes the connection: for answers no HTTP server would give.
class RawReplyServer {
public:
    explicit RawReplyServer(std::string reply);
    ~RawReplyServer();
    RawReplyServer(const RawReplyServer&) = delete;
    RawReplyServer& operator=(const RawReplyServer&) = delete;

    // "http://127.0.0.1:<port>"
    std::string baseURL() const;

private:
    void serve();

    std::string reply_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

}  // namespace tarnel::testing
