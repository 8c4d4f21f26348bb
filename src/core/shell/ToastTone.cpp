/*
 * Judges a toast by its wording alone. confirms first rules out empty texts and whole sentences by
 * their last character, then cuts the rest into runs of letters and gives each run to negates; one
 * negating word is enough to refuse.
 */
#include "core/shell/ToastTone.h"

#include <array>
#include <string>

namespace tarnel::ToastTone {

namespace {

// The apostrophe and each byte of a multi-byte character count as letters, so "couldn't" stays one
// word with either apostrophe and its ending can be recognized.
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '\'' || (c & 0x80) != 0; }

std::string lowered(std::string_view word)
{
    std::string out(word);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool negates(std::string_view word)
{
    static constexpr std::array<std::string_view, 6> words{"not", "no", "nothing", "never", "cannot", "none"};
    const std::string folded = lowered(word);
    for (const std::string_view each : words)
        if (folded == each) return true;
    // "couldn't", "isn't", also with the typographic apostrophe.
    constexpr std::string_view plain = "n't";
    constexpr std::string_view curly = "n\u2019t";
    // The strict size comparison asks for at least one character before the ending.
    return (folded.size() > plain.size() && folded.ends_with(plain)) ||
           (folded.size() > curly.size() && folded.ends_with(curly));
}

}  // namespace

bool confirms(std::string_view text)
{
    while (!text.empty() && (text.back() == ' ' || text.back() == '\n' || text.back() == '\t')) text.remove_suffix(1);
    if (text.empty()) return false;
    // A closing full stop, question mark, exclamation mark or ellipsis makes a sentence.
    const char last = text.back();
    if (last == '.' || last == '?' || last == '!' || text.ends_with("\u2026")) return false;
    std::size_t start = 0;
    while (start < text.size()) {
        while (start < text.size() && !isLetter(text[start])) ++start;
        std::size_t end = start;
        while (end < text.size() && isLetter(text[end])) ++end;
        // "B30_WS is not in the quote" is cut into B, WS, is, not, and refused there.
        if (end > start && negates(text.substr(start, end - start))) return false;
        start = end;
    }
    return true;
}

}  // namespace tarnel::ToastTone
