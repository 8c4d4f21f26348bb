#include "core/assistant/FixedPattern.h"

#include <cstdlib>
#include <memory>

namespace tarnel::assistant {

const text::Regex& fixedPattern(std::string_view pattern, bool caseInsensitive)
{
    auto compiled = text::Regex::compile(pattern, caseInsensitive);
    if (!compiled) std::abort();
    // Held by a static of the caller for the program's life.
    return *std::make_unique<text::Regex>(std::move(*compiled)).release();
}

}  // namespace tarnel::assistant
