#pragma once

#include "core/common/Json.h"
#include "support/LoopbackServer.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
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
    // Lets every held poll go with 503; a request still being answered then, or arriving later,
    // is answered from the play's own state, which lives until the last such request is done.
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
    // Shared with the server's handlers, which may still run on its thread when the play ends.
    struct State {
        std::function<void()> arrived;
        std::mutex mutex;
        std::vector<ReceivedRequest> received;
        std::condition_variable queued;
        std::map<std::string, std::deque<Answer>> answers;
        int links = 0;
        bool released = false;
    };
    static Answer respond(State& state, const ReceivedRequest& request);

    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace tarnel::testing
