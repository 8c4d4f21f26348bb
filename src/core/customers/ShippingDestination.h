#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tarnel {

// The longest destination a shipping estimate takes, in Unicode scalars.
inline constexpr std::size_t shippingDestinationLimit = 300;

// A typed destination as a shipping estimate sends it: lines with single blanks, joined with ", ";
// nothing unless 3 to 300 characters without control characters.
std::optional<std::string> shippingDestination(std::string_view typed);

}  // namespace tarnel
