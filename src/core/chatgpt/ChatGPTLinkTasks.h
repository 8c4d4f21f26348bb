#pragma once

#include "core/chatgpt/ChatGPTLink.h"

#include <functional>
#include <string>
#include <vector>

namespace tarnel {

// A piece of the link's work that a halt or a newer report can call off; every continuation of it
// looks at the flag before it has an effect.
struct ChatGPTLink::Token {
    bool cancelled = false;
};

// One poll loop: its identity, its cursor and back-off, and the batch it is working through.
struct ChatGPTLink::Loop {
    std::string id;
    std::shared_ptr<Token> task = std::make_shared<Token>();
    std::int64_t cursor = 0;
    double backoff = 1;
    std::vector<ChatGPTEnvelope> envelopes;
    std::size_t next = 0;
    std::int64_t batchSeq = 0;
    Date arrived;
    std::string polledLink;
};

// A state report in flight; acknowledgements wait for its end so they never overtake it.
struct ChatGPTLink::Send {
    bool ended = false;
    std::vector<std::function<void()>> waiters;
};

}  // namespace tarnel
