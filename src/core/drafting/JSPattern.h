#pragma once

#include "core/common/Text.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

// A word rule of the drafting engine: an ICU regular expression with flags in the manner of script
// literals. "i" ignores letter case; "g" makes `replace` change every match instead of the first;
// other letters change nothing (so "^" and "$" only ever match at the ends of the whole text).
// Every pattern is a constant: one that does not compile stops the program. Matching is bounded,
// so no outside text can make a rule run away; a match that would run away counts as none.
class JSPattern {
public:
    using Groups = std::vector<std::optional<std::string>>;

    explicit JSPattern(std::string_view pattern, std::string_view flags = {});

    bool test(std::string_view text) const;
    // The first match's groups (group 0 the whole match; a group that took no part is none).
    std::optional<Groups> exec(std::string_view text) const;
    // The texts of every match, in order.
    std::vector<std::string> matches(std::string_view text) const;
    // The first match (every match with "g") replaced by `replacement` taken literally.
    std::string replace(std::string_view text, std::string_view replacement) const;
    std::string replace(std::string_view text, const std::function<std::string(const Groups&)>& transform) const;
    // The pieces between matches (empty matches are not split points), each match's capture groups
    // inserted after its piece (none as an empty text).
    std::vector<std::string> split(std::string_view text) const;

    const text::Regex& regex() const { return regex_; }

private:
    text::Regex regex_;
    bool global_ = false;
};

}  // namespace tarnel
