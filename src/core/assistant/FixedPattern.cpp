#include "core/assistant/FixedPattern.h"

#include <cstdlib>

namespace tarnel::assistant {

// For patterns fixed in the code: one that does not compile ends the program.
text::Regex fixedPattern(std::string_view pattern, bool caseInsensitive)
{
    auto compiled = text::Regex::compile(pattern, caseInsensitive);
    if (!compiled) std::abort();
    return std::move(*compiled);
}

}  // namespace tarnel::assistant
