#pragma once

#include <optional>
#include <string>

namespace tarnel::BuildLabel {

// The label of a build: "v" and the trimmed version, and the first seven characters of a
// hexadecimal revision (trimmed, lower case, at least seven characters), joined by " · "; "dev"
// when neither is usable.
std::string make(const std::optional<std::string>& version, const std::optional<std::string>& revision);

}  // namespace tarnel::BuildLabel
