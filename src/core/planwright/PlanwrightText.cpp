/*
 * Counts, cuts, checks and tidies UTF-8 text, working on decoded code points except where single
 * bytes are enough.
 */
#include "core/planwright/PlanwrightText.h"

#include "core/common/Text.h"

#include <algorithm>

namespace tarnel {

std::string prefixCharacters(std::string_view text, std::size_t count)
{
    const std::u32string scalars = text::scalars(text);
    // Text that is short enough comes back as its own bytes; longer text is encoded again from its
    // first scalars, so a cut never splits a character.
    if (scalars.size() <= count) return std::string(text);
    return text::utf8(std::u32string_view(scalars).substr(0, count));
}

std::size_t characterCount(std::string_view text) { return text::scalars(text).size(); }

bool hasControlCharacter(std::string_view text)
{
    return std::any_of(text.begin(), text.end(), [](char c) {
        // Without the cast, a signed char of a multi-byte character would be negative and count as
        // below 32.
        const auto byte = static_cast<unsigned char>(c);
        return byte < 32 || byte == 127;
    });
}

std::string oneLine(std::string_view text)
{
    std::u32string result;
    bool pendingBlank = false;
    for (const char32_t scalar : text::scalars(text)) {
        if (text::isWhitespaceOrNewline(scalar)) {
            // A blank is written only once a later character follows, which trims both ends: " a
            // \n b " gives "a b".
            pendingBlank = !result.empty();
            continue;
        }
        if (pendingBlank) result.push_back(U' ');
        pendingBlank = false;
        result.push_back(scalar);
    }
    return text::utf8(result);
}

}  // namespace tarnel
