/*
 * Keeps the writes whose outcome is not known yet, from the rows that show them to their copy on
 * disk. An outcome noted by recordFresh is stamped with timeline_, and applyFresh lays it over
 * lists that are no newer, so an older list cannot bring the old row back. reconciled goes the
 * other way and lets a newer list settle a hold. Disk and memory meet in restore, saveHolds and
 * recoverHolds, where an organization whose holds could not be read stays in unread_ until a read
 * succeeds.
 */
#include "app/models/square/SquareSalesModel.h"

#include <algorithm>

namespace tarnel {

Date SquareSalesModel::now() const { return store_ ? store_->now() : clock_.now(); }

std::map<std::string, std::string> SquareSalesModel::busy() const
{
    std::map<std::string, std::string> lines;
    if (isDemo()) return lines;
    for (const auto& [key, hold] : held_) lines.emplace(key, SquareHoldRules::busy(hold));
    return lines;
}

bool SquareSalesModel::resendable(const std::string& key) const
{
    const auto found = held_.find(key);
    return !isDemo() && found != held_.end() && SquareHoldRules::resendable(found->second);
}

bool SquareSalesModel::clearable(const std::string& key) const
{
    const auto found = held_.find(key);
    return !isDemo() && found != held_.end() && SquareHoldRules::clearable(found->second);
}

void SquareSalesModel::recordFresh(Tab list, const std::string& key, std::optional<SquareSale> sale,
                                   std::optional<SquareReviewItem> item)
{
    // The tab is part of the key, so one id can have an entry in each tab, and a later outcome for
    // the same row replaces the earlier.
    fresh_[std::string(rawValue(list)) + ":" + key] = Fresh{list, key, timeline_, std::move(sale), std::move(item)};
}

// Changes rows already listed and never adds one; with no sale or item given, the row is removed.
void SquareSalesModel::showNow(Tab list, const std::string& key, const std::optional<SquareSale>& sale,
                               const std::optional<SquareReviewItem>& item)
{
    if (list == Tab::review) {
        if (!review_) return;
        auto& items = review_->items;
        // An item stays only while its resolved state matches the view: one just resolved leaves
        // the open list, and one that is open leaves the resolved list.
        const bool fits = item && (item->resolvedAt.has_value() == showResolved_);
        if (!fits) {
            std::erase_if(items, [&key](const SquareReviewItem& each) { return each.id == key; });
        } else {
            for (SquareReviewItem& each : items)
                if (each.id == key) each = *item;
        }
        return;
    }
    if (sale && sale->state != "claimed" && sale->state != "manual") {
        for (SquareSale& each : sales_)
            if (each.paymentID == key) each = *sale;
    } else {
        std::erase_if(sales_, [&key](const SquareSale& each) { return each.paymentID == key; });
    }
}

void SquareSalesModel::applyFresh(Tab list, std::int64_t timeline, bool page)
{
    for (auto entry = fresh_.begin(); entry != fresh_.end();) {
        const Fresh& row = entry->second;
        if (row.list != list) {
            ++entry;
            continue;
        }
        // An entry noted at timeline 4 is laid over a list of timeline 4 and outdated by one of
        // timeline 5. A page holds just part of the list, so it passes over the entry and leaves
        // the dropping to a full read.
        if (row.after < timeline) {
            entry = page ? std::next(entry) : fresh_.erase(entry);
            continue;
        }
        showNow(list, row.key, row.sale, row.item);
        ++entry;
    }
}

void SquareSalesModel::reconciled(Tab list, std::int64_t timeline, const std::vector<SquareSale>& sales,
                                  const std::vector<SquareReviewItem>& items, bool page)
{
    bool removed = false;
    std::vector<std::string> settledAcross;
    const auto saleOf = [&sales](const std::string& id) -> const SquareSale* {
        const auto found = std::find_if(sales.begin(), sales.end(), [&id](const SquareSale& s) { return s.paymentID == id; });
        return found == sales.end() ? nullptr : &*found;
    };
    const auto itemOf = [&items](const std::string& id) -> const SquareReviewItem* {
        const auto found = std::find_if(items.begin(), items.end(), [&id](const SquareReviewItem& i) { return i.id == id; });
        return found == items.end() ? nullptr : &*found;
    };
    for (auto entry = held_.begin(); entry != held_.end();) {
        const std::string& key = entry->first;
        Hold& hold = entry->second;
        // Holds still asked by key are left to resolveOperation, and a list no newer than the hold
        // may not show the write yet, so it proves nothing.
        if (hold.path.kind == Path::Kind::operation || hold.path.legacy.after >= timeline) {
            ++entry;
            continue;
        }
        const bool undo = hold.action == SquareReviewAction::undoClaim;
        if (hold.list != list && !(list == Tab::sales && undo)) {
            ++entry;
            continue;
        }
        Legacy legacy = hold.path.legacy;
        bool done = false;
        // An undo is done when both halves have been seen, in either order and in separate reads.
        // Say the review list shows the item resolved: itemDone is kept in the hold, and a later
        // sales list with the sale unclaimed, without claim or review, completes it.
        if (undo) {
            if (list == Tab::review) {
                if (const SquareReviewItem* item = itemOf(key); item && item->resolvedAt) legacy.itemDone = true;
            } else if (hold.subject) {
                const SquareSale* sale = saleOf(*hold.subject);
                if (sale && sale->state == "unclaimed" && !sale->claim && !sale->review) {
                    if (legacy.itemDone)
                        done = true;
                    else
                        legacy.saleDone = true;
                }
            }
            done = done || (legacy.itemDone && legacy.saleDone);
        } else if (hold.list == Tab::sales) {
            const SquareSale* sale = saleOf(key);
            // A sale missing from the list settles nothing, and neither does one still claiming;
            // one that is claimed or carries a review does.
            done = sale && sale->state != "claiming" && (sale->state == "claimed" || sale->review);
        } else if (const SquareReviewItem* item = itemOf(key)) {
            if (item->resolvedAt) {
                done = true;
            } else if (const auto* payment = item->subject.as<SquareReviewSubject::Payment>()) {
                const bool claims = hold.action == SquareReviewAction::claim ||
                                    hold.action == SquareReviewAction::finishClaim;
                done = (claims && payment->state == "claimed") ||
                       (hold.action == SquareReviewAction::settleClaim && payment->state == "manual");
            }
        }
        if (done) {
            if (hold.list != list) settledAcross.push_back(key);
            entry = held_.erase(entry);
            removed = true;
            continue;
        }
        if (hold.list == list && !page) legacy.shownAsWas = true;
        hold.path.legacy = legacy;
        ++entry;
    }
    // A null item takes the row off the review list now, and the fresh entry keeps it off lists of
    // the same or an older timeline.
    for (const std::string& key : settledAcross) {
        showNow(Tab::review, key, std::nullopt, std::nullopt);
        recordFresh(Tab::review, key, std::nullopt, std::nullopt);
    }
    if (removed) saveHolds(std::nullopt);
}

// For the current organization the result points at the caller's copy of the members, so edits
// reach the model only through putBack; for a parked one it points into parked_. Null means
// neither has it.
SquareHolds* SquareSalesModel::holdsOf(const std::string& organization, SquareHolds& current)
{
    if (heldOrganization_ == organization) {
        current = SquareHolds{held_, operationsKnown_, legacyKnown_};
        return &current;
    }
    const auto found = parked_.find(organization);
    return found == parked_.end() ? nullptr : &found->second;
}

void SquareSalesModel::putBack(const std::string& organization, const SquareHolds& holds)
{
    if (heldOrganization_ == organization) {
        held_ = holds.held;
        operationsKnown_ = holds.operations;
        legacyKnown_ = holds.legacy;
    } else {
        parked_[organization] = holds;
    }
}

bool SquareSalesModel::saveHolds(const std::optional<std::string>& organization)
{
    if (!store_) return true;
    const std::optional<std::string> chosen = organization ? organization : heldOrganization_;
    if (!chosen) return true;
    // Holds that could not be read from disk may include writes unknown here. They are merged
    // first, and while that fails nothing is saved, since saving could overwrite them.
    if (!recoverHolds(*chosen)) return false;
    SquareHolds current;
    const SquareHolds* holds = holdsOf(*chosen, current);
    if (!holds) return false;
    SquareHoldStore::Organization part;
    part.operations = holds->operations;
    if (holds->legacy) part.legacy = true;
    for (const auto& [key, hold] : holds->held) part.holds.push_back(SquareHoldRules::entry(key, hold));
    try {
        store_->save(part, *chosen);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

SquareHolds SquareSalesModel::restore(const std::string& organization)
{
    SquareHolds holds;
    if (!store_) return holds;
    const auto part = store_->read(organization);
    if (!part) {
        // A failed read is not the same as having no holds: the mark makes recoverHolds try again
        // before the next save.
        unread_.insert(organization);
        return holds;
    }
    unread_.erase(organization);
    for (const SquareHoldStore::Entry& entry : part->holds)
        holds.held[entry.key] = SquareHoldRules::hold(entry, timeline_);
    holds.operations = part->operations;
    holds.legacy = part->legacy.value_or(false);
    return holds;
}

bool SquareSalesModel::recoverHolds(const std::string& organization)
{
    if (!store_ || !unread_.contains(organization)) return true;
    const auto part = store_->read(organization);
    if (!part) return false;
    unread_.erase(organization);
    SquareHolds current;
    SquareHolds holds;
    if (SquareHolds* found = holdsOf(organization, current)) holds = *found;
    // Memory wins over disk: with A held here and both A and B on disk, A stays as it is and B is
    // added. The two flags end up true if either side has them.
    for (const SquareHoldStore::Entry& entry : part->holds)
        if (!holds.held.contains(entry.key)) holds.held[entry.key] = SquareHoldRules::hold(entry, timeline_);
    holds.operations = holds.operations || part->operations;
    holds.legacy = holds.legacy || part->legacy.value_or(false);
    putBack(organization, holds);
    return true;
}

}  // namespace tarnel
