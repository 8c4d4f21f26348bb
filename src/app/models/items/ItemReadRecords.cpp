/*
 * Keeps the order of item reads by number and their freshness by clock time. accept() is the gate
 * for answers: it compares read numbers, then updates the answered and failed records that the
 * other methods consult. Numbers decide which read wins, while dates only decide how long an
 * answer or a failure counts.
 */
#include "app/models/items/ItemReadRecords.h"

#include <algorithm>

namespace tarnel {

bool ItemReadRecords::accept(const std::string& id, std::int64_t startedAt, bool complete,
                             const std::set<StockBasis>& answering)
{
    const auto started = started_.find(id);
    // An equal number passes: after read 7 was taken, read 5 is refused but 7 may answer again.
    if (started != started_.end() && started->second > startedAt) return false;
    started_[id] = startedAt;
    if (!complete) return true;
    quoteStockRefused_.erase(id);
    noteAnswered(id, answering);
    const auto failed = quoteStockFailedRead_.find(id);
    // Only a failure of an earlier read ends: one noted under read 4 is cleared by read 5, one
    // noted under 5 is not.
    if ((failed == quoteStockFailedRead_.end() ? 0 : failed->second) < startedAt) {
        quoteStockFailedAt_.erase(id);
        quoteStockFailedRead_.erase(id);
    }
    return true;
}

bool ItemReadRecords::answeredSince(const std::string& key, std::int64_t number, StockBasis basis) const
{
    std::int64_t answered = 0;
    if (const auto entry = answeredBy_.find(key); entry != answeredBy_.end()) {
        if (const auto found = entry->second.find(basis); found != entry->second.end()) answered = found->second;
    }
    // A basis without an answer counts as 0, so it is never later than a read number.
    return answered > number;
}

void ItemReadRecords::noteAnsweredAt(const std::string& key, const std::set<StockBasis>& bases, Date readAt)
{
    for (const StockBasis basis : bases) answeredAt_[key][basis] = readAt;
}

bool ItemReadRecords::recent(const InventoryItem& detail, StockBasis basis) const
{
    // A kit with no recorded answer keeps this far past date and so is not recent.
    Date readAt = Date::fromReferenceSeconds(-63'113'904'000.0);
    if (detail.kind == ItemKind::composite) {
        if (const auto entry = answeredAt_.find(detail.id); entry != answeredAt_.end()) {
            if (const auto found = entry->second.find(basis); found != entry->second.end()) readAt = found->second;
        }
    } else {
        readAt = itemsReadAt(detail, basis);
    }
    return clock_->now().secondsSince(readAt) < recentSeconds;
}

// The map holds the time of the failure; retryDue() adds the waiting time.
void ItemReadRecords::readFailed(const std::string& key) { retryAt_[key] = clock_->now(); }

bool ItemReadRecords::retryDue(const std::string& key) const
{
    const auto failed = retryAt_.find(key);
    return failed == retryAt_.end() || clock_->now().secondsSince(failed->second) > retrySeconds;
}

void ItemReadRecords::quoteReadFailed(const std::string& key, std::int64_t startedAt)
{
    const auto started = started_.find(key);
    // A failure of read 5 is dropped once read 6 was taken, but one of read 6 itself is noted.
    if (started != started_.end() ? started->second > startedAt : startedAt < 0) return;
    quoteStockFailedAt_[key] = clock_->now();
    quoteStockFailedRead_[key] = startedAt;
}

void ItemReadRecords::quoteReadMissed(const std::string& key, std::int64_t since)
{
    quoteStockFailedAt_[key] = clock_->now();
    const auto failed = quoteStockFailedRead_.find(key);
    // The larger number is kept: with 4 noted and `since` 7, an answer of read 6 leaves the
    // failure standing and read 8 ends it.
    quoteStockFailedRead_[key] = std::max(failed == quoteStockFailedRead_.end() ? 0 : failed->second, since);
}

void ItemReadRecords::noteAnswered(const std::string& key, const std::set<StockBasis>& bases)
{
    if (bases.empty()) return;
    // A fresh number marks when the answer came, not when its read started. If read 5 answers
    // after 8 was handed out, 9 is noted, so the basis counts as answered since read 7.
    const std::int64_t number = nextRead();
    for (const StockBasis basis : bases) answeredBy_[key][basis] = number;
}

void ItemReadRecords::forget()
{
    quoteStockRefused_.clear();
    started_.clear();
    answeredBy_.clear();
    answeredAt_.clear();
    retryAt_.clear();
    quoteStockFailedAt_.clear();
    quoteStockFailedRead_.clear();
}

// The oldest part decides: an item read at 100 with components fetched at 90 and 120 gives 90.
Date ItemReadRecords::itemsReadAt(const InventoryItem& item, StockBasis basis)
{
    Date earliest = item.readAt(basis);
    if (item.components) {
        for (const InventoryComponent& component : *item.components)
            earliest = std::min(earliest, component.item.fetchedAt);
    }
    return earliest;
}

}  // namespace tarnel
