#pragma once

#include "core/drafting/DraftAnswer.h"
#include "core/drafting/DraftContext.h"
#include "core/drafting/Proposal.h"

#include <optional>
#include <string>
#include <vector>

namespace tarnel::drafting {

// The AI's answer checked against the catalog, the quote and what was said: every change is
// resolved and kept only as far as the words back it; each refusal is one sentence in `problems`.
// `heard`: the texts the answer may rest on (none when nothing was said, as for a tapped
// suggestion); `latest`: the latest words alone (none: `heard`); `keep`: the answer only adds to
// `pending`, whose questions, message, problems and assembly stay. Pure; never fails.
Proposal proposal(const DraftContext& context, const DraftAnswer& answer, const std::optional<Proposal>& pending,
                  std::optional<std::vector<std::string>> heard, std::optional<std::vector<std::string>> latest,
                  bool keep);

// The proposal on screen with a tapped suggestion added, grounded like an answer without the AI.
Proposal withSuggestion(const DraftContext& context, const Proposal& current, const DraftSuggestion& suggestion);

}  // namespace tarnel::drafting
