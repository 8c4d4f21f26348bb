#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarnel {

// Standard Base64 (RFC 4648, "+/", padded to a multiple of four), read strictly: no character is
// skipped, so spaces, line breaks, the URL alphabet or missing padding make the text unreadable.
std::optional<std::string> decodeBase64(std::string_view text);
std::string encodeBase64(std::string_view bytes);

}  // namespace tarnel
