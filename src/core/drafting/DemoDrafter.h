#pragma once

#include "core/drafting/DraftAnswer.h"
#include "core/drafting/DraftContext.h"

#include <string_view>

namespace tarnel::drafting {

// The answer of the demo, made from the words with fixed patterns and a small table of demo items,
// so nothing leaves the computer. `editing` (the quote has lines or a draft is pending) turns off
// the whole-kitchen template.
DraftAnswer demoAnswer(std::string_view words, bool editing);

// A drafting turn of the demo: the demo answer of the first reading, checked like a real answer.
Proposal demoDraft(const DraftContext& context, const DraftAsk& ask);

}  // namespace tarnel::drafting
