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
    const auto ready = QuoteLineStockStatus::awaitingRetry(keys, state.failedAt, state.now);
    const std::set<std::string> readable(ready.begin(), ready.end());
    std::erase_if(items, [&](const InventoryItem& item) { return !readable.contains(item.id); });
    return items;
}

bool QuoteStockPassPlan::starts(const std::vector<InventoryItem>& candidates, int budget) const
{
    if (candidates.empty()) return false;
    return force_ || budget > 0;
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
    if (failure.passEnded) return {Then::endUntouched};
    // The answer of a superseded read belongs to the read that went past it.
    if (failure.turnSuperseded) return {Then::nextEntry};
    switch (failure.kind) {
    case Kind::requestsPaused:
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
