#pragma once

#include "core/drafting/DraftEditsKey.h"
#include "core/drafting/DraftStateKey.h"
#include "core/drafting/Proposal.h"

#include <optional>
#include <string>
#include <vector>

namespace tarnel {

class QuoteModel;

// The keys of a quote model as it is now: plain values that never change the quote.
namespace draftKeys {

std::vector<DraftLineKey> linesKey(const QuoteModel& quote);
DraftStateKey stateKey(const QuoteModel& quote, const std::string& scope);
// The edits key with `lines` as given, or the quote's own lines when none are given.
DraftEditsKey editsKey(const QuoteModel& quote, const std::string& scope,
                       const std::optional<std::vector<DraftEditedLine>>& lines);
// The edits key the quote should reach once `changes` are in place.
DraftEditsKey editsKey(const QuoteModel& quote, const std::string& scope, const std::vector<LineChange>& changes);

}  // namespace draftKeys
}  // namespace tarnel
