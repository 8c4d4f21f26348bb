#pragma once

#include <string>
#include <string_view>

namespace tarnel::dictation {

// The two texts, each without the spaces and tabs at its ends (newlines stay), empty ones dropped,
// joined with one space.
std::string joined(std::string_view first, std::string_view second);

// The text's first word, split at the space character, lowercased; empty when it has none.
std::string firstWord(std::string_view text);

}  // namespace tarnel::dictation
