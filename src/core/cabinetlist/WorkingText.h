#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tarnel::cabinetlist {

// Any text reduced to ASCII: typographic punctuation made plain, fraction glyphs spelled out
// ("30½" → "30 1/2"), case and diacritics folded, every other character a space.
std::string asciiFold(std::string_view text);

// asciiFold, then lower-cased.
std::string foldedLower(std::string_view text);

// The text one part of a row is read from: ASCII, lower case, prices and money removed, decimal
// counts cleaned, half inches written as decimals, single spaces, trimmed.
std::string workingText(std::string_view text);

// "3" and "50" → "3.5"; "3" and "00" → "3".
std::string trimZeros(std::string_view whole, std::string_view fraction);

// The tokens of a working text, in order.
std::vector<std::string> tokensOf(std::string_view text);

// The words of a text, made singular ("2 shelves, glass doors" → 2, shelf, glass, door).
std::vector<std::string> wordsOf(std::string_view text);

// `text` without the UTF-16 range, its white space tidied.
std::string cut(std::string_view text, std::size_t location, std::size_t length);

// Whether a run of tokens may be one SKU written across them ("b 15 x"): each a piece of a code
// (`Pattern::windowToken`), or letters alone once joined (`Pattern::lettersOnly`).
bool windowQualifies(const std::vector<std::string>& window);

std::string upper(std::string_view asciiText);
bool hasDigit(std::string_view text);
bool hasLetter(std::string_view text);

}  // namespace tarnel::cabinetlist
