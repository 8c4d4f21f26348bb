#pragma once

#include "core/documents/SearchMode.h"

#include <string>
#include <string_view>

namespace tarnel {

// A link of the application's scheme that opens the search panel in a mode with a text:
// <scheme>://open?mode=items&q=B24. Read whole or refused with one sentence.
struct TarnelSearchLink {
    static constexpr std::string_view host = "open";
    static constexpr std::size_t maximumURLLength = 2048;  // UTF-8 bytes
    static constexpr std::size_t maximumQueryLength = 200;  // UTF-16 code units, after collapsing
    // The application identifier, lower-cased.
    static std::string scheme();

    SearchMode mode = SearchMode::items;
    std::string query;

    // A loose test, to route links: the host, without user information or port, is "open".
    static bool isSearchLink(std::string_view url);
    // Reads a link strictly; throws TarnelError beginning "This search link can't be opened: ".
    static TarnelSearchLink read(std::string_view url);
    // The sentence refusing a link for `why` (a sentence itself): "This search link can't be opened: " + why.
    static std::string refusal(std::string_view why);
    // Every run of Unicode white space made one space, none at either end.
    static std::string collapsingWhitespace(std::string_view text);

    bool operator==(const TarnelSearchLink&) const = default;
};

}  // namespace tarnel
