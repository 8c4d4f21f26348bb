#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarnel {

// The three picture formats the lead service takes, told from the first bytes.
enum class LeadloomPictureType { png, jpeg, webp };

std::string_view rawValue(LeadloomPictureType type);
// "image/" and the raw value.
std::string mime(LeadloomPictureType type);
// "png", "jpg", "webp".
std::string_view fileExtension(LeadloomPictureType type);
// Looks at no more than the first 12 bytes; nothing for any other format.
std::optional<LeadloomPictureType> sniff(std::string_view data);

}  // namespace tarnel
