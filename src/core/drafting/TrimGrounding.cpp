// Trim lines counted by the trim planner rather than the AI, and the AI's suggestions checked and
// capped.
#include "core/drafting/ProposalGrounding.h"

#include "core/common/Format.h"
#include "core/drafting/DraftText.h"
#include "core/drafting/DraftingLimits.h"
#include "core/drafting/JSNumber.h"

#include <algorithm>
#include <cmath>

namespace tarnel::drafting {

namespace {

// Reasons "a" and "b" become "a; b"; no reasons give an empty string.
std::string joinedReasons(const std::vector<std::string>& reasons)
{
    std::string joined;
    for (const auto& reason : reasons) {
        joined += (joined.empty() ? "" : "; ") + reason;
    }
    return joined;
}

}  // namespace

// Replaces the AI's quantity on estimated trim targets with the planner's count. It also sets
// trimCounter_, which groundSuggestions calls, so it has to run first.
void ProposalGrounding::trimCounts()
{
    std::vector<std::pair<std::string, Decimal>> lines;
    for (const Target* target : targets_.order()) {
        // A change that isn't included leaves its SKU at the old quantity, and the estimate must
        // see that.
        lines.emplace_back(target->sku, target->included ? target->after : target->before);
    }
    if (!startOverInEffect_) {
        for (const auto& line : quote_.lines()) {
            const Target* target = line.sku.empty() ? nullptr : targets_[line.sku];
            if (!line.sku.empty() && (target == nullptr || target->lineID != line.sourceItemID)) {
                lines.emplace_back(line.sku, line.quantity);
            }
        }
    }
    trimCounter_ = trimCounter(lines);
    for (Target* target : targets_.order()) {
        if (!target->estimated) {
            // A target no longer estimated mustn't carry the planner's note. The search covers the
            // whole text because replayPending passes on a change's reason as one string, where
            // the note may follow other words.
            const bool noted = std::any_of(target->reasons.begin(), target->reasons.end(), [](const std::string& reason) {
                return reason.find(trimNoteStart) != std::string::npos;
            });
            if (noted) {
                target->reasons = withoutTrimNote(target->reasons);
            }
            continue;
        }
        const auto count = trimCounter_(target->sku);
        // Left alone are SKUs without a count, changes not included, removals and, unless starting
        // over, quantities that don't change.
        if (!count || !target->included || target->after.isZero() ||
            (!startOverInEffect_ && target->after == target->before)) {
            continue;
        }
        Decimal next = count->quantity;
        if (!startOverInEffect_) {
            // The count may not reverse the change's direction. Raising 4 to 6 with a count of 5
            // gives 5, but a count of 3 gives 4; lowering 6 to 2 with a count of 8 gives 6.
            if (target->before < target->after) {
                next = count->quantity > target->before ? count->quantity : target->before;
            } else {
                next = count->quantity < target->before ? count->quantity : target->before;
            }
        }
        if (next != target->after) {
            target->fresh = true;
        }
        target->after = next;
        // The limit above cancelled the change, so a problem explains it instead of a note.
        if (!startOverInEffect_ && next == target->before) {
            problems_.push_back("Kept " + target->sku + " at " + Format::quantity(target->before) +
                                ": Tarnel's estimate for the cabinets is " + Format::quantity(count->quantity) + ".");
        } else {
            // An earlier note goes first, or a replayed change would carry two counts.
            target->reasons = withoutTrimNote(target->reasons);
            target->reasons.push_back(count->note);
        }
    }
}

std::vector<DraftSuggestion> ProposalGrounding::groundSuggestions()
{
    std::vector<DraftSuggestion> taken;
    auto onProposal = [this](const std::string& sku) {
        // A SKU whose quantity ends at zero doesn't count as on the proposal and may be suggested.
        const Target* target = targets_[sku];
        return target != nullptr && target->after > Decimal();
    };
    std::optional<QuoteAssemblyMode> mode = decided_;
    if (!mode && quoteAllAssembled()) {
        mode = QuoteAssemblyMode::assembled;
    }
    const auto& offered = answer_.suggestions ? *answer_.suggestions : std::vector<DraftAnswer::Suggestion>();
    // The cap is on offers read, not on those taken: if two of the first four fail, a fifth isn't
    // tried.
    for (std::size_t index = 0; index < std::min<std::size_t>(offered.size(), 4); ++index) {
        const auto& suggestion = offered[index];
        const auto quantity = suggestion.quantity;
        // The floor test refuses 2.5, and also NaN, which gets past both range comparisons.
        if (!quantity || *quantity < 1 || *quantity > maxQuantity || *quantity != std::floor(*quantity)) {
            continue;
        }
        const auto items = activeItems(tidied(suggestion.sku));
        // A SKU matching no active item, or several, doesn't say which item is meant.
        if (items.size() != 1) {
            continue;
        }
        const InventoryItem* item = items.front();
        if (mode) {
            if (const auto counterpart = replacementSKU(*mode, item->sku)) {
                auto exact = activeBySKU_.find(std::string_view(*counterpart));
                // Several active items under the counterpart's SKU drop the offer; none at all
                // keeps the item as offered.
                if (exact != activeBySKU_.end() && exact->second.size() > 1) {
                    continue;
                }
                if (exact != activeBySKU_.end()) {
                    item = exact->second.front();
                }
            }
        }
        // Tested after the swap, so two offers leading to the same counterpart are taken once.
        const bool repeated = std::any_of(taken.begin(), taken.end(),
                                          [item](const DraftSuggestion& entry) { return entry.sku == item->sku; });
        if (onProposal(item->sku) || repeated) {
            continue;
        }
        DraftSuggestion made;
        made.sku = item->sku;
        made.name = item->name;
        made.item = *item;
        made.quantity = JSNumber::decimal(*quantity);
        made.listed = quote_.pricesFromList(item->sku, item->id);
        if (!made.listed) {
            made.rate = item->rate;
        }
        made.reason = tidied(suggestion.reason);
        taken.push_back(std::move(made));
    }
    // The pending suggestions stand in only when no new one passed, less those now on the
    // proposal.
    if (taken.empty() && pending_) {
        for (const auto& suggestion : pending_->suggestions) {
            if (!onProposal(suggestion.sku)) {
                taken.push_back(suggestion);
            }
        }
    }
    // New and pending suggestions alike get a fresh count, which overrides the offered quantity.
    for (auto& suggestion : taken) {
        if (const auto count = trimCounter_(suggestion.sku)) {
            suggestion.quantity = count->quantity;
            auto reasons = withoutTrimNote({suggestion.reason});
            reasons.push_back(count->note);
            suggestion.reason = joinedReasons(reasons);
        }
    }
    return taken;
}

}  // namespace tarnel::drafting
