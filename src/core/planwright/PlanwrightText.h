#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Small text rules shared by the readers of Planwright answers.
namespace tarnel {

// The first `count` Unicode scalars of UTF-8 text.
std::string prefixCharacters(std::string_view text, std::size_t count);
// The number of Unicode scalars of UTF-8 text.
std::size_t characterCount(std::string_view text);
// Any code point below 32, or 127.
bool hasControlCharacter(std::string_view text);
// Every run of white space (line breaks included) as one blank, the ends trimmed.
std::string oneLine(std::string_view text);

}  // namespace tarnel
