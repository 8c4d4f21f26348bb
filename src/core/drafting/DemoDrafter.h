#pragma once

#include "core/drafting/DraftAnswer.h"

#include <string_view>

namespace tarnel::drafting {

// The answer of the demo, made from the words with fixed patterns and a small table of demo items,
// so nothing leaves the computer. `editing` (the quote has lines or a draft is pending) turns off
// the whole-kitchen template.
DraftAnswer demoAnswer(std::string_view words, bool editing);

}  // namespace tarnel::drafting
