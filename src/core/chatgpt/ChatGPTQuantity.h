#pragma once

#include <string_view>

namespace tarnel {

// The quantity syntax of ChatGPT commands: 1 to 6 ASCII digits without a leading zero (0 alone is
// allowed), then optionally "." and 1 to 4 digits, and not zero. No sign, blank or exponent.
bool isChatGPTQuantity(std::string_view text);

}  // namespace tarnel
