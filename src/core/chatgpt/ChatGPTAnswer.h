#pragma once

#include "core/chatgpt/ChatGPTState.h"

#include <optional>
#include <string>

namespace tarnel {

// The outcome of one command, with the panel state after it. The note is stored as given; callers
// clip it to ChatGPTControl::noteLength.
struct ChatGPTAnswer {
    bool ok = false;
    std::optional<std::string> note;
    ChatGPTState state;

    bool operator==(const ChatGPTAnswer&) const = default;
};

}  // namespace tarnel
