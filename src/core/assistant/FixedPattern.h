#pragma once

#include "core/common/Text.h"

#include <string_view>

namespace tarnel::assistant {

// A regular expression written in the code, compiled for the life of the program: keep the result
// in a function's static. One that does not compile stops the program.
const text::Regex& fixedPattern(std::string_view pattern, bool caseInsensitive = false);

}  // namespace tarnel::assistant
