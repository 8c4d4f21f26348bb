#pragma once

#include "core/chatgpt/ChatGPTEnvelope.h"
#include "core/chatgpt/ChatGPTLinkOptions.h"
#include "core/chatgpt/ChatGPTStatus.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarnel {

// The screen link through the Planwright server that lets a ChatGPT conversation drive the search
// panel: switched on only by the user, it opens a link, long-polls it for commands, has each run
// once and acknowledged with the panel state, and reports the state when the panel changes.
// Main thread only. A running poll loop keeps the link alive; switch it off with `stop`.
class ChatGPTLink : public std::enable_shared_from_this<ChatGPTLink> {
public:
    using Options = ChatGPTLinkOptions;

    // What the repeat guard keeps of a request: when it was first taken and what it was answered.
    struct Ran {
        struct Outcome {
            bool ok = false;
            std::optional<std::string> note;
        };
        Date at;
        std::optional<Outcome> answer;  // none while its command runs, or when never recorded
    };

    static const std::string notOffered;
    static const std::string moved;
    static const std::string notWorkspaceOnly;
    static const std::string unreachable;
    static const std::string signedOut;
    static const std::string otherAccount;
    static const std::string signInFirst;
    static const std::string turnedOnTooOften;
    static const std::string unfinished;
    static const std::string late;
    static const std::string repeatDone;
    static const std::string repeatUnconfirmed;
    static const std::string repeatRefused;
    static const std::string tooMany;
    static constexpr double runLimit = 20;
    static constexpr double repeatSeconds = 600;
    static constexpr std::size_t repeatLimit = 500;

    static std::shared_ptr<ChatGPTLink> make(Options options);
    ~ChatGPTLink();
    ChatGPTLink(const ChatGPTLink&) = delete;
    ChatGPTLink& operator=(const ChatGPTLink&) = delete;

    bool isOn() const { return on_; }
    ChatGPTStatus status() const;

    // Switches the link on and starts the poll loop on a later turn; returns at once.
    void start();
    // Halts the link showing `error` (none clears it), then turns an open server link off; `done`
    // (optional) is called once that request has ended, whatever its outcome, or at once when no
    // link was open.
    void stop(std::optional<std::string> error, std::function<void()> done = {});
    // After any change of the Planwright session: halts when the account is gone or replaced,
    // otherwise publishes the status.
    void accountChanged();
    // A model the state shows has changed: a state report goes out once the panel has been quiet.
    void report();

    // The server's error text of a reply body: trimmed, clipped to 300 units; none when empty.
    static std::optional<std::string> message(const Json* json);

private:
    struct Token;
    struct Loop;
    struct Send;
    // Whether the server took an acknowledgement (true), the link gave it up (false), or the error
    // that ends it.
    using Acknowledged = std::function<void(std::optional<bool> accepted, std::exception_ptr error)>;

    explicit ChatGPTLink(Options options);

    void halt(std::optional<std::string> error);
    // Halts on the answers that end the link whatever was asked (no access, no such service); true then.
    bool haltedBy(int status, const Json* json);
    void publish();
    void setConnected(bool connected, std::optional<std::string> error);
    bool current(const std::shared_ptr<Token>& task, const std::string& loop) const;
    static bool movedElsewhere(const Json* json);

    // The poll loop, one step after another; each continuation checks that the loop is current.
    void step(const std::shared_ptr<Loop>& loop);
    void turnOn(const std::shared_ptr<Loop>& loop);
    void turnedOn(const std::shared_ptr<Loop>& loop, const Options::Outcome& outcome);
    void poll(const std::shared_ptr<Loop>& loop);
    void polled(const std::shared_ptr<Loop>& loop, const Options::Outcome& outcome);
    void nextEnvelope(const std::shared_ptr<Loop>& loop);
    void envelopeDone(const std::shared_ptr<Loop>& loop, std::int64_t seq, std::optional<bool> accepted,
                      std::exception_ptr error);
    void failed(const std::shared_ptr<Loop>& loop, std::optional<std::string> message, double wait);
    void thrown(const std::shared_ptr<Loop>& loop, std::exception_ptr error, bool afterAcknowledgement);
    void turnOff(const std::string& id, std::function<void()> done);

    // Handling one envelope, from the repeat guard to the acknowledgement.
    void handle(const std::shared_ptr<Loop>& loop, const ChatGPTEnvelope& envelope);
    void answered(const std::shared_ptr<Loop>& loop, const ChatGPTEnvelope& envelope, ChatGPTAnswer answer,
                  bool wasRun);
    void answer(const ChatGPTCommand& command, const std::string& by, const std::optional<std::string>& request,
                Date arrived, const std::string& loop, const std::shared_ptr<Token>& task,
                std::function<void(ChatGPTAnswer)> done);
    void acknowledge(const std::string& id, std::int64_t seq, const ChatGPTAnswer& done, const std::string& loop,
                     const std::shared_ptr<Token>& task, Acknowledged result);
    void acknowledgeAttempt(std::shared_ptr<const Json> body, double delay, const std::string& loop,
                            const std::shared_ptr<Token>& task, Acknowledged result);

    // The repeat guard: requests in the order first taken, oldest first.
    void prune();
    std::shared_ptr<Ran> ranBefore(std::string_view key);
    std::size_t remembering();
    std::shared_ptr<Ran> remember(const std::string& key);

    // The debounced state report.
    void reportWaited(const std::shared_ptr<Token>& task, const std::string& loop);
    void sendReport(const std::string& loop);

    Options options_;
    bool on_ = false;
    std::optional<std::string> linkID_;
    std::optional<std::string> generation_;
    bool connected_ = false;
    std::optional<std::string> error_;
    std::optional<ChatGPTStatus::Last> last_;
    std::shared_ptr<Token> loop_;
    std::string loopID_;
    std::shared_ptr<Token> reportTask_;
    bool reportPending_ = false;
    bool busy_ = false;
    std::shared_ptr<Send> reportSend_;
    bool reportFailed_ = false;
    std::vector<std::pair<std::string, std::shared_ptr<Ran>>> ran_;
};

}  // namespace tarnel
