#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tarnel {

// The limits of the panel state sent to ChatGPT and the text functions that keep it within them.
// Lengths are UTF-16 units; counts are list entries.
struct ChatGPTControl {
    static constexpr std::size_t rows = 20;
    static constexpr std::size_t detailLines = 40;
    static constexpr std::size_t quoteLines = 40;
    static constexpr std::size_t searchLength = 200;
    static constexpr std::size_t noteLength = 300;

    struct Limit {
        static constexpr std::size_t modeTitle = 60;
        static constexpr std::size_t id = 40;
        static constexpr std::size_t title = 200;
        static constexpr std::size_t subtitle = 200;
        static constexpr std::size_t info = 200;
        static constexpr std::size_t detailTitle = 200;
        static constexpr std::size_t detailLine = 300;
        static constexpr std::size_t customer = 200;
        static constexpr std::size_t sku = 100;
        static constexpr std::size_t name = 200;
        static constexpr std::size_t quantity = 20;
        static constexpr std::size_t amount = 40;
        static constexpr std::size_t total = 60;
        static constexpr std::size_t overlay = 60;
    };

    // The text unchanged when it has at most `max` UTF-16 units; otherwise the longest run of whole
    // scalars from its start that fits in `max` − 1 units, followed by "…".
    static std::string clip(std::string_view text, std::size_t max);
    // White space trimmed at both ends and every run of it made one blank.
    static std::string searchText(std::string_view text);
    // The quantity syntax of commands: 1 to 6 ASCII digits without a leading zero (0 alone is
    // allowed), optionally "." and 1 to 4 digits, and not zero. No sign, blank or exponent.
    static bool isQuantity(std::string_view text);

    // The starter message of a conversation.
    static const std::string prompt;
    // The address that opens a new conversation with the starter message (the chat host is a setting
    // of the build).
    static const std::string& link();
    // What the window says when no browser opened the link.
    static constexpr std::string_view notOpened =
        "Tarnel couldn't open a web browser for ChatGPT. Scan the code with your phone, or copy the message "
        "and paste it into ChatGPT in a browser.";
};

}  // namespace tarnel
