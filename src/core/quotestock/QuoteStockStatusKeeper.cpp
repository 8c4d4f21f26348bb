/*
 * Keeps per-line vectors that share one index: statuses, quantities, identifiers and read times.
 * all fills them afresh; update patches the statuses of affected lines, or falls back to all when
 * settings, line count or time rule that out. Whenever statuses are worked out, noteTimes records
 * how long they hold, and update checks that record first.
 */
#include "core/quotestock/QuoteStockStatusKeeper.h"

#include <algorithm>
#include <unordered_set>

namespace tarnel {

QuoteStockStatusKeeper::Settings QuoteStockStatusKeeper::settingsOf(const QuoteStockStatusInputs& inputs)
{
    return Settings{inputs.basis, std::string(inputs.locationID), inputs.catalogLoaded, inputs.loading,
                    inputs.staleLimit};
}

const std::vector<QuoteLineStockStatus>& QuoteStockStatusKeeper::all(const QuoteStockStatusInputs& inputs)
{
    const auto items = quoteLineItems(inputs.catalog, inputs.lines, inputs.details);
    const auto stocks = quoteLineStocks(inputs.lines, items, inputs.basis, inputs.locationID);
    readTimes_ = QuoteStockCatalog::asOfs(items, inputs.basis);
    settings_ = settingsOf(inputs);
    statuses_.clear();
    quantities_.clear();
    itemIDs_.clear();
    counterpartIDs_.clear();
    statuses_.reserve(inputs.lines.size());
    for (std::size_t index = 0; index < inputs.lines.size(); ++index) {
        const QuoteDraftLine& line = inputs.lines[index];
        statuses_.emplace_back(stocks[index], readTimes_[index], QuoteLineStockStatus::mayHaveItem(line),
                               inputs.catalogLoaded, inputs.loading, inputs.now, inputs.staleLimit);
        quantities_.push_back(line.quantity);
        itemIDs_.push_back(items[index].item ? items[index].item->id : std::string());
        counterpartIDs_.push_back(items[index].unassembled ? items[index].unassembled->id : std::string());
    }
    noteTimes(inputs.now);
    return statuses_;
}

const std::vector<QuoteLineStockStatus>& QuoteStockStatusKeeper::update(const QuoteStockStatusInputs& inputs)
{
    const auto& lines = inputs.lines;
    // Time going back could make a stale figure fresh again.
    const bool sameTime = drawnAt_ && !(inputs.now < *drawnAt_) && (!timedByDraw_ || drawnAt_ == inputs.now);
    // The turning moment itself still counts as fresh; only a later draw rebuilds everything.
    const bool fresh = !turnsStale_ || inputs.now.secondsSince(*turnsStale_) <= 0;
    if (lines.size() != statuses_.size() || !(settingsOf(inputs) == settings_) || !sameTime || !fresh)
        return all(inputs);
    // The items whose demand moved, and every item drawing on one of them or drawn on by one:
    // the lines of those items are all that can read differently.
    std::unordered_set<std::string> moved;
    // Storing the new quantity here makes the next update compare against it. A line with no
    // identifiers adds nothing to moved, so its status stays.
    for (std::size_t index = 0; index < lines.size(); ++index) {
        if (lines[index].quantity == quantities_[index]) continue;
        quantities_[index] = lines[index].quantity;
        for (const std::string* id : {&itemIDs_[index], &counterpartIDs_[index]})
            if (!id->empty()) moved.insert(*id);
    }
    if (moved.empty()) return statuses_;
    std::vector<std::size_t> affected;
    for (bool grew = true; grew;) {
        grew = false;
        affected.clear();
        for (std::size_t index = 0; index < lines.size(); ++index) {
            if (moved.count(itemIDs_[index]) == 0 && moved.count(counterpartIDs_[index]) == 0) continue;
            affected.push_back(index);
            // The insert stands left of || so that it runs even once grew is true. Empty
            // identifiers stay out, or every line lacking one would match.
            for (const std::string* id : {&itemIDs_[index], &counterpartIDs_[index]})
                if (!id->empty()) grew = moved.insert(*id).second || grew;
        }
    }
    // The affected lines hold every line their figures count, so their demand is theirs alone.
    std::vector<QuoteDraftLine> some;
    some.reserve(affected.size());
    for (const std::size_t index : affected) some.push_back(lines[index]);
    const auto items = quoteLineItems(inputs.catalog, some, inputs.details);
    const auto stocks = quoteLineStocks(some, items, inputs.basis, inputs.locationID);
    for (std::size_t k = 0; k < affected.size(); ++k) {
        // k counts within the subset, index within the quote; stocks uses the first, the kept
        // vectors the second.
        const std::size_t index = affected[k];
        statuses_[index] = QuoteLineStockStatus(stocks[k], readTimes_[index], QuoteLineStockStatus::mayHaveItem(lines[index]),
                                                inputs.catalogLoaded, inputs.loading, inputs.now, inputs.staleLimit);
    }
    noteTimes(inputs.now);
    return statuses_;
}

void QuoteStockStatusKeeper::noteTimes(Date now)
{
    drawnAt_ = now;
    turnsStale_.reset();
    timedByDraw_ = false;
    // Covers every line, since untouched ones keep their earlier read times and may be the first
    // to turn stale.
    for (std::size_t index = 0; index < statuses_.size(); ++index) {
        const QuoteLineStockStatus& status = statuses_[index];
        if (status.statusCase() != QuoteLineStockStatus::Case::figure) continue;
        if (!readTimes_[index]) timedByDraw_ = true;
        if (status.isStale() || !status.asOf()) continue;
        const Date turns = status.asOf()->advanced(settings_.staleLimit);
        if (!turnsStale_ || turns.secondsSince(*turnsStale_) < 0) turnsStale_ = turns;
    }
}

}  // namespace tarnel
