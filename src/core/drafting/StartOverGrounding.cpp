// Start over, keeping the quote, and laying the draft under review over the quote again.
#include "core/drafting/ProposalGrounding.h"

#include "core/catalog/SearchIndex.h"

#include <algorithm>

namespace tarnel::drafting {

// Two passes keep this to a single walk of the catalog: the IDs of lines with a SKU are gathered
// first, then one scan of the catalog fills in their items. Lines without a SKU get no target.
void ProposalGrounding::quoteTargets()
{
    std::unordered_map<std::string, const InventoryItem*> byID;
    for (const auto& line : quote_.lines()) {
        if (!line.sku.empty()) {
            byID.emplace(line.sourceItemID, nullptr);
        }
    }
    for (const auto& item : context_.catalogItems) {
        // The null test keeps the first catalog item of an ID; a later one with the same ID is
        // ignored.
        auto wanted = byID.find(item.id);
        if (wanted != byID.end() && wanted->second == nullptr) {
            wanted->second = &item;
        }
    }
    for (const auto& line : quote_.lines()) {
        if (line.sku.empty()) {
            continue;
        }
        // A SKU on several lines is one target holding all of them: a change by SKU takes every line.
        if (Target* held = targets_[line.sku]) {
            // A target without a line ID, such as replayPending makes, holds no quote line to add
            // to.
            if (!held->lineID) {
                continue;
            }
            // Both sides grow together, so lines of 2 and 3 give 5 before and 5 after: no change
            // yet.
            held->before += line.quantity;
            held->after += line.quantity;
            auto& others = held->otherLineIDs;
            if (line.sourceItemID != *held->lineID &&
                std::find(others.begin(), others.end(), line.sourceItemID) == others.end()) {
                others.push_back(line.sourceItemID);
            }
            continue;
        }
        auto target = std::make_unique<Target>();
        target->sku = line.sku;
        target->key = SearchIndex::normalize(line.sku);
        target->name = line.name;
        target->lineID = line.sourceItemID;
        // The first pass entered each of these IDs, so a null here means the catalog has no such
        // item and the target's item stays unset.
        if (const InventoryItem* item = byID[line.sourceItemID]) {
            target->item = *item;
        }
        target->before = line.quantity;
        target->after = line.quantity;
        targets_.set(std::move(target));
    }
}

// Works on targets already in place, since it zeroes them. It must also run before replayPending,
// which reads startOverTaken_ and linesBack_.
void ProposalGrounding::startOver()
{
    const bool asked = askedHeard(askedRules().startOver);
    const bool keepAsked = answer_.keepQuote &&
                           (askedLatest(askedRules().keepQuote) || askedLatest(askedRules().keepQuoteNo));
    const bool pendingStartOver = pending_ && pending_->startOver;
    bool goesOn = false;
    if (answer_.startOver) {
        // A pending start over needn't be asked for again: the answer repeating it is enough,
        // unless keeping the quote was asked for.
        if (asked || (pendingStartOver && !keepAsked)) {
            startOverTaken_ = true;
        } else if (pendingStartOver) {
            linesBack_ = true;
        } else if (!quote_.lines().empty()) {
            problems_.push_back("Kept the quote's lines: replacing them wasn't asked for.");
        }
    } else if (pendingStartOver) {
        if (keepAsked) {
            linesBack_ = true;
        } else {
            if (answer_.keepQuote) {
                problems_.push_back("Still replacing the quote's lines: keeping them wasn't asked for.");
            }
            // Kept apart from startOverTaken_, because replayPending drops the pending changes for
            // a start over taken now but must still replay them for one that goes on.
            goesOn = true;
        }
    }
    startOverInEffect_ = startOverTaken_ || goesOn;
    if (startOverInEffect_) {
        for (Target* target : targets_.order()) {
            target->after = Decimal();
            target->replaced = true;
        }
    }
}

void ProposalGrounding::replayPending()
{
    if (!pending_ || startOverTaken_) {
        return;
    }
    for (const auto& change : pending_->changes) {
        // With the lines back, changes marked as replaced would remove them again.
        if (linesBack_ && change.replaced) {
            continue;
        }
        Target* target = targets_[change.sku];
        if (target == nullptr) {
            auto made = std::make_unique<Target>();
            made->sku = change.sku;
            made->key = SearchIndex::normalize(change.sku);
            made->name = change.name;
            made->item = change.item;
            target = &targets_.set(std::move(made));
        }
        // The pending quantity is absolute and overwrites the target's: 5 on the quote and 8
        // pending gives 8, not 13.
        target->after = change.after;
        target->price = change.price;
        target->assumed = change.assumed;
        target->area = change.area;
        target->included = change.included;
        target->pair = change.pair;
        target->replaced = change.replaced;
        target->estimated = change.estimated;
        target->reasons = change.reason.empty() ? std::vector<std::string>() : std::vector<std::string>{change.reason};
    }
    // Nothing replayed counts as new; trimCounts may set the mark again where it alters a
    // quantity.
    for (Target* target : targets_.order()) {
        target->fresh = false;
    }
}

}  // namespace tarnel::drafting
