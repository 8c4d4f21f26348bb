/*
 * Works out a preview of the quote on a copy of its lines, and tells whether a proposal holds
 * anything to apply or to show. Changes and lines meet through one key, the line id or else the
 * item id, which decides both which line a change touches and whether two changes are the same
 * one.
 */
#include "core/drafting/DraftedLines.h"

#include <algorithm>
#include <unordered_set>

namespace tarnel::drafting {

std::optional<std::string> changeKey(const LineChange& change)
{
    if (change.lineID) {
        return change.lineID;
    }
    if (change.item) {
        return change.item->id;
    }
    return std::nullopt;
}

std::vector<QuoteDraftLine> draftedLines(const Proposal& proposal, const std::vector<QuoteDraftLine>& lines,
                                         const std::optional<LineChange>& extra)
{
    std::vector<QuoteDraftLine> drafted;
    if (proposal.startOver) {
        // Starting over still keeps lines that a change names by id, included or not; the loop
        // further down then sets or removes them.
        std::unordered_set<std::string> named;
        for (const auto& change : proposal.changes) {
            if (change.lineID) {
                named.insert(*change.lineID);
            }
        }
        for (const auto& line : lines) {
            if (named.count(line.sourceItemID) > 0) {
                drafted.push_back(line);
            }
        }
    } else {
        drafted = lines;
    }

    // Copies of the extra change and its partner, the first change whose SKU equals `pair`. Both
    // count even when they are not marked as included.
    std::vector<LineChange> extras;
    if (extra) {
        extras.push_back(*extra);
        if (extra->pair) {
            auto partner = std::find_if(proposal.changes.begin(), proposal.changes.end(),
                                        [&extra](const LineChange& change) { return change.sku == *extra->pair; });
            if (partner != proposal.changes.end()) {
                extras.push_back(*partner);
            }
        }
    }
    // Points into the proposal and into `extras`, so neither may grow or shrink from here on. A
    // change that shares a key with an extra is left out, and the extras are applied last.
    std::vector<const LineChange*> applied;
    for (const auto& change : proposal.changes) {
        bool matchesExtra = std::any_of(extras.begin(), extras.end(), [&change](const LineChange& other) {
            return changeKey(other) == changeKey(change);
        });
        if (change.included && !matchesExtra) {
            applied.push_back(&change);
        }
    }
    for (const auto& change : extras) {
        applied.push_back(&change);
    }

    for (const LineChange* change : applied) {
        // Looked up afresh for each change, because adding or erasing a line can invalidate
        // earlier iterators.
        const auto key = changeKey(*change);
        auto found = key ? std::find_if(drafted.begin(), drafted.end(),
                                        [&key](const QuoteDraftLine& line) { return line.sourceItemID == *key; })
                         : drafted.end();
        if (change->after.isZero()) {
            // Every line of the SKU goes, under its id and the SKU's other ones.
            const auto& others = change->otherLineIDs;
            std::erase_if(drafted, [&key, &others](const QuoteDraftLine& line) {
                return (key && line.sourceItemID == *key) ||
                       std::find(others.begin(), others.end(), line.sourceItemID) != others.end();
            });
        } else if (found != drafted.end()) {
            // `after` is the final quantity, not a difference: a line of 5 with `after` 3 ends at
            // 3. With no line found, a catalog item is needed to make a new one; without it the
            // change does nothing.
            found->quantity = change->after;
        } else if (change->item) {
            drafted.push_back(QuoteDraftLine::fromItem(*change->item, std::nullopt, change->after));
        }
    }
    return drafted;
}

bool proposalChanges(const Proposal& proposal)
{
    // A line change that is switched off does not count, but a follow-up action in `then` does,
    // even with no line changed.
    return proposal.startOver ||
           std::any_of(proposal.changes.begin(), proposal.changes.end(),
                       [](const LineChange& change) { return change.included; }) ||
           !proposal.details.isEmpty() || !proposal.pricing.isEmpty() || proposal.zohoCustomer.has_value() ||
           !proposal.then.empty();
}

bool hasSomethingToReview(const Proposal& proposal)
{
    return proposalChanges(proposal) || !proposal.questions.empty() || !proposal.suggestions.empty() ||
           !proposal.commands.empty();
}

}  // namespace tarnel::drafting
