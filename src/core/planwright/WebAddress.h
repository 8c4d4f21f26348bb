#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarnel {

// An absolute or relative web address split into its parts as written (RFC 3986), for the checks
// the Planwright sign-in makes. They are kept percent-encoded; an absent part and an empty one differ.
struct WebAddress {
    using QueryItem = std::pair<std::string, std::optional<std::string>>;

    std::optional<std::string> scheme;
    std::optional<std::string> user;
    std::optional<std::string> password;
    std::optional<std::string> host;
    std::optional<std::string> port;
    std::string path;
    std::optional<std::string> query;
    std::optional<std::string> fragment;

    // Nothing for text that is not a well-formed address (spaces, stray "%", characters outside
    // printable ASCII, a port that is not a number).
    static std::optional<WebAddress> parse(std::string_view text);

    // The query's items in order, names and values percent-decoded ("+" stays "+"); an item
    // without "=" has no value. None when the query is absent; nothing when it cannot be decoded
    // into UTF-8 text.
    std::optional<std::vector<QueryItem>> queryItems() const;

    // `text` with every byte outside `keep` and the ASCII letters and digits written as %XX.
    static std::string percentEncoded(std::string_view text, std::string_view keep);
    // The body of an "application/x-www-form-urlencoded" form: fields in name order, names and
    // values percent-encoded so that only letters, digits and "-._~" stay as they are (a space is
    // %20). Every form the program sends (sign-in tokens, sign-out) is written by this one.
    static std::string form(const std::map<std::string, std::string>& fields);
    // Nothing when a "%" is not followed by two hexadecimal digits or the result is not UTF-8.
    static std::optional<std::string> percentDecoded(std::string_view text);
};

}  // namespace tarnel
