#pragma once

#include "core/planwright/HTTPRequest.h"

#include <array>
#include <chrono>
#include <functional>
#include <mutex>
#include <stop_token>
#include <string_view>

namespace tarnel {

class Clock;

// Connections, name look-ups and TLS sessions that the transfers of one carrier share, so its
// requests to one server reuse a connection. Never cookies. Safe to use from many threads.
class CurlShare {
public:
    CurlShare();
    ~CurlShare();
    CurlShare(const CurlShare&) = delete;
    CurlShare& operator=(const CurlShare&) = delete;

    void* handle() const { return handle_; }

private:
    static void lock(void* handle, int data, int access, void* user);
    static void unlock(void* handle, int data, void* user);

    void* handle_ = nullptr;
    std::array<std::mutex, 8> mutexes_;
};

// One HTTP transfer on libcurl, as both Planwright carriers run it: redirects are returned, never
// followed; a write is never sent a second time by libcurl itself; no cookies or cache; TLS peers
// are verified. Time is read from `clock`, so tests can run out a time-out by hand. Throws
// TransportError; an exception of a sink stops the transfer and comes out unchanged. An answer body
// longer than the request's `answerLimit` stops it at once (answerTooLarge).
class CurlTransfer {
public:
    struct Limits {
        std::chrono::milliseconds idle;   // longest stretch without data moving either way
        std::chrono::milliseconds total;  // longest transfer from start to end
    };
    struct Sinks {
        std::function<void(const HTTPResponse&)> head;  // once, when the final head is complete
        std::function<void(std::string_view)> body;     // body bytes as they arrive
    };

    // Runs the transfer to its end on the calling thread and returns the final head.
    static HTTPResponse run(const HTTPRequest& request, Limits limits, Clock& clock, const Sinks& sinks,
                            std::stop_token stop, const CurlShare* share = nullptr);
};

}  // namespace tarnel
