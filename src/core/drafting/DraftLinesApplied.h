#pragma once

#include "core/catalog/InventoryItem.h"
#include "core/common/Decimal.h"
#include "core/drafting/Proposal.h"
#include "core/quote/QuoteDraftLine.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace tarnel {

// One quote line as it was just before applying a draft changed it: what undoing puts back.
struct DraftUndoLine {
    std::string lineID;  // for an added line, the id of the catalog item it is made from
    std::optional<InventoryItem> item;
    Decimal before;  // 0 when the line was not on the quote
    std::optional<Decimal> rate;
    bool existed = false;
    bool kept = false;  // the line kept its own rate under a price list
    std::optional<QuoteDraftLine> line;
    std::ptrdiff_t index = -1;  // its place among the quote's lines; -1 when it was not there

    friend bool operator==(const DraftUndoLine&, const DraftUndoLine&) = default;
};

// What applying a proposal's lines did, and what of the proposal is still to apply.
struct DraftLinesApplied {
    int added = 0;
    int updated = 0;
    int removed = 0;      // changes, as `total` counts them
    int removedWith = 0;  // the further lines a SKU's removal took with its own
    int total = 0;
    bool stopped = false;
    std::vector<LineChange> done;
    Proposal left;
    std::vector<std::string> gone;  // SKUs skipped because the catalog no longer matched the review
    int missed = 0;
    std::vector<LineChange> unconfirmed;

    // "added 2 lines", "changed 1", "removed 3" (lines removed): each only when its count is at least 1.
    std::vector<std::string> summary() const;
    // The one sentence naming the SKUs of `gone`; empty when there are none.
    std::vector<std::string> goneSentence() const;

    // The counts said the way `summary` says them.
    static std::vector<std::string> summary(int added, int updated, int removed);
    // The notice left on the quote when the draft was reset part way through its lines: the edits
    // made stay on the quote with no undo record, so the staff must hear what they were.
    static std::string resetNotice(const std::vector<std::string>& made);
};

}  // namespace tarnel
