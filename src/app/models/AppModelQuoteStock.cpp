/*
 * Keeps the stock figures behind the quote's lines current by reading one item at a time, and
 * turns them into the statuses and header the composer shows. Screen and line changes reach
 * refreshQuoteStock, which starts a pass through startQuoteStock unless one is running.
 * runQuoteStock then walks its list: pause, take the item's turn, read on the thread pool, and
 * merge the answer or let the plan decide what the failure means. The running pass is held in
 * quoteStockTask_ and quoteStockPass_, set before the coroutine is called. Anything may change
 * while the coroutine is suspended, so it rechecks the model, the generation, the screen and
 * whether the item is still wanted after waiting.
 */
#include "app/models/AppModel.h"

#include "app/models/Blocking.h"
#include "app/models/KeyWait.h"
#include "core/catalog/DetailMerge.h"
#include "core/planwright/TransportError.h"
#include "core/quote/QuoteLineStock.h"
#include "core/quotestock/QuoteStockStatusMap.h"
#include "core/zoho/ZohoClient.h"
#include "core/zoho/ZohoRequestErrors.h"

#include <QPointer>

#include <algorithm>
#include <limits>

namespace tarnel {

namespace {

// One quote read raced against its turn's supersession: whichever comes first resumes the pass; a
// read that lost the race still finishes, and `afterRead` then ends its turn.
struct QuoteReadRace {
    // Shared, so that the watcher and the turn's callback can still wake it after the pass has
    // moved on.
    std::shared_ptr<KeyWait> wait = std::make_shared<KeyWait>();
    std::optional<blocking::Outcome<InventoryItem>> result;
    // Empty unless the pass gave up on the read; watchQuoteRead then calls it once, when the read
    // ends.
    std::function<void()> afterRead;
};

// Owns the call and a share of the race, so it runs to the end even when nobody waits any longer.
// The result is stored before the wake because the resumed pass looks at it to learn which side
// won.
QCoro::Task<> watchQuoteRead(blocking::ThreadPoolCall<InventoryItem> call, std::shared_ptr<QuoteReadRace> race)
{
    auto got = co_await call;
    race->result = std::move(got);
    if (race->afterRead) std::exchange(race->afterRead, {})();
    KeyWait::wake(race->wait);
}

// Sorts a failure into the kinds the plan decides on. Cancellation is tested first; an exception
// that matches neither pause nor limit counts as other.
QuoteStockPassPlan::ReadFailure::Kind failureKind(const std::exception_ptr& failure)
{
    using Kind = QuoteStockPassPlan::ReadFailure::Kind;
    if (TransportError::isCancellation(failure)) return Kind::cancelled;
    try {
        std::rethrow_exception(failure);
    } catch (const ZohoRequestsPaused&) {
        return Kind::requestsPaused;
    } catch (const ZohoRequestsLimited&) {
        return Kind::requestsLimited;
    } catch (...) {
        return Kind::other;
    }
}

std::vector<std::string> lineIDs(const std::vector<QuoteDraftLine>& lines)
{
    std::vector<std::string> ids;
    ids.reserve(lines.size());
    for (const QuoteDraftLine& line : lines) ids.push_back(line.id());
    return ids;
}

// Demo figures never turn stale.
double staleLimit(bool demo)
{
    // No finite age exceeds infinity, so the same staleness comparison serves demo and real
    // figures.
    return demo ? std::numeric_limits<double>::infinity() : QuoteLineStockStatus::staleAfter;
}

bool holdsKey(const std::vector<InventoryItem>& items, const std::string& key)
{
    return std::ranges::any_of(items, [&key](const InventoryItem& item) { return item.id == key; });
}

}  // namespace

// MARK: asking for a pass

void AppModel::refreshQuoteStock(bool force)
{
    // A running pass is left alone, even by a forced request, unless the item it is reading has
    // gone from the quote. Between entries `reading` is empty, and nothing is restarted.
    if (quoteStockTask_) {
        const auto& reading = quoteStockPass_->reading;
        if (reading && !holdsKey(stockCatalog().items(quote_->lines(), details_), *reading)) restartQuoteStock(force);
        return;
    }
    startQuoteStock(QuoteStockPassPlan(force, readRecords_.reads()));
    updateRefreshingQuoteStock();
}

void AppModel::quoteLinesAppeared()
{
    quoteLinesOnScreen_ = true;
    // The baseline that quoteLinesChanged compares with; without it the first edit would look like
    // a change of lines.
    quoteLineIDs_ = lineIDs(quote_->lines());
    refreshQuoteStock(false);
}

void AppModel::quoteStockLeftScreen()
{
    quoteLinesOnScreen_ = false;
    cancelQuoteStockRefresh();
}

void AppModel::quoteLinesChanged()
{
    if (!quoteLinesOnScreen_) return;
    auto ids = lineIDs(quote_->lines());
    // A quantity or rate changes no item and no order: the stock needs no read for it.
    if (ids == quoteLineIDs_) return;
    quoteLineIDs_ = std::move(ids);
    refreshQuoteStock(false);
}

QuoteStockPassState AppModel::quoteStockPassState() const
{
    return QuoteStockPassState{stockCatalog(),           quote_->lines(), details_,
                               preferences_.basis,       clock_.now(),    readRecords_.quoteStockFailedAt(),
                               readRecords_.answeredBy()};
}

bool AppModel::quoteStockWanted(const QuoteStockRun& pass, const std::string& key) const
{
    return pass.plan.wanted(key, quoteStockPassState());
}

void AppModel::startQuoteStock(const QuoteStockPassPlan& plan)
{
    // One pass at a time, and only with a visible panel, a presented quote, a catalog, a client
    // and an organization; during a sync or in the demo none starts.
    if (!panelVisible_ || !quote_->isPresented() || isDemo_ || isSyncing_ || !hasCatalog() || quoteStockTask_ ||
        !client_ || !preferences_.organization)
        return;
    std::vector<InventoryItem> list = plan.candidates(quoteStockPassState());
    if (!plan.starts(list)) return;
    if (plan.force()) readRecords_.clearQuoteRefusals();
    quoteStockPass_ = std::make_shared<QuoteStockRun>(plan);
    // Set before the call below: a QCoro task runs at once up to its first suspension, and its
    // stop token comes from here.
    quoteStockTask_.emplace();
    setRefreshingQuoteStock(true);
    (void)runQuoteStock(std::move(list), quoteStockPass_, generation_, client_, preferences_.organization->id,
                        quoteStockTask_->get_token());
}

void AppModel::restartQuoteStock(bool force)
{
    // A reference of its own, as the old plan is still needed after the cancel.
    const std::shared_ptr<QuoteStockRun> old = quoteStockPass_;
    // Withdrawing comes before the cancel, so that the new plan learns whether the old request had
    // already gone out. Without a handoff no request was under way, and `sent` is false.
    const bool sent = old->handoff && !old->handoff->withdraw();
    cancelQuoteStockRefresh();
    // startQuoteStock returns at once while quoteStockTask_ is set, so this has to follow the
    // cancel.
    startQuoteStock(old->plan.restarted(force, sent));
}

// MARK: the pass

QCoro::Task<> AppModel::runQuoteStock(std::vector<InventoryItem> list, std::shared_ptr<QuoteStockRun> pass,
                                      Generation generation, std::shared_ptr<ZohoClient> client,
                                      std::string organizationID, std::stop_token stop)
{
    using Then = QuoteStockPassPlan::FailureOutcome::Then;
    // The model can be destroyed during any wait. Each co_await is followed by a check of this
    // pointer before a member, or a lambda that uses `this`, is touched.
    const QPointer<AppModel> self(this);
    const bool force = pass->plan.force();
    std::set<std::string> setAside;
    // False once the pass was stopped or the model moved to another generation; such a pass must
    // not clear state that may belong to its successor.
    const auto current = [&] { return generation_ == generation && !stop.stop_requested(); };
    const auto onScreen = [&] { return panelVisible_ && quote_->isPresented(); };
    Then then = Then::nextEntry;

    // By index, with the size read anew each round, because a forced pass appends to the list as
    // it goes.
    for (std::size_t at = 0; at < list.size() && then == Then::nextEntry; ++at) {
        if (pass->plan.budgetSpent()) {
            then = Then::finish;
            break;
        }
        if (!onScreen()) {
            then = Then::stop;
            break;
        }
        // A copy: the push_back below may reallocate the list and would leave a reference
        // dangling.
        const InventoryItem item = list[at];
        const std::string key = item.id;
        // The list was drawn up when the pass started; an earlier wait may have made this entry
        // unnecessary.
        if (!quoteStockWanted(*pass, key)) continue;

        pass->reading = key;
        pass->started = 0;
        ItemReadGate::TurnPtr turn;
        bool turnHandedOff = false;
        std::exception_ptr failure;
        // Closes an entry on every path that leaves it while the model lives. The plan is told
        // whether the request was sent before the handoff is dropped, and a turn handed to the
        // unfinished read is not ended here.
        const auto endEntry = [&] {
            pass->plan.entryEnded(pass->handoff && pass->handoff->isSent());
            pass->reading.reset();
            pass->handoff.reset();
            if (turn && !turnHandedOff) itemReads_.end(key, turn);
        };

        auto pause = outcomeOf(pauseUnlessStopped(clock_, settings_.timing.quoteStockPause, stop));
        auto paused = co_await pause;
        if (!self) co_return;
        // A failed or stopped pause skips the steps that need a turn and falls through to the
        // failure handling at the end of the loop.
        failure = blocking::failure(paused);

        if (!failure && !setAside.contains(key) && itemReads_.held(key)) {
            // Another read has the item: a routine pass leaves it, a forced one comes back to it.
            if (force) {
                // With A held by another read, the list A, B becomes A, B, A: B is read first, and
                // on its second visit A is already set aside, so the pass waits for its turn
                // instead of postponing it again.
                setAside.insert(key);
                list.push_back(item);
            }
            endEntry();
            continue;
        }
        if (!failure) {
            const auto within = pass->plan.turnWithin(setAside.contains(key), clock_.now());
            // Evaluated while the gate waits, hence the guarded pointer and the shared pass.
            const auto stillWanted = [self, pass, key] { return self && self->quoteStockWanted(*pass, key); };
            auto asking = outcomeOf(itemReads_.start(key, within, stillWanted, stop));
            auto asked = co_await asking;
            if (!self) co_return;
            failure = blocking::failure(asked);
            if (!failure) turn = blocking::value(asked);
        }
        // No turn and no failure means one of three things: the pass is no longer current, the
        // item is no longer wanted, or the wait ran out.
        if (!failure && !turn) {
            if (!current()) {
                endEntry();
                co_return;
            }
            if (quoteStockWanted(*pass, key)) {
                // The hold ran out while another read kept the item.
                readRecords_.refuseQuoteRead(key);
                // Items set aside later in the list are refused too, instead of each waiting in
                // turn. In A, B, A, B, when the wait for the second A runs out, B is refused with
                // it and the pass finishes.
                for (std::size_t later = at + 1; later < list.size(); ++later) {
                    const std::string& other = list[later].id;
                    if (setAside.contains(other) && quoteStockWanted(*pass, other)) readRecords_.refuseQuoteRead(other);
                }
                bumpQuoteStockRevision();
                then = Then::finish;
            }
            endEntry();
            continue;
        }
        if (!failure && !onScreen()) {
            endEntry();
            then = Then::stop;
            break;
        }
        if (!failure && !quoteStockWanted(*pass, key)) {
            endEntry();
            continue;
        }

        std::optional<InventoryItem> answer;
        bool superseded = false;
        if (!failure) {
            // Taken just before the read starts, and handed to acceptDetail or quoteReadFailed
            // with the outcome.
            pass->started = readRecords_.nextRead();
            pass->handoff = turn->handoff();
            // Everything is captured by value, since the read may outlive this entry, the pass and
            // the model.
            auto reading =
                startOnThreadPool([client, item, organizationID, background = !force, handoff = turn->handoff(), stop] {
                    return client->detail(item, organizationID, false, background, true, {}, handoff, stop);
                });
            const auto race = std::make_shared<QuoteReadRace>();
            (void)watchQuoteRead(std::move(reading), race);
            turn->onSuperseded = [wait = race->wait] { KeyWait::wake(wait); };
            // A turn superseded before the callback was set would never call it, so the wait is
            // woken by hand.
            if (turn->superseded()) KeyWait::wake(race->wait);
            // No deadline: it ends with the read, a supersession or a stop.
            co_await race->wait->until(clock_, std::nullopt, stop);
            if (!self) co_return;
            turn->onSuperseded = nullptr;
            // Looked at first, so a finished read counts as finished even if its turn was
            // superseded as well.
            if (race->result) {
                failure = blocking::failure(*race->result);
                if (!failure) answer = std::move(blocking::value(*race->result));
            } else if (turn->superseded()) {
                // The read that went past answers for the item; this one's turn ends when it finishes.
                superseded = true;
                // Keeps endEntry from ending the turn while the read still runs; afterRead ends it
                // when the read finishes, if the model still exists.
                turnHandedOff = true;
                race->afterRead = [self, key, turn] {
                    if (self) self->itemReads_.end(key, turn);
                };
            } else {
                // Neither a result nor a supersession: the wait was stopped, which is handled as a
                // cancelled read.
                failure = std::make_exception_ptr(TransportError(TransportError::Code::cancelled));
            }
        }

        if (superseded) {
            endEntry();
            continue;
        }
        // An answer that arrives after a stop is not merged; it takes the failure path as a
        // cancellation.
        if (answer && stop.stop_requested())
            failure = std::make_exception_ptr(TransportError(TransportError::Code::cancelled));
        if (answer && !failure) {
            if (generation_ != generation) {
                endEntry();
                co_return;
            }
            if (!turn->superseded() && !onScreen()) {
                endEntry();
                then = Then::stop;
                break;
            }
            // An answer is dropped when a newer read superseded its turn or its line left the
            // quote meanwhile.
            if (!turn->superseded() && holdsKey(stockCatalog().items(quote_->lines(), details_), key))
                mergeQuoteRead(item, std::move(*answer), pass->started);
            endEntry();
            continue;
        }

        QuoteStockPassPlan::ReadFailure read;
        read.kind = failureKind(failure);
        read.passEnded = !current();
        read.turnSuperseded = turn && turn->superseded();
        // The handoff exists but the request never went out, which the plan can tell apart from a
        // read that was sent and failed.
        read.withdrawn = pass->handoff && !pass->handoff->isSent();
        const auto outcome = pass->plan.afterFailure(read);
        // Leaves quoteStockTask_ as it is, unlike the normal end below.
        if (outcome.then == Then::endUntouched) {
            endEntry();
            co_return;
        }
        if (outcome.recordFailure) readRecords_.quoteReadFailed(key, pass->started);
        if (outcome.refuseItem) readRecords_.refuseQuoteRead(key);
        if (outcome.refuseRest) {
            for (std::size_t later = at + 1; later < list.size(); ++later) {
                const std::string& other = list[later].id;
                if (other != key && quoteStockWanted(*pass, other)) readRecords_.refuseQuoteRead(other);
            }
        }
        if (outcome.recordFailure || outcome.refuseItem || outcome.refuseRest) bumpQuoteStockRevision();
        endEntry();
        then = outcome.then;
    }

    // Only the current pass may clear quoteStockTask_; a late one would otherwise wipe out the
    // pass that replaced it.
    if (!self || !current()) co_return;
    if (then == Then::stop) {
        cancelQuoteStockRefresh();
        co_return;
    }
    quoteStockTask_.reset();
    updateRefreshingQuoteStock();
}

// Folds one answer into the known details. If the answer lacks a figure known before, the older
// one is kept and the read is also recorded as failed, so the item does not pass for freshly read.
void AppModel::mergeQuoteRead(const InventoryItem& item, InventoryItem answer, std::int64_t started)
{
    const std::string& key = item.id;
    const StockBasis basis = preferences_.basis;
    const auto detail = details_.find(key);
    const InventoryItem* listed = catalogItem(key);
    // The best earlier knowledge: the stored detail, else the catalog's entry, else the item the
    // pass set out with. It is a copy because the stored detail is overwritten below.
    const InventoryItem previous = detail != details_.end() ? detail->second : listed ? *listed : item;
    const bool lost = DetailMerge::lostFigure(answer, previous, basis);
    InventoryItem kept = quoteReadKept(answer, previous, basis);
    // Taken from the raw answer: `kept` may carry older figures that this read did not supply.
    const std::set<StockBasis> answered = DetailMerge::answeredBases(answer);
    // A rejected answer changes nothing: no record, no detail, no revision.
    if (!acceptDetail(kept, started, !lost, answered)) return;
    if (lost) {
        readRecords_.noteAnswered(key, answered);
        readRecords_.quoteReadFailed(key, started);
    } else {
        readRecords_.readAnswered(key);
        readRecords_.noteAnsweredAt(key, answered, clock_.now());
    }
    const bool listChanged = DetailMerge::listFieldsChanged(previous, kept);
    details_.insert_or_assign(key, kept);
    // The selection holds its own copy of the item, so it is updated too; `kept` may be moved from
    // here because the map already has its copy.
    if (selectedID_ == key) setSelection(selectedID_, std::move(kept));
    if (listChanged) setCatalogRevision(catalogRevision_ + 1);
    bumpQuoteStockRevision();
}

// Combines in order: catalog fields from the previous item, its components if the answer has none,
// then its stock for the given basis where keepingStock retains it.
InventoryItem AppModel::quoteReadKept(const InventoryItem& answer, const InventoryItem& previous, StockBasis basis)
{
    InventoryItem kept = answer.keepingCatalogFields(previous);
    if (!kept.components) kept.components = previous.components;
    return kept.keepingStock(&previous, basis);
}

// MARK: what the composer shows

QuoteLineStock AppModel::quoteStock(const QuoteDraftLine& line, const std::vector<QuoteDraftLine>& lines) const
{
    return quoteLineStock(stockCatalog(), line, lines, details_, preferences_.basis, quote_->selectedLocationID());
}

QuoteLineStockStatus AppModel::quoteStockStatus(const QuoteDraftLine& line, Date now) const
{
    const auto& lines = quote_->lines();
    return QuoteLineStockStatus(quoteStock(line, lines), stockCatalog().asOf(line, lines, details_, preferences_.basis),
                                QuoteLineStockStatus::mayHaveItem(line), catalogRead(), isSyncing_, now,
                                staleLimit(isDemo_));
}

std::vector<QuoteLineStockStatus> AppModel::quoteStockStatuses(Date now) const
{
    const std::string location = quote_->selectedLocationID();
    return quoteStockStatusMap(QuoteStockStatusInputs{stockCatalog(), quote_->lines(), details_, preferences_.basis,
                                                      location, catalogRead(), isSyncing_, now, staleLimit(isDemo_)});
}

std::optional<QuoteStockHeader> AppModel::quoteStockHeader(Date now) const
{
    auto header = QuoteStockHeader::make(quoteStockStatuses(now), catalogRead(), isSyncing_, isRefreshingQuoteStock_,
                                         quoteStockRefreshFailed(), now);
    // Demo figures are never read again: nothing to refresh.
    if (header && isDemo_) header->refreshTitle.reset();
    return header;
}

bool AppModel::quoteStockRefreshFailed() const
{
    return QuoteStockPassPlan::refreshFailed(stockCatalog(), quote_->lines(), details_,
                                             readRecords_.quoteStockFailedAt(), readRecords_.quoteStockRefused());
}

void AppModel::refreshQuoteStockNow()
{
    // Without a catalog there are no items to read stock for, so the button starts a sync instead
    // of a pass.
    if (!catalogRead()) {
        sync();
        return;
    }
    refreshQuoteStock(true);
}

}  // namespace tarnel
