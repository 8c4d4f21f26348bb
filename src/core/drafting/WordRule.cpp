/*
 * Answers whether a word fits a rule, by set lookup or a shape function where the word is plain,
 * and by the regular expression otherwise. The quick answers are never checked against the
 * pattern, so a rule's word list or shape must agree with it for every plain word.
 */
#include "core/drafting/WordRule.h"

#include <algorithm>

namespace tarnel {

namespace {

bool isDigit(char character) { return character >= '0' && character <= '9'; }
bool isLetter(char character) { return character >= 'a' && character <= 'z'; }

// Where a pattern's "\d", "$" and "." cannot tell a byte from its ASCII meaning.
bool isPlain(std::string_view word)
{
    return std::all_of(word.begin(), word.end(), [](char character) {
        return isLetter(character) || isDigit(character) || character == '.' || character == '\'' || character == '-' ||
               character == '|';
    });
}

}  // namespace

WordRule::WordRule(std::string_view pattern, std::initializer_list<std::string_view> words)
    : source_(pattern), pattern_(pattern)
{
    for (const std::string_view word : words) words_.emplace(word);
}

WordRule::WordRule(std::string_view pattern, Shape shape) : source_(pattern), pattern_(pattern), shape_(shape) {}

bool WordRule::test(std::string_view word) const
{
    // An upper-case letter or a non-ASCII byte is enough to send a word to the pattern.
    if (!isPlain(word)) return pattern_.test(word);
    if (shape_ != nullptr) return shape_(word);
    return words_.contains(word);
}

bool WordRule::digits(std::string_view word) { return !word.empty() && std::all_of(word.begin(), word.end(), isDigit); }

bool WordRule::decimal(std::string_view word)
{
    const std::size_t point = word.find('.');
    if (point == std::string_view::npos) return digits(word);
    // Both sides need a digit, as digits() refuses an empty part: "12.5" passes, "12." and ".5"
    // don't.
    return digits(word.substr(0, point)) && digits(word.substr(point + 1));
}

bool WordRule::lettersThenDigit(std::string_view word)
{
    const auto firstOther = std::find_if_not(word.begin(), word.end(), isLetter);
    // In "b30" the first non-letter is "3", so it passes; "30" has no letter in front and "b" no
    // digit after.
    return firstOther != word.begin() && firstOther != word.end() && isDigit(*firstOther);
}

}  // namespace tarnel
