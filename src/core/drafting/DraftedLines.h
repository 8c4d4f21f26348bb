#pragma once

#include "core/drafting/Proposal.h"
#include "core/quote/QuoteDraftLine.h"

#include <optional>
#include <vector>

namespace tarnel::drafting {

// The line a change works on: the quote line it names, else its catalog item's id; none without both.
std::optional<std::string> changeKey(const LineChange& change);

// The quote's lines as they would be with the proposal's included changes applied, and `extra`
// (with its paired change) counted in as if it were included. The quote itself is not touched.
std::vector<QuoteDraftLine> draftedLines(const Proposal& proposal, const std::vector<QuoteDraftLine>& lines,
                                         const std::optional<LineChange>& extra = std::nullopt);

// Whether applying the proposal would change the quote: what the Apply button and the choice
// between two answers go by. Assembly, suggestions, questions, look-ups and the message don't count.
bool proposalChanges(const Proposal& proposal);

// Whether the proposal is worth showing for review: it changes the quote, or it asks a question,
// suggests items or offers look-ups, none of which reaches the review otherwise.
bool hasSomethingToReview(const Proposal& proposal);

}  // namespace tarnel::drafting
