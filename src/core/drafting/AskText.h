#pragma once

#include "core/drafting/DraftContext.h"
#include "core/quote/QuoteDraftLine.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

// The message of one drafting turn: the quote as it stands (a pending draft applied and marked),
// what was said, and the rest of the ask in tagged blocks.
namespace tarnel::drafting {

std::string quoteText(const DraftContext& context, const std::optional<Proposal>& pending);
std::string askText(const DraftContext& context, const DraftAsk& ask);
// The texts the grounding counts as heard: the readings, and the question a bare yes answers.
std::vector<std::string> heardFor(const DraftAsk& ask);
// The SKUs that stand on more than one line (empty SKUs never count).
std::set<std::string> doubledSKUs(const std::vector<QuoteDraftLine>& lines);

}  // namespace tarnel::drafting
