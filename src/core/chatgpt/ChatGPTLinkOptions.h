#pragma once

#include "core/chatgpt/ChatGPTAnswer.h"
#include "core/chatgpt/ChatGPTCommand.h"
#include "core/chatgpt/ChatGPTLinkReply.h"
#include "core/chatgpt/ChatGPTState.h"
#include "core/chatgpt/ChatGPTStatus.h"
#include "core/common/Date.h"
#include "core/common/Json.h"

#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tarnel {

// The wiring of the ChatGPT link, fixed when the link is made. The link lives on one thread (the
// application's main thread); every closure is called there, and every completion handed to a
// closure must be called there too, exactly once, and never before the closure has returned.
struct ChatGPTLinkOptions {
    // Query items of a screen-link request; an item without a value is sent as its name alone.
    using Query = std::vector<std::pair<std::string, std::optional<std::string>>>;

    // A reply, or the error the request failed with (ChatGPTSignInChanged, PlanwrightError, a
    // cancellation, anything else).
    struct Outcome {
        ChatGPTLinkReply reply;
        std::exception_ptr error;
    };

    // Sends one screen-link request (method, query items, JSON object body or none).
    using Request = std::function<void(std::string method, Query query, std::shared_ptr<const Json> body,
                                       std::function<void(Outcome)> done)>;
    // The account ChatGPT control runs under; none when the sign-in can't use it.
    using Account = std::function<std::optional<std::string>()>;
    // Identifies the current sign-in; none when it can't use ChatGPT control.
    using Generation = std::function<std::optional<std::string>()>;
    // Runs one command in the panel: the command, who sent it, and a check, asked before every
    // change, that turns false for good once the answer can no longer be delivered.
    using Run = std::function<void(ChatGPTCommand command, std::string by, std::function<bool()> stillValid,
                                   std::function<void(ChatGPTAnswer)> done)>;
    using State = std::function<ChatGPTState()>;
    using Changed = std::function<void(const ChatGPTStatus&)>;
    // Calls `done` once the given number of seconds has passed.
    using Wait = std::function<void(double seconds, std::function<void()> done)>;
    // Runs a job later on the link's thread, after the current one has returned.
    using Post = std::function<void(std::function<void()> job)>;
    using Now = std::function<Date()>;

    // The eight closures; the clock and the numbers take their defaults.
    ChatGPTLinkOptions(Request sendRequest, Account readAccount, Generation readGeneration, Run runCommand,
                       State readState, Changed publishStatus, Wait waitSeconds, Post postJob);

    Request request;
    Account account;
    Generation generation;
    Run run;
    State state;
    Changed changed;
    Wait wait;
    Post post;
    Now now;                        // the system clock's wall time by default
    double runLimit = 20;           // seconds a command may take from its batch's arrival
    double reportAfter = 1;         // quiet seconds before a state report
    std::size_t repeatLimit = 500;  // most requests the repeat guard remembers
};

}  // namespace tarnel
