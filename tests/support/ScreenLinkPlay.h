#pragma once

#include "core/common/Json.h"
#include "support/LoopbackServer.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace tarnel::testing {

inline constexpr const char* screenLinkPath = "/api/tarnel/screen-link";

// The server's side of the screen link on the loopback server: turn-ons, polls and PATCHes are
// answered from queues the test fills. A poll with nothing queued is held open, as a long poll is,
// until the test queues an answer or the play ends.
class ScreenLinkPlay {
public:
    // `arrived` is called on the server's thread as each request arrives.
    explicit ScreenLinkPlay(
        LoopbackServer& server, std::function<void()> arrived = [] {});
    // Lets every held poll go with 503, so that no request outlives the test.
    ~ScreenLinkPlay();
    ScreenLinkPlay(const ScreenLinkPlay&) = delete;
    ScreenLinkPlay& operator=(const ScreenLinkPlay&) = delete;

    // Queues the answer to the next request of `method`; without one, POST opens "link-1" (then
    // "link-2", ...), PATCH and DELETE answer 200 {}.
    void queue(const std::string& method, Answer answer);
    // Queues a poll reply {"commands": envelopes, "seq": seq}; with `link`, only for a poll of that link.
    void batch(std::vector<Json> envelopes, std::int64_t seq, const std::string& link = "");
    void release();
    // Every screen-link request as it arrived (a held poll included), in order.
    std::vector<ReceivedRequest> received() const;
    // Those of `method`, and their JSON bodies.
    std::vector<ReceivedRequest> received(const std::string& method) const;
    std::vector<Json> bodies(const std::string& method) const;

    // One element of a poll's batch, as the connector in the conversation queues it.
    static Json envelope(std::int64_t seq, const Json& command, std::optional<std::string> request = std::nullopt,
                         const std::string& by = "Sam");
    // A request identifier of the 22 characters the reader takes, made from `n`.
    static std::string requestID(int n);

private:
    Answer respond(const ReceivedRequest& request);

    std::function<void()> arrived_;
    mutable std::mutex mutex_;
    std::vector<ReceivedRequest> received_;
    std::condition_variable queued_;
    std::map<std::string, std::deque<Answer>> answers_;
    int links_ = 0;
    bool released_ = false;
};

}  // namespace tarnel::testing
