#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarnel {

// The parts of an absolute address, as the client's readers compare them. Any scheme is accepted.
struct ParsedURL {
    std::string scheme;
    std::string host;  // empty when the address has none
    std::optional<int> port;  // only an explicit port
    bool hasUser = false;
    bool hasPassword = false;
    bool hasQuery = false;
    bool hasFragment = false;
    std::string path;

    // Nothing when the text is not an absolute address.
    static std::optional<ParsedURL> parse(std::string_view text);
};

}  // namespace tarnel
