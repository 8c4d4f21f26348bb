#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel::Base64URL {

// URL-safe Base64 (RFC 4648 alphabet "-" and "_") without padding or line breaks.
std::string encode(std::span<const std::uint8_t> bytes);
// Nothing for a character outside the alphabet (padding included) or a length that leaves 1 over 4.
std::optional<std::vector<std::uint8_t>> decode(std::string_view text);
bool isAlphabetCharacter(char c);

}  // namespace tarnel::Base64URL
