#pragma once

#include "core/common/Text.h"

#include <string_view>

namespace tarnel::assistant {

// A regular expression written in the code: keep the result in a function's static so it is
// compiled once. One that does not compile stops the program.
text::Regex fixedPattern(std::string_view pattern, bool caseInsensitive = false);

}  // namespace tarnel::assistant
