// Applying a proposal's line changes one edit at a time, each after a wait for an editable quote.
#include "app/models/quote/QuoteModel.h"
#include "app/models/draft/DraftApply.h"

#include <algorithm>
#include <optional>
#include <map>
#include <set>

namespace tarnel {
namespace {

enum class Kind { added, updated, removed };

// Gives a reference so the final check can lower the same counter that an edit raised.
int& counter(DraftLinesApplied& result, Kind kind)
{
    switch (kind) {
    case Kind::added:
        return result.added;
    case Kind::updated:
        return result.updated;
    case Kind::removed:
        return result.removed;
    }
    return result.added;
}

}  // namespace

// True only for an open gate. Otherwise `stopped` is set, and `unwanted` too if that was the
// reason; neither flag is ever cleared here, so a caller can pass the same two to each wait and
// read them at the end.
QCoro::Task<bool> DraftApply::passLineGate(const Valid& valid, bool& stopped, bool& unwanted) const
{
    auto waiting = gate(valid);
    const Gate passed = co_await waiting;
    if (passed == Gate::open) co_return true;
    stopped = true;
    unwanted = unwanted || passed == Gate::unwanted;
    co_return false;
}

// Clears the start-over lines, makes the included changes, then checks the quote against what was
// asked and sorts the changes into done and left. Arguments are taken by value because the
// coroutine needs them after its waits, when the caller's own may be gone.
QCoro::Task<DraftLinesApplied> DraftApply::applyLines(Proposal proposal, Catalog catalog,
                                                      std::shared_ptr<AppliedDraft> undo, Valid valid) const
{
    DraftLinesApplied result;
    // Turns null if the model is destroyed during a wait. The generation is kept to tell at the
    // end whether this is still the same quote.
    const QPointer<QuoteModel> quote = quote_;
    const Generation quoteGeneration = quote ? quote->generation() : Generation();
    // The views read the quote once for the whole stage, however many lines come and go.
    std::optional<QuoteModel::ChangeHold> hold;
    if (quote) hold.emplace(*quote);

    std::vector<std::size_t> chosen;
    std::set<std::string> named;
    for (std::size_t position = 0; position < proposal.changes.size(); ++position) {
        const LineChange& change = proposal.changes[position];
        if (change.included) chosen.push_back(position);
        // Changes that aren't included count as naming their line too, so starting over spares it.
        // With lines A, B and C, an included change for A and an excluded one for B, only C is
        // cleared and the total is 2.
        if (change.lineID) named.insert(*change.lineID);
    }
    std::vector<std::string> startOverList;
    if (proposal.startOver && quote)
        for (const QuoteDraftLine& line : quote->lines())
            if (named.count(line.id()) == 0) startOverList.push_back(line.id());
    result.total = static_cast<int>(startOverList.size() + chosen.size());

    // An empty Kind marks a change that needed no edit and so raised no counter.
    std::map<std::size_t, std::optional<Kind>> applied;  // position → the counter it raised
    std::map<std::size_t, int> alsoTaken;                // position of a removal → the SKU's further lines it took
    std::set<std::size_t> dropped;
    std::vector<std::string> removedStartOver;
    // The edits made, whatever the final check finds: what a reset leaves on the quote.
    std::map<Kind, int> made;
    bool unwanted = false;

    // Has to run before the edit, as it reads the line's present quantity, rate and place. For an
    // ID not on the quote `existed` stays false, which makes the undo remove the line instead of
    // restoring it.
    const auto record = [&](const std::string& lineID, std::optional<InventoryItem> item) {
        DraftUndoLine entry{lineID, std::move(item), Decimal(), std::nullopt, false, false, std::nullopt, -1};
        const auto& lines = quote->lines();
        for (std::size_t index = 0; index < lines.size(); ++index) {
            if (lines[index].id() != lineID) continue;
            entry.before = lines[index].quantity;
            entry.rate = lines[index].rate;
            entry.existed = true;
            entry.line = lines[index];
            entry.index = static_cast<std::ptrdiff_t>(index);
            break;
        }
        entry.kept = quote->keepsRate(lineID);
        if (undo) undo->lines.push_back(std::move(entry));
    };
    const auto catalogNow = [&catalog] { return catalog ? catalog() : nullptr; };

    for (const std::string& id : startOverList) {
        std::optional<InventoryItem> item;
        if (const SharedInventoryItems items = catalogNow()) {
            const auto found =
                std::find_if(items->begin(), items->end(), [&id](const InventoryItem& each) { return each.id == id; });
            if (found != items->end()) item = *found;
        }
        auto waiting = passLineGate(valid, result.stopped, unwanted);
        // Leaving this loop also means `stopped` is set, so the loop over the chosen changes ends
        // at once.
        if (!co_await waiting) break;
        record(id, std::move(item));
        quote->removeLine(id);
        ++result.removed;
        ++made[Kind::removed];
        removedStartOver.push_back(id);
    }

    for (const std::size_t position : chosen) {
        if (result.stopped) break;
        if (!quote) {
            result.stopped = true;
            break;
        }
        const LineChange& change = proposal.changes[position];
        // This pointer is good only until the next wait or edit; the update branch therefore
        // copies the ID and looks the line up again.
        const QuoteDraftLine* line = change.lineID ? firstLine(*quote, *change.lineID) : nullptr;
        if (line && change.after.isZero()) {
            auto waiting = passLineGate(valid, result.stopped, unwanted);
            if (!co_await waiting) break;
            // A SKU on several lines goes from every one of them, as the draft showed it.
            std::vector<std::string> ids{*change.lineID};
            ids.insert(ids.end(), change.otherLineIDs.begin(), change.otherLineIDs.end());
            // All in one edit: taken one at a time, a long quote would be copied once per line.
            const std::vector<QuoteModel::RemovedLine> removed = quote->removeLinesOf(ids);
            const int taken = static_cast<int>(removed.size());
            // Recorded after the edit, unlike elsewhere, because the removal itself hands back
            // each line with its place and rate.
            if (undo)
                for (const QuoteModel::RemovedLine& gone : removed)
                    undo->lines.push_back(DraftUndoLine{gone.line.id(), change.item, gone.line.quantity, gone.line.rate,
                                                        true, gone.keptRate, gone.line, gone.index});
            // A change counts once however many lines it took. A SKU on three lines adds 1 to
            // `removed`, 2 to `removedWith` and 3 to `made`.
            ++result.removed;
            const int others = std::max(taken - 1, 0);
            result.removedWith += others;
            alsoTaken[position] = others;
            made[Kind::removed] += taken;
            applied[position] = Kind::removed;
        } else if (line && (change.after != line->quantity || change.price)) {
            const std::string lineID = *change.lineID;
            auto waiting = passLineGate(valid, result.stopped, unwanted);
            if (!co_await waiting) break;
            const QuoteDraftLine* current = firstLine(*quote, lineID);
            // The line may have changed during the wait. If it no longer matches what was
            // reviewed, the change is reported as gone and dropped, so it ends up in neither done
            // nor left.
            if (!current || !lineListedAsReviewed(change, *current)) {
                result.gone.push_back(change.sku);
                dropped.insert(position);
                continue;
            }
            record(lineID, change.item);
            bool touched = false;
            if (quote->lineQuantity(lineID) != std::optional<Decimal>(change.after)) {
                quote->setQuantity(change.after, lineID);
                touched = true;
                ++made[Kind::updated];
            }
            if (change.price) {
                // A stop here leaves the new quantity on the quote. It is counted in `made`, but
                // the change isn't in `applied` and so stays in left.
                auto priceGate = passLineGate(valid, result.stopped, unwanted);
                if (!co_await priceGate) break;
                quote->setRate(change.price, lineID);
                if (!touched) ++made[Kind::updated];
            }
            ++result.updated;
            applied[position] = Kind::updated;
        } else if (line) {
            applied[position] = std::nullopt;
        } else if (change.item && change.after > Decimal()) {
            auto waiting = passLineGate(valid, result.stopped, unwanted);
            if (!co_await waiting) break;
            const SharedInventoryItems items = catalogNow();
            // Looked up in the catalog as it is after the wait, so an item that has gone or no
            // longer matches the review isn't added.
            const auto reviewed = items ? itemAsReviewed(change, *items) : std::nullopt;
            if (!reviewed) {
                result.gone.push_back(change.item->sku);
                dropped.insert(position);
                continue;
            }
            record(reviewed->id, reviewed);
            bool touched = false;
            // The item may be on the quote already, in which case only its quantity and price are
            // set.
            if (!quote->lineQuantity(reviewed->id)) {
                quote->add(*reviewed);
                touched = true;
                ++made[Kind::added];
            }
            auto quantityGate = passLineGate(valid, result.stopped, unwanted);
            if (!co_await quantityGate) break;
            if (quote->lineQuantity(reviewed->id) != std::optional<Decimal>(change.after)) {
                quote->setQuantity(change.after, reviewed->id);
                // Counts the line in `made` only if adding it hasn't done so already.
                if (!std::exchange(touched, true)) ++made[Kind::added];
            }
            if (change.price) {
                auto priceGate = passLineGate(valid, result.stopped, unwanted);
                if (!co_await priceGate) break;
                quote->setRate(change.price, reviewed->id);
                if (!touched) ++made[Kind::added];
            }
            ++result.added;
            applied[position] = Kind::added;
        }
    }

    if (!result.stopped) {
        // One more wait before checking. Its answer isn't used directly, but a closed gate sets
        // `stopped`, which changes how mismatches are reported below.
        auto waiting = passLineGate(valid, result.stopped, unwanted);
        co_await waiting;
    }
    const auto quantityOf = [&quote](const std::string& id) {
        return quote ? quote->lineQuantity(id) : std::optional<Decimal>();
    };
    for (auto entry = applied.begin(); entry != applied.end();) {
        const LineChange& change = proposal.changes[entry->first];
        const std::optional<std::string> id = change.lineID ? change.lineID
                                              : change.item ? std::optional(change.item->id)
                                                            : std::nullopt;
        if (!id) {
            ++entry;
            continue;
        }
        const auto now = quantityOf(*id);
        // A removal is confirmed by the line's absence, other changes by the exact quantity; the
        // price isn't compared.
        const bool confirmed = change.after.isZero() ? !now : now == std::optional<Decimal>(change.after);
        if (confirmed) {
            ++entry;
            continue;
        }
        if (result.stopped)
            result.unconfirmed.push_back(change);
        else
            ++result.missed;
        // Takes back what the edit had counted. Once erased from `applied`, the change falls into
        // left below.
        if (entry->second) --counter(result, *entry->second);
        if (const auto others = alsoTaken.find(entry->first); others != alsoTaken.end()) result.removedWith -= others->second;
        entry = applied.erase(entry);
    }
    std::size_t startOverMade = removedStartOver.size();
    if (!result.stopped) {
        for (const std::string& id : removedStartOver) {
            if (!quantityOf(id)) continue;
            ++result.missed;
            --result.removed;
            --startOverMade;
        }
    }

    result.left = proposal;
    // Still set if even one listed line wasn't cleared: 3 of 4 keeps it true, while 4 of 4 or an
    // empty list ends it.
    result.left.startOver = proposal.startOver && startOverMade < startOverList.size();
    result.left.changes.clear();
    for (std::size_t position = 0; position < proposal.changes.size(); ++position) {
        if (applied.count(position) != 0)
            result.done.push_back(proposal.changes[position]);
        else if (dropped.count(position) == 0)
            result.left.changes.push_back(proposal.changes[position]);
    }

    const auto madeSummary = DraftLinesApplied::summary(made[Kind::added], made[Kind::updated], made[Kind::removed]);
    // The notice is for edits left behind by a reset, so it needs an unwanted gate, at least one
    // edit made and the same quote generation as at the start.
    if (unwanted && !madeSummary.empty() && quote && quote->generation() == quoteGeneration)
        quote->leaveNotice(DraftLinesApplied::resetNotice(madeSummary));
    co_return result;
}

}  // namespace tarnel
