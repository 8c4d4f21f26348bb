/*
 * Wraps a compiled regular expression so that word rules can be tested, read out, replaced and
 * split with script-style flags. The pattern is compiled once, in the constructor, and the
 * matching methods are const and run on that one regex. Whether one match or all are looked for is
 * settled by each method, and only replacing lets the "g" flag decide it.
 */
#include "core/drafting/JSPattern.h"

#include <cstdio>
#include <cstdlib>

namespace tarnel {

namespace {

// Enough for any sane match of the engine's rules on a spoken or typed text; a hostile text that
// would backtrack for ever gives no match instead.
constexpr int patternStepLimit = 200;

text::Regex compiledRule(std::string_view pattern, std::string_view flags)
{
    // Only "i" reaches the regex itself; "g" is kept by the constructor for replacing.
    auto regex = text::Regex::compile(pattern, flags.find('i') != std::string_view::npos, patternStepLimit);
    if (!regex) {
        std::fprintf(stderr, "Word rule does not compile: %.*s\n", static_cast<int>(pattern.size()), pattern.data());
        std::abort();
    }
    return *regex;
}

}  // namespace

JSPattern::JSPattern(std::string_view pattern, std::string_view flags)
    : regex_(compiledRule(pattern, flags)), global_(flags.find('g') != std::string_view::npos)
{
}

// Whether it matches anywhere, without reading out the match.
bool JSPattern::test(std::string_view text) const { return regex_.found(text); }

std::optional<JSPattern::Groups> JSPattern::exec(std::string_view text) const
{
    auto search = regex_.find(text, false);
    if (search.matches.empty()) {
        return std::nullopt;
    }
    return std::move(search.matches.front().groups);
}

std::vector<std::string> JSPattern::matches(std::string_view text) const
{
    auto search = regex_.find(text, true);
    std::vector<std::string> result;
    result.reserve(search.matches.size());
    for (auto& match : search.matches) {
        // Group 0 is the whole match and so is present in every match, which is why it is read
        // without a check.
        result.push_back(std::move(*match.groups.front()));
    }
    return result;
}

std::string JSPattern::replace(std::string_view text, std::string_view replacement) const
{
    // The replacement goes through a function so that nothing in it, such as "$1", is expanded.
    return replace(text, [replacement](const Groups&) { return std::string(replacement); });
}

std::string JSPattern::replace(std::string_view text, const std::function<std::string(const Groups&)>& transform) const
{
    auto search = regex_.find(text, global_);
    if (search.matches.empty()) {
        return std::string(text);
    }
    // Match positions count into the search's own subject, so the pieces are cut from that and not
    // from `text`.
    const std::string& subject = search.subject;
    std::string result;
    result.reserve(subject.size());
    std::size_t cursor = 0;
    for (const auto& match : search.matches) {
        // Copies the untouched text since the last match. Replacing digits by "#" in "a1b2" with
        // "g" appends "a", "#", "b", "#", then an empty tail.
        result.append(subject, cursor, match.start - cursor);
        result += transform(match.groups);
        cursor = match.end;
    }
    result.append(subject, cursor, std::string::npos);
    return result;
}

std::vector<std::string> JSPattern::split(std::string_view text) const
{
    auto search = regex_.find(text, true);
    const std::string& subject = search.subject;
    std::vector<std::string> pieces;
    std::size_t cursor = 0;
    for (const auto& match : search.matches) {
        // The cursor stays put on an empty match, so the text around it remains in one piece.
        if (match.start == match.end) {
            continue;
        }
        pieces.push_back(subject.substr(cursor, match.start - cursor));
        for (std::size_t group = 1; group < match.groups.size(); ++group) {
            pieces.push_back(match.groups[group].value_or(std::string()));
        }
        cursor = match.end;
    }
    // The tail is added even when empty: "a,b," split at commas gives "a", "b" and "", and a text
    // without a match comes back whole.
    pieces.push_back(subject.substr(cursor));
    return pieces;
}

}  // namespace tarnel
