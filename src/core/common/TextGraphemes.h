#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// User-perceived characters (extended grapheme clusters, through ICU), for code that cuts or
// wraps text by what a reader counts as one character.
namespace tarnel::text {

// The characters of the text, in order; joined they give the text back.
std::vector<std::string> graphemes(std::string_view text);
// The first `limit` characters of the text (all of it when shorter).
std::string firstGraphemes(std::string_view text, std::size_t limit);

}  // namespace tarnel::text
