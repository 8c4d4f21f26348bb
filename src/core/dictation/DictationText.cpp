/*
 * Joins two texts with a single space and picks out a text's first word in lower case. Joining
 * cuts the blanks off both ends of each text first, one whole UTF-8 sequence at a time. Finding
 * the first word looks for the plain space only, so a tab or newline counts as part of a word.
 */
#include "core/dictation/DictationText.h"

#include "core/common/Text.h"

#include <array>
#include <cstddef>

namespace tarnel::dictation {
namespace {

// The tab and the Unicode space separators (general category Zs), as UTF-8.
constexpr std::array<std::string_view, 18> blanks = {"\t",     " ",      "\u00A0", "\u1680", "\u2000", "\u2001",
                                                     "\u2002", "\u2003", "\u2004", "\u2005", "\u2006", "\u2007",
                                                     "\u2008", "\u2009", "\u200A", "\u202F", "\u205F", "\u3000"};

// Returns the blank's length in bytes, so that a two- or three-byte space is cut off whole. The 0
// for no blank is also what ends the loops in trimmed.
std::size_t blankAtFront(std::string_view text)
{
    for (const std::string_view blank : blanks)
        if (text.starts_with(blank)) return blank.size();
    return 0;
}

std::size_t blankAtBack(std::string_view text)
{
    for (const std::string_view blank : blanks)
        if (text.ends_with(blank)) return blank.size();
    return 0;
}

std::string_view trimmed(std::string_view text)
{
    while (const std::size_t size = blankAtFront(text)) text.remove_prefix(size);
    while (const std::size_t size = blankAtBack(text)) text.remove_suffix(size);
    return text;
}

}  // namespace

std::string joined(std::string_view first, std::string_view second)
{
    const std::string_view a = trimmed(first);
    const std::string_view b = trimmed(second);
    // When both texts are empty after trimming, this returns the empty b.
    if (a.empty()) return std::string(b);
    if (b.empty()) return std::string(a);
    std::string text;
    text.reserve(a.size() + 1 + b.size());
    text.append(a).append(" ").append(b);
    return text;
}

std::string firstWord(std::string_view text)
{
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) return {};
    const std::size_t end = text.find(' ', start);
    // A word that runs to the end has no space after it, so the npos length takes all the rest.
    return text::lowercased(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
}

}  // namespace tarnel::dictation
