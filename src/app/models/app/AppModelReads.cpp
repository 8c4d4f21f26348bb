/*
 * Reads the details of the selected item and of the counterpart that `unassembled` finds for it,
 * and merges the answers into `details_`, the read records and the item directory. A read first
 * waits for a turn on its item key, then runs the blocking client call on the thread pool and
 * applies the answer when the coroutine resumes. The client also gets a hook, through which the
 * reads of components ask for turns from the pool thread. Read numbers and `generation_` decide
 * whether a late answer may still be stored. A turn has to be ended through `endItemsTurn`, after
 * its answer has been recorded.
 */
#include "app/models/app/AppModel.h"

#include "app/models/Blocking.h"
#include "app/models/Failures.h"
#include "app/models/KeyWait.h"
#include "app/models/ModelThread.h"
#include "app/models/StaleGuard.h"
#include "core/catalog/DetailMerge.h"
#include "core/common/TarnelError.h"
#include "core/planwright/TransportError.h"
#include "core/zoho/ZohoClient.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>

#include <algorithm>

namespace tarnel {

// MARK: starting and stopping the detail read

void AppModel::refreshDetail(const InventoryItem& item, bool force)
{
    if (isDemo_ || !client_ || !preferences_.organization) return;
    if (!force && !readWanted(item.id, false, std::nullopt)) return;
    // An unforced refresh leaves a running read alone, while a forced one goes on to cancel and
    // replace it.
    if (!force && isRefreshing_) return;
    cancelDetail();
    setRefreshing(true);
    setDetailError(std::nullopt);
    // The lambda captures by reference, but `readDetail` takes its arguments by value, so the
    // coroutine keeps its own copies after this method returns.
    detailTask_ = ModelTask::start([&](std::stop_token stop) {
        return readDetail(item, force, client_, *preferences_.organization, generation_, std::move(stop));
    });
}

void AppModel::cancelDetail() { cancelTask(detailTask_); }

// Decides whether a request is needed. Force or a joined number settles it at once; `joined` is
// tested for presence, so a joined number of 0 still counts. Otherwise a recent detail needs no
// read, and one that is not recent is read only when the records say a retry is due.
bool AppModel::readWanted(const std::string& key, bool force, const std::optional<std::int64_t>& joined) const
{
    if (force || joined) return true;
    if (itemsRecent(key)) return false;
    return readRecords_.retryDue(key);
}

// MARK: the detail read

QCoro::Task<> AppModel::readDetail(InventoryItem item, bool force, std::shared_ptr<ZohoClient> client,
                                   Organization organization, Generation generation, std::stop_token stop)
{
    // The model can be destroyed during any `co_await`. After each one `gone()` has to be checked
    // before a member is touched.
    const auto guard = StaleGuard<AppModel>::whileAlive(this);
    const std::string key = item.id;
    // Shared with the component hook, which runs on the pool thread. `held` lists the turns this
    // read must end, and `read` keeps its answers so that a component with the same key can reuse
    // them.
    const auto turns = std::make_shared<ItemsTurns>();
    const auto hook = componentHook(turns, stop);
    DetailRead found{clock_.now()};
    const auto cancellation = [] { return std::make_exception_ptr(TransportError(TransportError::Code::cancelled)); };
    std::exception_ptr failure;

    auto pause = outcomeOf(pauseUnlessStopped(clock_, settings_.timing.detailPause, stop));
    auto paused = co_await pause;
    if (guard.gone()) co_return;
    // A failure here skips both reads below, so no turn is taken and no request is sent.
    failure = blocking::failure(paused);

    if (!failure) {
        auto ownCall = outcomeOf(itemsTurn(key, stop));
        auto own = co_await ownCall;
        if (guard.gone()) co_return;
        failure = blocking::failure(own);
        if (!failure) {
            const ItemsTurn& ownTurn = blocking::value(own);
            // Noted as soon as the turn is given, so that the loop at the end releases it whether
            // the read succeeds or fails.
            turns->held.emplace_back(key, ownTurn.turn);
            found.answeredAt = clock_.now();
            // Decided only now that the turn is held: another read may have stored a recent detail
            // during the wait, and an unforced read then sends nothing.
            if (!joinedAnswer(key, ownTurn.joined) && readWanted(key, force, ownTurn.joined)) {
                // Drawn before the request starts, so the number reflects when the read began and
                // not when its answer arrived.
                const std::int64_t number = readRecords_.nextRead();
                auto reading = startOnThreadPool([client, item, organizationID = organization.id, hook, stop] {
                    return client->detail(item, organizationID, true, false, false, hook, nullptr, stop);
                });
                auto read = co_await reading;
                if (guard.gone()) co_return;
                found.answeredAt = clock_.now();
                failure = blocking::failure(read);
                // An answer that arrives after a stop counts as cancelled and is not applied.
                if (!failure && stop.stop_requested()) failure = cancellation();
                if (!failure) {
                    // The copy has to be stored before the next line moves the answer away.
                    turns->read.insert_or_assign(key, blocking::value(read));
                    found.answer = std::move(blocking::value(read));
                    found.readNumber = number;
                }
            }
        }
    }

    std::optional<InventoryItem> counterpart;
    if (!failure) {
        found.counterpartAnsweredAt = clock_.now();
        // The counterpart is worked out from the newest data at hand: this read's answer, else the
        // stored detail, else the item passed in.
        const InventoryItem* base = found.answer ? &*found.answer : nullptr;
        const auto detail = details_.find(key);
        if (!base) base = detail != details_.end() ? &detail->second : &item;
        counterpart = stockCatalog().unassembled(*base, details_);
    }
    if (counterpart) {
        const std::string counterpartKey = counterpart->id;
        // The item's own turn is still held while this one is awaited; both end together at the
        // bottom.
        auto otherCall = outcomeOf(itemsTurn(counterpartKey, stop));
        auto other = co_await otherCall;
        if (guard.gone()) co_return;
        failure = blocking::failure(other);
        if (!failure) {
            const ItemsTurn& otherTurn = blocking::value(other);
            turns->held.emplace_back(counterpartKey, otherTurn.turn);
            if (!joinedAnswer(counterpartKey, otherTurn.joined) &&
                readWanted(counterpartKey, force, otherTurn.joined)) {
                found.counterpartNumber = readRecords_.nextRead();
                const InventoryItem asked = *counterpart;
                auto reading = startOnThreadPool([client, asked, organizationID = organization.id, hook, stop] {
                    return client->detail(asked, organizationID, true, false, false, hook, nullptr, stop);
                });
                auto read = co_await reading;
                if (guard.gone()) co_return;
                found.counterpartAnsweredAt = clock_.now();
                std::exception_ptr counterpartFailure = blocking::failure(read);
                if (!counterpartFailure && stop.stop_requested()) counterpartFailure = cancellation();
                if (!counterpartFailure) {
                    const InventoryItem& got = blocking::value(read);
                    const auto known = details_.find(counterpartKey);
                    const InventoryItem& previous = known != details_.end() ? known->second : asked;
                    const StockBasis shown = preferences_.basis;
                    // These flags are taken from the raw answer. `keepingComponents` then merges
                    // in the previous detail, after which a figure the answer lacked could no
                    // longer be told apart.
                    found.counterpartMissing = DetailMerge::missingFigure(got, previous, shown);
                    found.counterpartComplete = !found.counterpartMissing && !DetailMerge::componentStockError(got);
                    found.counterpartBases = DetailMerge::answeredBases(got);
                    found.counterpartAnswer = DetailMerge::keepingComponents(got, &previous, shown);
                } else if (kindOf(counterpartFailure) == ErrorKind::cancelled || stop.stop_requested()) {
                    // A cancellation becomes the failure of the whole read, so the item's own
                    // answer is not applied either.
                    failure = counterpartFailure;
                } else {
                    // Any other counterpart error is kept as text only. The item's own answer is
                    // still applied, and `applyDetail` shows this sentence as the detail error.
                    found.counterpartError =
                        "Could not refresh " + asked.sku + "'s stock. " + Failures::sentence(counterpartFailure);
                }
            }
        }
    }

    // An exception while applying is treated like a failed read, so it reaches the message below
    // and the turns are still ended.
    try {
        if (!failure) applyDetail(item, generation, found);
    } catch (...) {
        failure = std::current_exception();
    }
    if (guard.gone()) co_return;
    const bool cancelled = stop.stop_requested();
    // A cancelled or outdated read must not touch the refreshing flag or the message, because they
    // may already belong to its successor: `refreshDetail` cancels the old read and then sets the
    // flag for the new one.
    if (failure && !cancelled && kindOf(failure) != ErrorKind::cancelled && generation_ == generation &&
        itemDirectory_->selectedID() == key) {
        setRefreshing(false);
        setDetailError("Could not refresh. " + Failures::sentence(failure));
    }
    // Turns end after `applyDetail`, because `endItemsTurn` asks the records whether an answer
    // came in and would otherwise note a miss for a read that succeeded.
    for (const auto& [heldKey, turn] : turns->held) endItemsTurn(heldKey, turn, cancelled);
}

// Puts a detail read's answers on the selection, when the selection still shows the item.
void AppModel::applyDetail(const InventoryItem& item, Generation generation, const DetailRead& found)
{
    const std::string& key = item.id;
    if (generation_ == generation && itemDirectory_->selectedID() == key) {
        const StockBasis shown = preferences_.basis;
        const auto known = details_.find(key);
        // A copy, because the assignment below overwrites the stored detail that the later
        // comparison needs.
        const InventoryItem previous = known != details_.end() ? known->second : item;
        if (found.answer) {
            const bool missing = DetailMerge::missingFigure(*found.answer, previous, shown);
            // An accepted answer is stored even when incomplete, but only a complete one is
            // recorded as answered. With a missing figure the read is recorded as failed; with
            // only a component stock error it is recorded as neither.
            const bool complete = !missing && !DetailMerge::componentStockError(*found.answer);
            const std::set<StockBasis> bases = DetailMerge::answeredBases(*found.answer);
            if (acceptDetail(*found.answer, found.readNumber, complete, bases)) {
                details_.insert_or_assign(key, DetailMerge::keepingComponents(*found.answer, &previous, shown));
                if (complete) {
                    readRecords_.readAnswered(key);
                    readRecords_.noteAnsweredAt(key, bases, found.answeredAt);
                }
                if (missing) {
                    readRecords_.quoteReadFailed(key, found.readNumber);
                    readRecords_.readFailed(key);
                }
            }
        }
        const auto stored = details_.find(key);
        // If the answer was refused or there was none, this is the detail already stored, or else
        // `previous`, and the comparison below then finds no change from this read.
        const InventoryItem current = stored != details_.end() ? stored->second : previous;
        bool changed = DetailMerge::listFieldsChanged(previous, current);
        if (found.counterpartAnswer && acceptDetail(*found.counterpartAnswer, found.counterpartNumber,
                                                    found.counterpartComplete, found.counterpartBases)) {
            const std::string& counterpartKey = found.counterpartAnswer->id;
            // One changed item is enough to raise the revision, so the counterpart is compared
            // only if the item itself did not change. The comparison must precede the assignment,
            // since `earlier` may refer to the stored entry. With no detail and no catalog item
            // the answer is compared with itself.
            if (!changed) {
                const auto before = details_.find(counterpartKey);
                const InventoryItem* listed = catalogItem(counterpartKey);
                const InventoryItem& earlier = before != details_.end() ? before->second
                                               : listed                 ? *listed
                                                                        : *found.counterpartAnswer;
                changed = DetailMerge::listFieldsChanged(earlier, *found.counterpartAnswer);
            }
            details_.insert_or_assign(counterpartKey, *found.counterpartAnswer);
            if (found.counterpartComplete) {
                readRecords_.readAnswered(counterpartKey);
                readRecords_.noteAnsweredAt(counterpartKey, found.counterpartBases, found.counterpartAnsweredAt);
            }
            if (found.counterpartMissing) {
                readRecords_.quoteReadFailed(counterpartKey, found.counterpartNumber);
                readRecords_.readFailed(counterpartKey);
            }
        }
        // Reached also when no request was needed, so the refreshing state ends and an old error
        // is cleared when there is no counterpart error.
        itemDirectory_->showSelected(key, current);
        setRefreshing(false);
        setDetailError(found.counterpartError);
        // Raised once, even when both items were stored.
        if (changed) setCatalogRevision(catalogRevision_ + 1);
    }
}

// MARK: component reads

std::function<InventoryItem(const InventoryItem&, const std::function<InventoryItem(std::shared_ptr<RequestHandoff>)>&)>
AppModel::componentHook(std::shared_ptr<ItemsTurns> turns, std::stop_token stop)
{
    // The hook is called on a pool thread, so the model is only reached through calls posted to
    // its own thread.
    const QPointer<AppModel> self(this);
    return [self, turns,
            stop](const InventoryItem& component,
                  const std::function<InventoryItem(std::shared_ptr<RequestHandoff>)>& read) -> InventoryItem {
        auto taken = std::make_shared<std::promise<ComponentTurn>>();
        std::future<ComponentTurn> plan = taken->get_future();
        // The turn is arranged on the application object's thread while this thread blocks on the
        // future. Calling the hook on that same thread would deadlock, because the queued call
        // could never run.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, turns, stop, component, taken] {
                if (self)
                    self->componentTurns_.keep(ModelTask::start([&](std::stop_token) {
                        return self->takeComponentTurn(component, turns, stop, taken);
                    }));
                else
                    taken->set_value(ComponentTurn{});
            },
            Qt::QueuedConnection);
        ComponentTurn turn;
        try {
            // A failure set by `takeComponentTurn`, such as a cancellation, is rethrown here
            // before any request is sent.
            turn = plan.get();
        } catch (const std::future_error&) {
            // The model went away before it could answer: read as if it did not exist.
            return read(nullptr);
        }
        // A plan that carries an answer carries no turn, so there is nothing to end.
        if (turn.answer) return *turn.answer;
        const std::string key = component.id;
        // Records the answer and ends the turn in one call on the model's thread, in that order,
        // so the turn does not end as missed. The answer is stored only when the turn went past a
        // sent read; otherwise it just goes back to the client.
        const auto finish = [self, key, turn, stop](std::optional<InventoryItem> answer) {
            if (!turn.turn) return;
            onModelThread(self, [key, turn, stop, answer = std::move(answer)](AppModel& model) {
                if (answer && turn.wentPast) model.answerTakenOverRead(*answer, turn.number, turn.version);
                model.endItemsTurn(key, turn.turn, stop.stop_requested());
            });
        };
        InventoryItem answer;
        try {
            answer = read(nullptr);
        } catch (...) {
            // The turn has to end on failure too, here without an answer to store.
            finish(std::nullopt);
            throw;
        }
        if (stop.stop_requested()) {
            finish(std::nullopt);
            throw TransportError(TransportError::Code::cancelled);
        }
        finish(answer);
        return answer;
    };
}

QCoro::Task<> AppModel::takeComponentTurn(InventoryItem component, std::shared_ptr<ItemsTurns> turns,
                                          std::stop_token stop, std::shared_ptr<std::promise<ComponentTurn>> taken)
{
    // The pool thread is blocked on `taken`, so every way out of this coroutine has to set a value
    // or an exception.
    const auto guard = StaleGuard<AppModel>::whileAlive(this);
    const std::string key = component.id;
    const auto fail = [&taken](std::exception_ptr failure) { taken->set_exception(std::move(failure)); };
    const auto held =
        std::find_if(turns->held.begin(), turns->held.end(), [&key](const auto& entry) { return entry.first == key; });
    // This read already holds the key, so it takes no second turn. This happens when the selected
    // item is itself a component of its counterpart: a regular item read a moment ago is reused,
    // and otherwise the component waits for the passed reads to end.
    if (held != turns->held.end()) {
        const auto known = turns->read.find(key);
        if (known != turns->read.end() && known->second.kind == ItemKind::regular) {
            taken->set_value(ComponentTurn{known->second, nullptr, false, 0, {}});
            co_return;
        }
        auto ending = outcomeOf(itemReads_.passedReadsEnded(key, held->second, settings_.timing.componentWait, stop));
        auto ended = co_await ending;
        if (guard.gone()) co_return fail(std::make_exception_ptr(TransportError(TransportError::Code::cancelled)));
        if (auto failure = blocking::failure(ended)) co_return fail(failure);
        if (!blocking::value(ended)) co_return fail(std::make_exception_ptr(TarnelError(earlierReadMessage)));
        // The empty plan lets the hook read without a turn, since `readDetail` still owns the one
        // held and will end it.
        taken->set_value(ComponentTurn{});
        co_return;
    }
    auto ownCall = outcomeOf(itemsTurn(key, stop));
    auto own = co_await ownCall;
    if (guard.gone()) co_return fail(std::make_exception_ptr(TransportError(TransportError::Code::cancelled)));
    if (auto failure = blocking::failure(own)) co_return fail(failure);
    try {
        const ItemsTurn& ownTurn = blocking::value(own);
        if (auto joined = joinedAnswer(key, ownTurn.joined)) {
            // No request will follow, so the turn is released here and not handed to the hook.
            endItemsTurn(key, ownTurn.turn, stop.stop_requested());
            taken->set_value(ComponentTurn{std::move(joined), nullptr, false, 0, {}});
            co_return;
        }
        ComponentTurn plan{std::nullopt, ownTurn.turn, ownTurn.turn->wentPastSentRead(), 0, generation_};
        // Only `answerTakenOverRead` uses the number, and it runs only for a turn that went past;
        // in other plans it stays 0.
        if (plan.wentPast) plan.number = readRecords_.nextRead();
        taken->set_value(std::move(plan));
    } catch (...) {
        fail(std::current_exception());
    }
}

// MARK: turns

QCoro::Task<AppModel::ItemsTurn> AppModel::itemsTurn(std::string key, std::stop_token stop)
{
    ItemsTurn given;
    const auto guard = StaleGuard<AppModel>::whileAlive(this);
    // The quote stock pass is about to read this item and has not sent its request: it starts
    // again and leaves the item to this read.
    if (quoteStockReads_->aboutToRead(key)) quoteStockReads_->restart(false);
    auto turnTask = itemReads_.start(key, settings_.timing.patience, settings_.timing.joinWait, stop);
    given.turn = co_await std::move(turnTask);
    if (guard.gone()) throw TransportError(TransportError::Code::cancelled);
    given.turn->handoff()->send();
    // Notes the read count, generation and panel closings at this moment, so that `endItemsTurn`
    // can tell whether an answer has come since. The key is the turn's address, which a later turn
    // may reuse, so the entry must be erased when the turn ends.
    if (given.turn->wentPastSentRead()) {
        itemsWentPast_[given.turn.get()] = WentPast{key, readRecords_.reads(), generation_, panelCloses_};
        updateRefreshingQuoteStock();
    }
    co_return given;
}

void AppModel::endItemsTurn(const std::string& key, const ItemReadGate::TurnPtr& turn, bool cancelled)
{
    itemReads_.end(key, turn);
    const auto entry = itemsWentPast_.find(turn.get());
    if (entry == itemsWentPast_.end()) return;
    // Copied because erasing the entry invalidates the iterator.
    const WentPast record = entry->second;
    itemsWentPast_.erase(entry);
    updateRefreshingQuoteStock();
    if (cancelled) return;
    // A miss counts only if the generation is the same, the panel has not been closed since and no
    // answer was recorded in between.
    if (record.version == generation_ && record.closest == panelCloses_ && !answeredSince(key, record.since)) {
        readRecords_.quoteReadMissed(key, record.since);
        bumpQuoteStockRevision();
    }
}

// Returns the stored detail only if it was answered since the joined number. A composite is not
// returned, even when it was.
std::optional<InventoryItem> AppModel::joinedAnswer(const std::string& key,
                                                    const std::optional<std::int64_t>& joined) const
{
    if (!joined || !answeredSince(key, *joined)) return std::nullopt;
    const auto detail = details_.find(key);
    if (detail == details_.end() || detail->second.kind == ItemKind::composite) return std::nullopt;
    return detail->second;
}

// Stores a component's answer from a turn that went past a sent read. It is dropped if the
// generation has moved on, or if the item is unknown or a composite.
void AppModel::answerTakenOverRead(const InventoryItem& answer, std::int64_t startedAt, Generation version)
{
    if (version != generation_) return;
    const auto detail = details_.find(answer.id);
    const InventoryItem* previous = detail != details_.end() ? &detail->second : catalogItem(answer.id);
    if (!previous || previous->kind == ItemKind::composite) return;
    const InventoryItem before = *previous;
    const InventoryItem fresh = quoteReadKept(answer, before, preferences_.basis);
    if (!acceptDetail(fresh, startedAt, true, DetailMerge::answeredBases(fresh))) return;
    details_.insert_or_assign(fresh.id, fresh);
    itemDirectory_->showSelected(fresh.id, fresh);
    if (DetailMerge::listFieldsChanged(before, fresh)) setCatalogRevision(catalogRevision_ + 1);
    // Raised for each accepted answer, whereas the catalog revision moves only when list fields
    // changed.
    bumpQuoteStockRevision();
}

// MARK: the read records in the shown basis

bool AppModel::acceptDetail(const InventoryItem& item, std::int64_t startedAt, bool complete,
                            const std::set<StockBasis>& answering)
{
    return readRecords_.accept(item.id, startedAt, complete, answering);
}

bool AppModel::answeredSince(const std::string& key, std::int64_t number) const
{
    return readRecords_.answeredSince(key, number, preferences_.basis);
}

// Recent needs both a stored detail and a record for the shown basis, so changing the basis can
// make the same detail count as not recent.
bool AppModel::itemsRecent(const std::string& key) const
{
    const auto detail = details_.find(key);
    return detail != details_.end() && readRecords_.recent(detail->second, preferences_.basis);
}

}  // namespace tarnel
