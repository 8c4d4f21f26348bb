#pragma once

#include "core/chatgpt/ChatGPTLink.h"
#include "support/LoopbackServer.h"
#include "support/PlanwrightClientFixture.h"
#include "support/ScreenLinkPlay.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>
#include <nlohmann/json.hpp>

namespace tarnel::testing {

// A ChatGPT link wired as the application wires it, on a thread of the test's own: requests go to
// the loopback server through the real Planwright client, waits and the clock are the test's, and
// every completion comes back through the test's queue of main-thread jobs.
class LinkTest : public ClientTest {
protected:
    LinkTest();
    ~LinkTest() override;

    struct Run {
        ChatGPTCommand command;
        std::string by;
        std::function<bool()> stillValid;
        std::function<void(ChatGPTAnswer)> done;
    };
    struct Timer {
        double seconds;
        Date due;
        std::function<void()> done;
        bool fired = false;
    };

    // Builds the link; `adjust` may change the options first.
    ChatGPTLink& makeLink(const std::function<void(ChatGPTLink::Options&)>& adjust = {});
    ChatGPTLink& link() { return *link_; }

    // Runs the queued jobs until `done` holds; false when nothing more happens for thirty seconds.
    bool runUntil(const std::function<bool()>& done);
    // Moves the clock on and runs every wait that has come due, in order of their ends.
    void advance(double seconds);
    // Waits asked since the last call, in seconds, in order.
    std::vector<double> takeWaits();
    // Runs the jobs until a wait is pending that has not fired, and gives its length.
    std::optional<double> nextWait();

    // Requests of `method` the server received on the screen link, and their JSON bodies.
    std::vector<ReceivedRequest> sent(const std::string& method) const;
    std::vector<Json> bodies(const std::string& method) const;
    // State reports and acknowledgements (PATCH bodies with and without "ack").
    std::vector<Json> acknowledgements() const;
    std::vector<Json> reports() const;
    bool stopped() const { return !link_->isOn(); }

    // The panel state the link sends: a list of `count` items, in demo.
    ChatGPTState panel() const;

    static Json envelope(std::int64_t seq, const Json& command, std::optional<std::string> request = std::nullopt,
                         const std::string& by = "Sam")
    {
        return ScreenLinkPlay::envelope(seq, command, std::move(request), by);
    }
    static std::string requestID(int n) { return ScreenLinkPlay::requestID(n); }

    Date now = Date::fromReferenceSeconds(800'000'000);
    std::optional<std::string> account = "sam@example.com";
    std::optional<std::string> generation = "sign-in-1";
    std::vector<ChatGPTStatus> statuses;
    std::vector<Run> runs;
    // Answers every command at once, ok; false keeps it running until the test calls `done`.
    bool answerAtOnce = true;
    int panelCount = 3;
    std::vector<Timer> timers;
    std::function<std::exception_ptr()> failNextRequest;
    // Replies and errors handed back to the link so far.
    std::size_t replies = 0;

private:
    void post(std::function<void()> job);
    void note();

    ScreenLinkPlay play_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::function<void()>> jobs_;
    std::size_t events_ = 0;
    std::vector<std::thread> threads_;
    std::size_t waitsTaken_ = 0;
    std::shared_ptr<ChatGPTLink> link_;

protected:
    ScreenLinkPlay& play = play_;
};

}  // namespace tarnel::testing
