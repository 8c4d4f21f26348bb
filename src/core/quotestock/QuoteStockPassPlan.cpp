/*
 * Filters the catalog's items down to those a pass reads and turns a failed read into a next step.
 * The passed state is only read; the plan itself changes in two places, entryEnded for the budget
 * and turnWithin for the hold deadline, and a restart makes a new plan from them.
 */
#include "core/quotestock/QuoteStockPassPlan.h"

#include "core/quotestock/QuoteLineStockStatus.h"

#include <algorithm>
#include <set>

namespace tarnel {

std::vector<InventoryItem> QuoteStockPassPlan::candidates(const QuoteStockPassState& state) const
{
    std::vector<InventoryItem> items =
        force_ ? state.catalog.items(state.lines, state.details)
               : state.catalog.itemsToRefresh(state.lines, state.details, QuoteLineStockStatus::refreshAfter, state.now,
                                              state.basis);
    std::erase_if(items, [&](const InventoryItem& item) { return answeredSince(item.id, state); });
    if (force_) return items;

    std::vector<std::string> keys;
    keys.reserve(items.size());
    for (const InventoryItem& item : items) keys.push_back(item.id);
    // Only the keys awaitingRetry returns stay. The set serves lookup alone; erasing from items
    // keeps the catalog's order.
    const auto ready = QuoteLineStockStatus::awaitingRetry(keys, state.failedAt, state.now);
    const std::set<std::string> readable(ready.begin(), ready.end());
    std::erase_if(items, [&](const InventoryItem& item) { return !readable.contains(item.id); });
    return items;
}

bool QuoteStockPassPlan::starts(const std::vector<InventoryItem>& candidates) const
{
    if (candidates.empty()) return false;
    return force_ || budget_ > 0;
}

void QuoteStockPassPlan::entryEnded(bool requestSent)
{
    // Also counts down in a forced pass, where it may fall below zero; starts and budgetSpent
    // ignore the budget there.
    if (requestSent) --budget_;
}

std::optional<double> QuoteStockPassPlan::turnWithin(bool comingRoundAgain, Date now)
{
    // Set once and kept: with a hold of 5 seconds, 2 are left after 3 seconds, and after 6 the
    // answer is 0, not negative.
    if (comingRoundAgain && !heldUntil_) heldUntil_ = now.advanced(hold);
    if (!heldUntil_) return std::nullopt;
    return std::max(0.0, heldUntil_->secondsSince(now));
}

QuoteStockPassPlan QuoteStockPassPlan::restarted(bool force, bool requestSent) const
{
    // Keeping asked_ means items answered since the first request stay out. Only the argument
    // clears the deadline; a force_ already set carries it on.
    return QuoteStockPassPlan(force || force_, asked_, requestSent ? budget_ - 1 : budget_,
                              force ? std::nullopt : heldUntil_);
}

bool QuoteStockPassPlan::refreshFailed(const QuoteStockCatalog& catalog, const std::vector<QuoteDraftLine>& lines,
                                       const InventoryItemDetails& details, const std::map<std::string, Date>& failedAt,
                                       const std::set<std::string>& refused)
{
    if (failedAt.empty() && refused.empty()) return false;
    return std::ranges::any_of(catalog.items(lines, details), [&](const InventoryItem& item) {
        return failedAt.contains(item.id) || refused.contains(item.id);
    });
}

bool QuoteStockPassPlan::wanted(const std::string& key, const QuoteStockPassState& state) const
{
    const auto items = candidates(state);
    return std::ranges::any_of(items, [&](const InventoryItem& item) { return item.id == key; });
}

bool QuoteStockPassPlan::answeredSince(const std::string& key, const QuoteStockPassState& state) const
{
    const auto answered = state.readAnswered.find(key);
    if (answered == state.readAnswered.end()) return false;
    const auto number = answered->second.find(state.basis);
    // Strictly later: asked at 7, an answer numbered 7 still leaves the item to read, while 8
    // settles it, for this basis only.
    return number != answered->second.end() && number->second > asked_;
}

QuoteStockPassPlan::FailureOutcome QuoteStockPassPlan::afterFailure(const ReadFailure& failure) const
{
    using Then = FailureOutcome::Then;
    using Kind = ReadFailure::Kind;
    if (failure.kind == Kind::cancelled) {
        // A queued request the gate withdrew costs the pass nothing; any other cancellation ends it.
        if (failure.withdrawn && !failure.passEnded) return {Then::nextEntry};
        return {Then::stop};
    }
    // Tested before the other kinds, so a pass that ended records no failure and refuses nothing.
    if (failure.passEnded) return {Then::endUntouched};
    // The answer of a superseded read belongs to the read that went past it.
    if (failure.turnSuperseded) return {Then::nextEntry};
    switch (failure.kind) {
    case Kind::requestsPaused:
        // A forced pass refuses this item and goes on; a routine one finishes without recording a
        // failure.
        return force_ ? FailureOutcome{Then::nextEntry, false, true} : FailureOutcome{Then::finish};
    case Kind::requestsLimited:
        return {Then::finish, true, false, force_};
    case Kind::other:
    case Kind::cancelled:
        break;
    }
    return {Then::nextEntry, true};
}

}  // namespace tarnel
