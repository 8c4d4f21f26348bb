#pragma once

#include "core/common/Date.h"

#include <optional>
#include <string>
#include <string_view>

namespace tarnel {

// What the ChatGPT window and badge show of the link.
struct ChatGPTStatus {
    enum class State { off, connecting, on };

    // The last command that ran with success (screen reads excepted).
    struct Last {
        std::string by;
        std::string summary;
        Date at;

        bool operator==(const Last&) const = default;
    };

    State state = State::off;
    bool signedIn = false;
    std::optional<std::string> email;
    std::optional<std::string> error;
    std::optional<Last> last;  // always none while off

    bool operator==(const ChatGPTStatus&) const = default;

    // Off, not signed in, nothing to show: before the link exists.
    static const ChatGPTStatus off;
};

std::string_view rawValue(ChatGPTStatus::State state);

}  // namespace tarnel
