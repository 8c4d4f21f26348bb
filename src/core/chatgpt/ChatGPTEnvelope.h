#pragma once

#include "core/chatgpt/ChatGPTCommand.h"
#include "core/common/Json.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarnel {

// One command queued on the screen link, as a poll reply carries it.
struct ChatGPTEnvelope {
    static constexpr std::size_t maximumByLength = 80;  // UTF-16 units
    static constexpr std::size_t requestLength = 22;

    std::int64_t seq = 0;
    double sentAt = 0;  // the server's send time, carried unchanged; 0 when there is none
    std::string by;
    ChatGPTCommand command;
    std::optional<std::string> request;  // what the repeat guard keys on

    bool operator==(const ChatGPTEnvelope&) const = default;

    // A poll reply: its envelopes in the order sent and its own sequence number, the next cursor.
    struct Batch {
        std::vector<ChatGPTEnvelope> commands;
        std::int64_t seq = 0;

        bool operator==(const Batch&) const = default;
    };

    // Reads a poll reply {"commands": [...], "seq": n}. Refused whole only when it is unusable;
    // an element that breaks a rule is dropped and the others kept, in order. Never throws.
    static std::optional<Batch> batch(const Json* body);
    // A number (never a Boolean), finite and integral, of magnitude at most 2^53 − 1.
    static std::optional<std::int64_t> safeInteger(const Json* value);
};

}  // namespace tarnel
