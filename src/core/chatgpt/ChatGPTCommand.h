#pragma once

#include "core/chatgpt/ChatGPTAction.h"
#include "core/chatgpt/ChatGPTExpect.h"
#include "core/common/Json.h"
#include "core/documents/SearchMode.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace tarnel {

// One command a ChatGPT conversation sends to the panel through the screen link: change what the
// panel shows, change the quote, or only read the screen. Plain values; only `read` checks them.
struct ChatGPTCommand {
    // Rows that a "show" may open and an "act" may take from, and quote lines an "act" may change.
    static constexpr int maximumRow = 5000;
    static constexpr int maximumLine = 500;
    static constexpr std::size_t maximumSearchLength = 200;  // UTF-16 units

    struct Show {
        enum class Step { next, previous };

        std::optional<SearchMode> mode;
        std::optional<std::string> search;
        std::optional<int> open;  // from 1
        std::optional<ChatGPTExpect> expect;
        std::optional<Step> step;
        std::optional<bool> quote;

        bool operator==(const Show&) const = default;
    };

    struct Act {
        ChatGPTAction action = ChatGPTAction::add;
        std::optional<int> row;  // from 1; none takes the selected one
        std::optional<ChatGPTExpect> expect;
        std::optional<int> line;  // from 1
        std::optional<ChatGPTExpect> expectLine;
        std::optional<std::string> quantity;

        bool operator==(const Act&) const = default;
    };

    struct State {
        bool operator==(const State&) const = default;
    };

    std::variant<Show, Act, State> value = State{};

    bool operator==(const ChatGPTCommand&) const = default;

    // Reads an untyped value strictly (closed key sets, no null values, ranges); a command that
    // breaks any rule is refused whole. `json` may be null for an absent value.
    static std::optional<ChatGPTCommand> read(const Json* json);

    // One line for the status line: what the command does.
    std::string summary() const;

    // Value readers; each takes a value that may be absent (null pointer) and never throws.
    // A number (never a Boolean), finite and integral, from 1 to `max`.
    static std::optional<int> whole(const Json* value, int max);
    // A JSON Boolean only: numbers, 0 and 1 included, are not.
    static std::optional<bool> boolean(const Json* value);
    static std::optional<std::string> string(const Json* value);
    // An object of exactly "id" (an identifier of 1 to 40 units) and "title" (at most 200 units).
    static std::optional<ChatGPTExpect> expectation(const Json* value);
    // The text cut to at most `limit` UTF-16 units, never splitting a scalar, with no mark added.
    static std::string prefix(std::string_view text, std::size_t limit);
    // Nothing but ASCII letters, ASCII digits, "_" and "-".
    static bool isIdentifier(std::string_view text);
};

std::string_view rawValue(ChatGPTCommand::Show::Step step);

}  // namespace tarnel
