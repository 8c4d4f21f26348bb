/*
 * Reads the selected item's stock detail from Zoho, together with that of a counterpart item the
 * stock catalog finds for it, and merges the answers into the model. `refreshDetail` starts the
 * `readDetail` coroutine, which takes a turn per item key, runs the blocking call on the thread
 * pool and applies the result back in the model. Component reads inside such a call return through
 * `componentHook` to ask for turns of their own. One counter, `detailReads_`, numbers both reads
 * and accepted answers, so their order can be compared. A turn once given has to be ended through
 * `endItemsTurn`.
 */
#include "app/models/AppModel.h"

#include "app/models/Blocking.h"
#include "app/models/Failures.h"
#include "app/models/KeyWait.h"
#include "app/models/ModelThread.h"
#include "core/catalog/DetailMerge.h"
#include "core/common/TarnelError.h"
#include "core/planwright/TransportError.h"
#include "core/zoho/ZohoClient.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>

#include <algorithm>

namespace tarnel {

namespace {

const std::set<StockBasis> everyBasis{allStockBases.begin(), allStockBases.end()};

}  // namespace

// MARK: starting and stopping the detail read

void AppModel::refreshDetail(const InventoryItem& item, bool force)
{
    if (isDemo_ || !client_ || !preferences_.organization) return;
    if (!force && !readWanted(item.id, false, std::nullopt)) return;
    // An unforced request gives way to a refresh already running; a forced one goes on to cancel
    // that refresh and start afresh.
    if (!force && isRefreshing_) return;
    cancelDetail();
    setRefreshing(true);
    setDetailError(std::nullopt);
    detailTask_.emplace();
    (void)readDetail(item, force, client_, *preferences_.organization, generation_, detailTask_->stop.get_token());
}

// The running coroutine holds its own stop token, which stays valid after `detailTask_` is reset,
// so it still sees the request and ends its turns itself.
void AppModel::cancelDetail()
{
    if (detailTask_) detailTask_->stop.request_stop();
    detailTask_.reset();
}

// A joined read counts as wanted even for a recent item: callers ask here only after
// `joinedAnswer` found nothing usable. Otherwise a recent answer rules the read out, and a failed
// one holds the next back until more than `retrySeconds` have passed.
bool AppModel::readWanted(const std::string& key, bool force, const std::optional<std::int64_t>& joined) const
{
    if (force || joined) return true;
    if (itemsRecent(key)) return false;
    const auto failed = itemsRetryAt_.find(key);
    return failed == itemsRetryAt_.end() || clock_.now().secondsSince(failed->second) > retrySeconds;
}

// MARK: the detail read

QCoro::Task<> AppModel::readDetail(InventoryItem item, bool force, std::shared_ptr<ZohoClient> client,
                                   Organization organization, QUuid generation, std::stop_token stop)
{
    // The model may be destroyed while the coroutine is suspended, so `self` is tested after each
    // await before a member is touched. The parameters are taken by value because the caller's
    // references need not outlive the first suspension.
    const QPointer<AppModel> self(this);
    const std::string key = item.id;
    const auto turns = std::make_shared<ItemsTurns>();
    const auto hook = componentHook(turns, stop);
    std::optional<InventoryItem> answer;
    std::int64_t readNumber = 0;
    Date answeredAt = clock_.now();
    std::optional<InventoryItem> counterpartAnswer;
    std::int64_t counterpartNumber = 0;
    Date counterpartAnsweredAt = answeredAt;
    bool counterpartComplete = true;
    bool counterpartMissing = false;
    std::set<StockBasis> counterpartBases = everyBasis;
    std::optional<std::string> counterpartError;
    std::exception_ptr failure;
    try {
        // Tasks are put in a local before they are awaited, here and below, because of the GCC 12
        // double destruction described in Blocking.h.
        auto pause = pauseUnlessStopped(settings_.timing.detailPause, stop);
        co_await std::move(pause);
        if (!self) co_return;
        auto ownTask = itemsTurn(key, stop);
        const ItemsTurn own = co_await std::move(ownTask);
        if (!self) co_return;
        // Recorded as soon as the turn is given: the loop at the end releases what is listed here,
        // whatever fails in between, and `takeComponentTurn` looks here to avoid asking for a
        // second turn on the same key.
        turns->held.emplace_back(key, own.turn);
        answeredAt = clock_.now();
        // Freshness is checked again because another read may have answered while this one waited
        // for its turn.
        if (!joinedAnswer(key, own.joined) && readWanted(key, force, own.joined)) {
            // The number is taken when the read starts, not when it answers, so that
            // `acceptDetail` can refuse an answer overtaken by a later read.
            const std::int64_t number = ++detailReads_;
            const std::string organizationID = organization.id;
            QCoro::Task<InventoryItem> reading = onThreadPool([client, item, organizationID, hook, stop] {
                return client->detail(item, organizationID, true, false, false, hook, nullptr, stop);
            });
            InventoryItem read = co_await std::move(reading);
            if (!self) co_return;
            answeredAt = clock_.now();
            if (stop.stop_requested()) throw TransportError(TransportError::Code::cancelled);
            // Kept for the counterpart's read: if this item is one of its components,
            // `takeComponentTurn` can hand this answer over without a second request.
            turns->read.insert_or_assign(key, read);
            answer = std::move(read);
            readNumber = number;
        }

        counterpartAnsweredAt = clock_.now();
        // Looks for the counterpart from the newest data at hand: this answer, else the stored
        // detail, else the item passed in. `base` may point into `details_`, so it must not be
        // used after the next await.
        const InventoryItem* base = answer ? &*answer : nullptr;
        const auto detail = details_.find(key);
        if (!base) base = detail != details_.end() ? &detail->second : &item;
        if (const std::optional<InventoryItem> counterpart = stockCatalog().unassembled(*base, details_)) {
            const std::string counterpartKey = counterpart->id;
            auto otherTask = itemsTurn(counterpartKey, stop);
            const ItemsTurn other = co_await std::move(otherTask);
            if (!self) co_return;
            turns->held.emplace_back(counterpartKey, other.turn);
            if (!joinedAnswer(counterpartKey, other.joined) && readWanted(counterpartKey, force, other.joined)) {
                counterpartNumber = ++detailReads_;
                const std::string organizationID = organization.id;
                const InventoryItem asked = *counterpart;
                // A failed counterpart read becomes a message of its own and leaves the selected
                // item's answer to be applied. Only a cancellation is rethrown, to end the whole
                // read.
                std::exception_ptr counterpartFailure;
                try {
                    QCoro::Task<InventoryItem> reading = onThreadPool([client, asked, organizationID, hook, stop] {
                        return client->detail(asked, organizationID, true, false, false, hook, nullptr, stop);
                    });
                    InventoryItem read = co_await std::move(reading);
                    if (!self) co_return;
                    counterpartAnsweredAt = clock_.now();
                    if (stop.stop_requested()) throw TransportError(TransportError::Code::cancelled);
                    const auto known = details_.find(counterpartKey);
                    const InventoryItem& previous = known != details_.end() ? known->second : asked;
                    const StockBasis shown = preferences_.basis;
                    counterpartMissing = DetailMerge::missingFigure(read, previous, shown);
                    counterpartComplete = !counterpartMissing && !DetailMerge::componentStockError(read);
                    // Taken from the answer as it arrived, before `keepingComponents` combines it
                    // with the previous detail, so that only bases this read answered are noted as
                    // answered.
                    counterpartBases = DetailMerge::answeredBases(read);
                    counterpartAnswer = DetailMerge::keepingComponents(read, &previous, shown);
                } catch (...) {
                    counterpartFailure = std::current_exception();
                }
                if (counterpartFailure) {
                    if (!self) co_return;
                    if (TransportError::isCancellation(counterpartFailure) || stop.stop_requested())
                        std::rethrow_exception(counterpartFailure);
                    counterpartError =
                        "Could not refresh " + asked.sku + "'s stock. " + Failures::sentence(counterpartFailure);
                }
            }
        }

        // The awaits above leave time for a reset or another selection. In either case the answers
        // are dropped and only the turns are released.
        if (generation_ == generation && selectedID_ == key) {
            const StockBasis shown = preferences_.basis;
            const auto known = details_.find(key);
            // A copy, because the stored entry is overwritten below while the old values are still
            // needed for the comparison of list fields.
            const InventoryItem previous = known != details_.end() ? known->second : item;
            if (answer) {
                const bool missing = DetailMerge::missingFigure(*answer, previous, shown);
                const bool complete = !missing && !DetailMerge::componentStockError(*answer);
                const std::set<StockBasis> bases = DetailMerge::answeredBases(*answer);
                // An accepted answer is stored even when incomplete. A complete one clears the
                // retry mark and notes the time; one missing the shown figure sets the mark and
                // records a failed read; one with only a component stock error does neither, so an
                // earlier mark stays.
                if (acceptDetail(*answer, readNumber, complete, bases)) {
                    details_.insert_or_assign(key, DetailMerge::keepingComponents(*answer, &previous, shown));
                    if (complete) {
                        itemsRetryAt_.erase(key);
                        noteItemsAnswered(key, bases, answeredAt);
                    }
                    if (missing) {
                        quoteReadFailed(key, readNumber);
                        itemsRetryAt_[key] = clock_.now();
                    }
                }
            }
            const auto stored = details_.find(key);
            const InventoryItem current = stored != details_.end() ? stored->second : previous;
            bool changed = DetailMerge::listFieldsChanged(previous, current);
            if (counterpartAnswer &&
                acceptDetail(*counterpartAnswer, counterpartNumber, counterpartComplete, counterpartBases)) {
                const std::string& counterpartKey = counterpartAnswer->id;
                // One change is enough to raise the catalog revision, so the comparison is skipped
                // if the selected item already changed. It has to come before the insert below,
                // which may overwrite what `earlier` refers to. An item neither stored nor listed
                // is compared with itself and counts as unchanged.
                if (!changed) {
                    const auto before = details_.find(counterpartKey);
                    const InventoryItem* listed = catalogItem(counterpartKey);
                    const InventoryItem& earlier = before != details_.end() ? before->second
                                                   : listed                 ? *listed
                                                                            : *counterpartAnswer;
                    changed = DetailMerge::listFieldsChanged(earlier, *counterpartAnswer);
                }
                details_.insert_or_assign(counterpartKey, *counterpartAnswer);
                if (counterpartComplete) {
                    itemsRetryAt_.erase(counterpartKey);
                    noteItemsAnswered(counterpartKey, counterpartBases, counterpartAnsweredAt);
                }
                if (counterpartMissing) {
                    quoteReadFailed(counterpartKey, counterpartNumber);
                    itemsRetryAt_[counterpartKey] = clock_.now();
                }
            }
            setSelection(selectedID_, current);
            setRefreshing(false);
            setDetailError(counterpartError);
            if (changed) setCatalogRevision(catalogRevision_ + 1);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) co_return;
    const bool cancelled = stop.stop_requested();
    // A cancelled read leaves the refreshing flag and the error alone, since a newer read started
    // by `refreshDetail` may already have set them.
    if (failure && !cancelled && !TransportError::isCancellation(failure) && generation_ == generation &&
        selectedID_ == key) {
        setRefreshing(false);
        setDetailError("Could not refresh. " + Failures::sentence(failure));
    }
    // Runs after success, failure and cancellation alike, because a turn left open would still
    // count as a read in progress for its key.
    for (const auto& [heldKey, turn] : turns->held) endItemsTurn(heldKey, turn, cancelled);
}

// MARK: component reads

std::function<InventoryItem(const InventoryItem&, const std::function<InventoryItem(std::shared_ptr<RequestHandoff>)>&)>
AppModel::componentHook(std::shared_ptr<ItemsTurns> turns, std::stop_token stop)
{
    const QPointer<AppModel> self(this);
    return [self, turns,
            stop](const InventoryItem& component,
                  const std::function<InventoryItem(std::shared_ptr<RequestHandoff>)>& read) -> InventoryItem {
        // The hook blocks its thread until the model, reached through the application's event
        // loop, has settled the promise. It must therefore be called from a pool thread: on the
        // application's own thread, the queued call could not run while `get` waits for it.
        auto taken = std::make_shared<std::promise<ComponentTurn>>();
        std::future<ComponentTurn> plan = taken->get_future();
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, turns, stop, component, taken] {
                if (self)
                    (void)self->takeComponentTurn(component, turns, stop, taken);
                else
                    taken->set_value(ComponentTurn{});
            },
            Qt::QueuedConnection);
        ComponentTurn turn;
        try {
            turn = plan.get();
        } catch (const std::future_error&) {
            // The model went away before it could answer: read as if it did not exist.
            return read(nullptr);
        }
        if (turn.answer) return *turn.answer;
        const std::string key = component.id;
        // Gives the turn back on the model's thread, and does nothing when the plan carries no
        // turn, as for a key `readDetail` already holds. Each way out after the read starts has to
        // call it. The answer is stored before the turn ends, so that `endItemsTurn` finds it and
        // records no failure.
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
    const QPointer<AppModel> self(this);
    const std::string key = component.id;
    try {
        const auto held = std::find_if(turns->held.begin(), turns->held.end(),
                                       [&key](const auto& entry) { return entry.first == key; });
        // The surrounding `readDetail` holds this key's turn until it finishes, and it cannot
        // finish before this component is answered, so no new turn is requested. A regular item it
        // has already read is reused; otherwise the component is read without a turn once the
        // earlier reads have ended.
        if (held != turns->held.end()) {
            const auto known = turns->read.find(key);
            if (known != turns->read.end() && known->second.kind == ItemKind::regular) {
                taken->set_value(ComponentTurn{known->second, nullptr, false, 0, {}});
                co_return;
            }
            auto ending = itemReads_.passedReadsEnded(key, held->second, settings_.timing.componentWait, stop);
            const bool ended = co_await std::move(ending);
            if (!self) throw TransportError(TransportError::Code::cancelled);
            // Travels through the promise to the worker, where `plan.get()` throws it out of the
            // hook.
            if (!ended) throw TarnelError(earlierReadMessage);
            taken->set_value(ComponentTurn{});
            co_return;
        }
        auto ownTask = itemsTurn(key, stop);
        const ItemsTurn own = co_await std::move(ownTask);
        if (!self) throw TransportError(TransportError::Code::cancelled);
        if (auto joined = joinedAnswer(key, own.joined)) {
            endItemsTurn(key, own.turn, stop.stop_requested());
            taken->set_value(ComponentTurn{std::move(joined), nullptr, false, 0, {}});
            co_return;
        }
        ComponentTurn plan{std::nullopt, own.turn, own.turn->wentPastSentRead(), 0, generation_};
        // Numbered here because the worker must not touch the model's counter. Only a read that
        // went past another needs a number, as `finish` hands over no other answer.
        if (plan.wentPast) plan.number = ++detailReads_;
        taken->set_value(std::move(plan));
    } catch (...) {
        // Whatever fails has to settle the promise too, as the worker is blocked on it.
        taken->set_exception(std::current_exception());
    }
}

// MARK: turns

QCoro::Task<AppModel::ItemsTurn> AppModel::itemsTurn(std::string key, std::stop_token stop)
{
    // A running quote-stock pass reading this item is joined or restarted here once the pass exists.
    ItemsTurn given;
    const QPointer<AppModel> self(this);
    auto turnTask = itemReads_.start(key, settings_.timing.patience, settings_.timing.joinWait, stop);
    given.turn = co_await std::move(turnTask);
    if (!self) throw TransportError(TransportError::Code::cancelled);
    given.turn->handoff()->send();
    if (given.turn->wentPastSentRead()) {
        // Stores the counter as it stands before the read is numbered. With 12 stored, the read
        // becomes 13 at the earliest and its accepted answer 14, which `answeredSince` counts as
        // later than 12.
        itemsWentPast_[given.turn.get()] = WentPast{key, detailReads_, generation_, panelCloses_};
        updateRefreshingQuoteStock();
    }
    co_return given;
}

void AppModel::endItemsTurn(const std::string& key, const ItemReadGate::TurnPtr& turn, bool cancelled)
{
    itemReads_.end(key, turn);
    const auto entry = itemsWentPast_.find(turn.get());
    if (entry == itemsWentPast_.end()) return;
    const WentPast record = entry->second;
    // The key is a bare pointer, so the entry must go with the turn: a later turn could be
    // allocated at the same address.
    itemsWentPast_.erase(entry);
    updateRefreshingQuoteStock();
    if (cancelled) return;
    // Without an answer since the turn began, the quote's stock for this item is marked as failed,
    // unless the model was reset or the panel closed meanwhile. The higher number is kept: an
    // earlier failure at 9 and a record at 12 give 12.
    if (record.version == generation_ && record.closest == panelCloses_ && !answeredSince(key, record.since)) {
        quoteStockFailedAt_[key] = clock_.now();
        const auto failed = quoteStockFailedRead_.find(key);
        quoteStockFailedRead_[key] = std::max(failed == quoteStockFailedRead_.end() ? 0 : failed->second, record.since);
        bumpQuoteStockRevision();
    }
}

std::optional<InventoryItem> AppModel::joinedAnswer(const std::string& key,
                                                    const std::optional<std::int64_t>& joined) const
{
    // Only an answer accepted after the joined number will do, and never a composite's; in
    // `readDetail` the caller then reads for itself.
    if (!joined || !answeredSince(key, *joined)) return std::nullopt;
    const auto detail = details_.find(key);
    if (detail == details_.end() || detail->second.kind == ItemKind::composite) return std::nullopt;
    return detail->second;
}

void AppModel::answerTakenOverRead(const InventoryItem& answer, std::int64_t startedAt, const QUuid& version)
{
    if (version != generation_) return;
    const auto detail = details_.find(answer.id);
    const InventoryItem* previous = detail != details_.end() ? &detail->second : catalogItem(answer.id);
    if (!previous || previous->kind == ItemKind::composite) return;
    // Copied because `previous` may point at the very entry that is replaced below.
    const InventoryItem before = *previous;
    InventoryItem fresh = answer.keepingCatalogFields(before);
    if (!fresh.components) fresh.components = before.components;
    fresh = fresh.keepingStock(&before, preferences_.basis);
    if (!acceptDetail(fresh, startedAt, true, DetailMerge::answeredBases(fresh))) return;
    details_.insert_or_assign(fresh.id, fresh);
    if (selectedID_ == fresh.id) setSelection(selectedID_, fresh);
    if (DetailMerge::listFieldsChanged(before, fresh)) setCatalogRevision(catalogRevision_ + 1);
    bumpQuoteStockRevision();
}

// MARK: answer bookkeeping

bool AppModel::acceptDetail(const InventoryItem& item, std::int64_t startedAt, bool complete,
                            const std::set<StockBasis>& answering)
{
    const auto started = detailReadStarted_.find(item.id);
    // Refuses a read that began before the last accepted one: after read 9, an answer from read 7
    // is dropped, while 9 itself may be accepted again.
    if (started != detailReadStarted_.end() && started->second > startedAt) return false;
    detailReadStarted_[item.id] = startedAt;
    if (!complete) return true;
    noteAnswered(item.id, answering);
    quoteStockRefused_.erase(item.id);
    const auto failed = quoteStockFailedRead_.find(item.id);
    // A recorded failure is cleared only by a read numbered after it: a failure at 5 survives an
    // answer from read 5 and goes with one from read 6.
    if ((failed == quoteStockFailedRead_.end() ? 0 : failed->second) < startedAt) {
        quoteStockFailedAt_.erase(item.id);
        quoteStockFailedRead_.erase(item.id);
    }
    return true;
}

void AppModel::noteAnswered(const std::string& key, const std::set<StockBasis>& bases)
{
    if (bases.empty()) return;
    // The answer takes a number of its own, shared by its bases and higher than that of any read
    // started so far.
    ++detailReads_;
    for (const StockBasis basis : bases) readAnswered_[key][basis] = detailReads_;
}

void AppModel::noteItemsAnswered(const std::string& key, const std::set<StockBasis>& bases, Date readAt)
{
    for (const StockBasis basis : bases) itemsAnsweredAt_[key][basis] = readAt;
}

bool AppModel::answeredSince(const std::string& key, std::int64_t number) const
{
    std::int64_t answered = 0;
    if (const auto entry = readAnswered_.find(key); entry != readAnswered_.end()) {
        if (const auto basis = entry->second.find(preferences_.basis); basis != entry->second.end())
            answered = basis->second;
    }
    return answered > number;
}

bool AppModel::itemsRecent(const std::string& key) const
{
    const auto detail = details_.find(key);
    if (detail == details_.end()) return false;
    Date readAt = Date::fromReferenceSeconds(-63'113'904'000.0);
    // A composite goes by when its answer for the shown basis was noted, and one without such a
    // note keeps the starting date above. Other items go by the dates they carry.
    if (detail->second.kind == ItemKind::composite) {
        if (const auto entry = itemsAnsweredAt_.find(key); entry != itemsAnsweredAt_.end()) {
            if (const auto basis = entry->second.find(preferences_.basis); basis != entry->second.end())
                readAt = basis->second;
        }
    } else {
        readAt = itemsReadAt(detail->second, preferences_.basis);
    }
    return clock_.now().secondsSince(readAt) < recentSeconds;
}

void AppModel::quoteReadFailed(const std::string& key, std::int64_t startedAt)
{
    const auto started = detailReadStarted_.find(key);
    // A failure older than the last accepted read is ignored. An equal number passes, which
    // `readDetail` relies on when it accepts an incomplete answer and then reports the same read
    // as failed.
    if (started != detailReadStarted_.end() ? started->second > startedAt : startedAt < 0) return;
    quoteStockFailedAt_[key] = clock_.now();
    quoteStockFailedRead_[key] = startedAt;
}

Date AppModel::itemsReadAt(const InventoryItem& item, StockBasis basis)
{
    // An item is only as fresh as its oldest part: stock read at 10:00 with a component fetched at
    // 9:40 gives 9:40.
    Date earliest = item.readAt(basis);
    if (item.components) {
        for (const InventoryComponent& component : *item.components)
            earliest = std::min(earliest, component.item.fetchedAt);
    }
    return earliest;
}

}  // namespace tarnel
