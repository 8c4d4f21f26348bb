#pragma once

#include "core/drafting/JSPattern.h"

#include <boost/unordered/unordered_flat_set.hpp>

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

namespace tarnel {

// A word rule tested on one word at a time, thousands of times a turn: its pattern, and the same
// test without a regular expression for words of lower-case ASCII letters, digits and ".'-|",
// which is what the cleaned words of a turn are. Any other word goes to the pattern, so the answer
// is always the pattern's.
class WordRule {
public:
    // A word of a plain form: "1", "12.5", "b30".
    using Shape = bool (*)(std::string_view word);

    // A rule that is a list of whole words ("^(?:each|apiece)$"): `words` are every word it matches.
    WordRule(std::string_view pattern, std::initializer_list<std::string_view> words);
    // A rule of a form: `shape` answers as the pattern does for plain words.
    WordRule(std::string_view pattern, Shape shape);

    bool test(std::string_view word) const;
    const JSPattern& pattern() const { return pattern_; }
    const std::string& source() const { return source_; }

    // The plain words' shapes of the rules.
    static bool digits(std::string_view word);            // ^\d+$
    static bool decimal(std::string_view word);           // ^\d+(?:\.\d+)?$
    static bool lettersThenDigit(std::string_view word);  // ^[a-z]+\d

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view word) const { return std::hash<std::string_view>{}(word); }
    };

    std::string source_;
    JSPattern pattern_;
    boost::unordered_flat_set<std::string, Hash, std::equal_to<>> words_;
    Shape shape_ = nullptr;
};

}  // namespace tarnel
