// The live reads over the synced catalog: the detail read of the selected item, its component
// turns, the quote's stock passes and the read records they share.
#include "app/models/items/ItemCatalog.h"

#include "app/models/Blocking.h"
#include "app/models/Failures.h"
#include "app/models/KeyWait.h"
#include "app/models/ModelThread.h"
#include "app/models/StaleGuard.h"
#include "app/models/items/ItemDirectory.h"
#include "app/models/quote/QuoteModel.h"
#include "core/catalog/DetailMerge.h"
#include "core/common/TarnelError.h"
#include "core/planwright/TransportError.h"
#include "core/quotestock/QuoteStockStatusMap.h"
#include "core/zoho/ZohoClient.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>

#include <algorithm>
#include <limits>

namespace tarnel {

namespace {

// Demo figures never turn stale.
double staleLimit(bool demo)
{
    // An infinite limit lets the demo go through the same age comparison as real figures, since no
    // finite age exceeds it.
    return demo ? std::numeric_limits<double>::infinity() : QuoteLineStockStatus::staleAfter;
}

}  // namespace

ItemCatalog::ItemCatalog(ItemCatalogHost& host, ItemDirectory& directory, Clock& clock, Timing timing, QObject* parent)
    : QObject(parent), host_(host), directory_(directory), clock_(clock), timing_(timing)
{
    // Built in the body because the callbacks need `this`. The passes get the same gate and read
    // records as the detail read, so both kinds of read wait for each other's turns and draw their
    // numbers from one sequence.
    quoteStockReads_ =
        std::make_unique<QuoteStockReads>(quoteStockModel(), itemReads_, readRecords_, clock_, timing_.quoteStockPause);
}

// Asks a running read to stop. Its coroutine may still resume after this object is gone, which is
// why it tests its guard after each wait.
ItemCatalog::~ItemCatalog() { cancelTask(detailTask_); }

// MARK: starting and stopping the detail read

void ItemCatalog::refreshDetail(const InventoryItem& item, bool force)
{
    // The later dereference of the organization relies on this test.
    if (host_.catalogDemo() || !host_.catalogClient() || !host_.catalogPreferences().organization) return;
    // An unforced call gives way to a recent answer, to a retry that is not yet due and to a read
    // already running. A forced one passes all three and replaces the running read. These tests
    // come before the cancel, so an unwanted call leaves the running read alone.
    if (!force && !readWanted(item.id, false, std::nullopt)) return;
    if (!force && isRefreshing_) return;
    cancelDetail();
    setRefreshing(true);
    setDetailError(std::nullopt);
    // `readDetail` takes its arguments by value, so the coroutine keeps its own item, client and
    // organization after this function has returned. The generation is taken now and compared when
    // the answer arrives.
    detailTask_ = ModelTask::start([&](std::stop_token stop) {
        return readDetail(item, force, host_.catalogClient(), *host_.catalogPreferences().organization,
                          host_.catalogGeneration(), std::move(stop));
    });
}

void ItemCatalog::cancelDetail() { cancelTask(detailTask_); }

// Force or a joined number wins over freshness. Otherwise a recent answer in the shown basis means
// no read, and after that the records decide whether a failed read may be tried again.
bool ItemCatalog::readWanted(const std::string& key, bool force, const std::optional<std::int64_t>& joined) const
{
    if (force || joined) return true;
    if (itemsRecent(key)) return false;
    return readRecords_.retryDue(key);
}

// MARK: the detail read

QCoro::Task<> ItemCatalog::readDetail(InventoryItem item, bool force, std::shared_ptr<ZohoClient> client,
                                      Organization organization, Generation generation, std::stop_token stop)
{
    // This object can be destroyed during any wait below, so the guard is tested after each
    // `co_await` before a member is touched. Failures are kept in `failure` instead of thrown, so
    // that every path with a living model reaches the loop at the end that gives the turns back.
    const auto guard = StaleGuard<ItemCatalog>::whileAlive(this);
    const std::string key = item.id;
    // Shared with the component hook: `held` tells it which turns this read already has, and
    // `read` which answers it already got. Without `held`, a component that is also the item or
    // its counterpart would ask the gate for a turn this read itself is keeping.
    const auto turns = std::make_shared<ItemsTurns>();
    const auto hook = componentHook(turns, stop);
    DetailRead found{clock_.now()};
    const auto cancellation = [] { return std::make_exception_ptr(TransportError(TransportError::Code::cancelled)); };
    std::exception_ptr failure;

    // A stop during the pause comes back as a failure, so a selection that quickly moves on takes
    // no turn and sends no request.
    auto pause = outcomeOf(pauseUnlessStopped(clock_, timing_.detailPause, stop));
    auto paused = co_await pause;
    if (guard.gone()) co_return;
    failure = blocking::failure(paused);

    if (!failure) {
        auto ownCall = outcomeOf(itemsTurn(key, stop));
        auto own = co_await ownCall;
        if (guard.gone()) co_return;
        failure = blocking::failure(own);
        if (!failure) {
            const ItemsTurn& ownTurn = blocking::value(own);
            // Noted before the request starts, because the hook may look for this key while the
            // request is running.
            turns->held.emplace_back(key, ownTurn.turn);
            found.answeredAt = clock_.now();
            if (!joinedAnswer(key, ownTurn.joined) && readWanted(key, force, ownTurn.joined)) {
                // The number is drawn before the request goes out. The records thus get an
                // answer's place by when its read began, not by when it arrived.
                const std::int64_t number = readRecords_.nextRead();
                // The work on the pool captures copies and never `this`, since the model may be
                // destroyed while the request is running.
                auto reading = startOnThreadPool([client, item, organizationID = organization.id, hook, stop] {
                    return client->detail(item, organizationID, true, false, false, hook, nullptr, stop);
                });
                auto read = co_await reading;
                if (guard.gone()) co_return;
                found.answeredAt = clock_.now();
                failure = blocking::failure(read);
                // An answer that arrives after the stop counts as cancelled, so it is neither
                // stored nor shown.
                if (!failure && stop.stop_requested()) failure = cancellation();
                if (!failure) {
                    // The copy for the hook has to come first: the next line moves the answer out,
                    // and the hook would otherwise find an emptied item.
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
        // The counterpart is looked up from the newest knowledge of the item: the answer just
        // read, else the stored detail, else the item as it was passed in.
        const InventoryItem* base = found.answer ? &*found.answer : nullptr;
        const auto detail = details_.find(key);
        if (!base) base = detail != details_.end() ? &detail->second : &item;
        counterpart = host_.catalogStock().unassembled(*base, details_);
    }
    if (counterpart) {
        const std::string counterpartKey = counterpart->id;
        auto otherCall = outcomeOf(itemsTurn(counterpartKey, stop));
        auto other = co_await otherCall;
        if (guard.gone()) co_return;
        // Failing to get the counterpart's turn fails the whole read, and the item's own answer is
        // then not applied. A failed counterpart request further down is milder and only leaves a
        // sentence.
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
                    // Looked up after the wait, because another read may have stored a newer
                    // detail of the counterpart in the meantime.
                    const auto known = details_.find(counterpartKey);
                    const InventoryItem& previous = known != details_.end() ? known->second : asked;
                    const StockBasis shown = host_.catalogPreferences().basis;
                    found.counterpartMissing = DetailMerge::missingFigure(got, previous, shown);
                    // Complete takes both: no figure missing in the shown basis and no error among
                    // the components' stock. An answer that is merely incomplete can still be
                    // stored, but it is not recorded as a full answer.
                    found.counterpartComplete = !found.counterpartMissing && !DetailMerge::componentStockError(got);
                    found.counterpartBases = DetailMerge::answeredBases(got);
                    found.counterpartAnswer = DetailMerge::keepingComponents(got, &previous, shown);
                } else if (kindOf(counterpartFailure) == ErrorKind::cancelled || stop.stop_requested()) {
                    // Only a cancellation ends the whole read here. Any other failure leaves
                    // `failure` empty, so the item's own new figures are still applied, with the
                    // counterpart's sentence beside them.
                    failure = counterpartFailure;
                } else {
                    found.counterpartError =
                        "Could not refresh " + asked.sku + "'s stock. " + Failures::sentence(counterpartFailure);
                }
            }
        }
    }

    // Caught so that an exception while storing is shown like a failed request and the turns are
    // still given back.
    try {
        if (!failure) applyDetail(item, generation, found);
    } catch (...) {
        failure = std::current_exception();
    }
    if (guard.gone()) co_return;
    const bool cancelled = stop.stop_requested();
    // A cancelled read leaves the refreshing flag alone: `refreshDetail` cancels the old read
    // before it starts the next, and the flag then belongs to the successor. The same holds for a
    // read whose generation or selection has passed.
    if (failure && !cancelled && kindOf(failure) != ErrorKind::cancelled && host_.catalogGeneration() == generation &&
        directory_.selectedID() == key) {
        setRefreshing(false);
        setDetailError("Could not refresh. " + Failures::sentence(failure));
    }
    // Turns end only after the answers are stored. Whoever waits for the same item then finds
    // them, and `endItemsTurn` can see that the item was answered and does not record a miss.
    for (const auto& [heldKey, turn] : turns->held) endItemsTurn(heldKey, turn, cancelled);
}

// Puts a detail read's answers on the selection, when the selection still shows the item.
void ItemCatalog::applyDetail(const InventoryItem& item, Generation generation, const DetailRead& found)
{
    const std::string& key = item.id;
    if (host_.catalogGeneration() == generation && directory_.selectedID() == key) {
        const StockBasis shown = host_.catalogPreferences().basis;
        const auto known = details_.find(key);
        // A copy, because `insert_or_assign` below overwrites the stored entry and the old fields
        // are still needed to tell whether the list changed.
        const InventoryItem previous = known != details_.end() ? known->second : item;
        if (found.answer) {
            const bool missing = DetailMerge::missingFigure(*found.answer, previous, shown);
            const bool complete = !missing && !DetailMerge::componentStockError(*found.answer);
            const std::set<StockBasis> bases = DetailMerge::answeredBases(*found.answer);
            // Acceptance comes before storing, so a refused answer leaves both the details and the
            // failure records as they are.
            if (acceptDetail(*found.answer, found.readNumber, complete, bases)) {
                details_.insert_or_assign(key, DetailMerge::keepingComponents(*found.answer, &previous, shown));
                if (complete) {
                    readRecords_.readAnswered(key);
                    readRecords_.noteAnsweredAt(key, bases, found.answeredAt);
                }
                // An answer without the shown figure is kept for its other fields but recorded as
                // failed for the quote and for the item. For instance, with `missing` true,
                // `complete` is false, so the item gets no answer time and both failure notes.
                if (missing) {
                    readRecords_.quoteReadFailed(key, found.readNumber);
                    readRecords_.readFailed(key);
                }
            }
        }
        // Read back from the map because the answer may have been refused. In that case `current`
        // equals `previous`, no change is reported for the item, and the selection goes on showing
        // what was stored.
        const auto stored = details_.find(key);
        const InventoryItem current = stored != details_.end() ? stored->second : previous;
        bool changed = DetailMerge::listFieldsChanged(previous, current);
        if (found.counterpartAnswer && acceptDetail(*found.counterpartAnswer, found.counterpartNumber,
                                                    found.counterpartComplete, found.counterpartBases)) {
            const std::string& counterpartKey = found.counterpartAnswer->id;
            if (!changed) {
                const auto before = details_.find(counterpartKey);
                const InventoryItem* listed = host_.catalogListed(counterpartKey);
                // The last fallback is the answer itself: a counterpart known neither in the
                // details nor in the list is compared with itself and reports no change.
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
        directory_.showSelected(key, current);
        setRefreshing(false);
        // Also clears the sentence of an earlier attempt, since the counterpart's error is empty
        // when nothing went wrong with it.
        setDetailError(found.counterpartError);
        // One notice covers both items and comes last, so that listeners find both details already
        // stored.
        if (changed) host_.catalogListFieldsChanged();
    }
}

// MARK: component reads

std::function<InventoryItem(const InventoryItem&, const std::function<InventoryItem(std::shared_ptr<RequestHandoff>)>&)>
ItemCatalog::componentHook(std::shared_ptr<ItemsTurns> turns, std::stop_token stop)
{
    // The hook is called from within `client->detail` on a pool thread, while the turns, records
    // and details belong to the application's thread. It therefore posts its question there, and
    // the pointer is tested inside the posted call, where the model may already be gone.
    const QPointer<ItemCatalog> self(this);
    return [self, turns,
            stop](const InventoryItem& component,
                  const std::function<InventoryItem(std::shared_ptr<RequestHandoff>)>& read) -> InventoryItem {
        auto taken = std::make_shared<std::promise<ComponentTurn>>();
        // The pool thread blocks on this future until the posted work answers. Each exit of
        // `takeComponentTurn` must therefore fill the promise exactly once, or the component's
        // read would hang.
        std::future<ComponentTurn> plan = taken->get_future();
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, turns, stop, component, taken] {
                if (self)
                    self->componentTurns_.keep(ModelTask::start(
                        [&](std::stop_token) { return self->takeComponentTurn(component, turns, stop, taken); }));
                else
                    taken->set_value(ComponentTurn{});
            },
            Qt::QueuedConnection);
        ComponentTurn turn;
        try {
            // A failure set by `takeComponentTurn` is rethrown here. It is no `future_error`, so
            // it leaves the hook as this component's failure and no request is sent.
            turn = plan.get();
        } catch (const std::future_error&) {
            // The model went away before it could answer: read as if it did not exist.
            return read(nullptr);
        }
        // The plan has three forms: an answer, which needs no request; a turn, which must be ended
        // after the request; or neither, which means reading with nothing to end.
        if (turn.answer) return *turn.answer;
        const std::string key = component.id;
        const auto finish = [self, key, turn, stop](std::optional<InventoryItem> answer) {
            if (!turn.turn) return;
            onModelThread(self, [key, turn, stop, answer = std::move(answer)](ItemCatalog& model) {
                // The answer is recorded before the turn ends. In the other order, `endItemsTurn`
                // would find no answer since the takeover and note a missed read although the
                // figures had just arrived.
                if (answer && turn.wentPast) model.answerTakenOverRead(*answer, turn.number, turn.version);
                model.endItemsTurn(key, turn.turn, stop.stop_requested());
            });
        };
        InventoryItem answer;
        try {
            answer = read(nullptr);
        } catch (...) {
            // The turn has to be given back on a failure too, or later reads of this component
            // would wait for a read that is over.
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

QCoro::Task<> ItemCatalog::takeComponentTurn(InventoryItem component, std::shared_ptr<ItemsTurns> turns,
                                             std::stop_token stop, std::shared_ptr<std::promise<ComponentTurn>> taken)
{
    const auto guard = StaleGuard<ItemCatalog>::whileAlive(this);
    const std::string key = component.id;
    const auto fail = [&taken](std::exception_ptr failure) { taken->set_exception(std::move(failure)); };
    // The gate must not be asked for a key this detail read already holds, since the read would
    // then be waiting for itself.
    const auto held =
        std::find_if(turns->held.begin(), turns->held.end(), [&key](const auto& entry) { return entry.first == key; });
    if (held != turns->held.end()) {
        const auto known = turns->read.find(key);
        // Only a regular item's answer is reused for the component. Any other kind goes on to the
        // wait below.
        if (known != turns->read.end() && known->second.kind == ItemKind::regular) {
            taken->set_value(ComponentTurn{known->second, nullptr, false, 0, {}});
            co_return;
        }
        // The held turn may have gone past earlier reads that are still running. This waits up to
        // `componentWait` for them to end, and when they do not, the component fails with a
        // message instead of being read beside them.
        auto ending = outcomeOf(itemReads_.passedReadsEnded(key, held->second, timing_.componentWait, stop));
        auto ended = co_await ending;
        if (guard.gone()) co_return fail(std::make_exception_ptr(TransportError(TransportError::Code::cancelled)));
        if (auto failure = blocking::failure(ended)) co_return fail(failure);
        if (!blocking::value(ended)) co_return fail(std::make_exception_ptr(TarnelError(earlierReadMessage)));
        // An empty plan carries no turn, so the hook reads the component but does not end the
        // turn, which the detail read still holds and ends itself.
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
            // Ended here because the plan handed back has no turn in it, and the hook ends only
            // what its plan carries.
            endItemsTurn(key, ownTurn.turn, stop.stop_requested());
            taken->set_value(ComponentTurn{std::move(joined), nullptr, false, 0, {}});
            co_return;
        }
        ComponentTurn plan{std::nullopt, ownTurn.turn, ownTurn.turn->wentPastSentRead(), 0, host_.catalogGeneration()};
        // A number is needed only after going past a sent read, as that is the one case in which
        // the hook stores the answer through `answerTakenOverRead`. From the next line on, ending
        // the turn is the hook's duty.
        if (plan.wentPast) plan.number = readRecords_.nextRead();
        taken->set_value(std::move(plan));
    } catch (...) {
        fail(std::current_exception());
    }
}

// MARK: turns

QCoro::Task<ItemCatalog::ItemsTurn> ItemCatalog::itemsTurn(std::string key, std::stop_token stop)
{
    ItemsTurn given;
    const auto guard = StaleGuard<ItemCatalog>::whileAlive(this);
    // The quote stock pass is about to read this item and has not sent its request: it starts
    // again and leaves the item to this read.
    if (quoteStockReads_->aboutToRead(key)) quoteStockReads_->restart(false);
    auto turnTask = itemReads_.start(key, timing_.patience, timing_.joinWait, stop);
    given.turn = co_await std::move(turnTask);
    if (guard.gone()) throw TransportError(TransportError::Code::cancelled);
    given.turn->handoff()->send();
    if (given.turn->wentPastSentRead()) {
        // Remembers the state at the takeover. The read count is noted before the caller draws its
        // own number, so that the caller's answer can count as one given since. The map is keyed
        // by the turn's address, which stays unique while the caller holds the turn.
        itemsWentPast_[given.turn.get()] = WentPast{key, readRecords_.reads(), host_.catalogGeneration(), panelCloses_};
        updateRefreshingQuoteStock();
    }
    co_return given;
}

void ItemCatalog::endItemsTurn(const std::string& key, const ItemReadGate::TurnPtr& turn, bool cancelled)
{
    itemReads_.end(key, turn);
    const auto entry = itemsWentPast_.find(turn.get());
    if (entry == itemsWentPast_.end()) return;
    // Copied because erasing the entry would leave a reference to it dangling, and the record is
    // still needed below.
    const WentPast record = entry->second;
    itemsWentPast_.erase(entry);
    updateRefreshingQuoteStock();
    if (cancelled) return;
    // A miss is recorded only while it still matters: same generation, panel not closed since the
    // takeover, and no answer in the shown basis from any read since. A closing count that went
    // from 3 to 4, for example, drops it.
    if (record.version == host_.catalogGeneration() && record.closest == panelCloses_ &&
        !answeredSince(key, record.since)) {
        readRecords_.quoteReadMissed(key, record.since);
        bumpQuoteStockRevision();
    }
}

std::optional<InventoryItem> ItemCatalog::joinedAnswer(const std::string& key,
                                                       const std::optional<std::int64_t>& joined) const
{
    // Gives the stored detail only when it was answered after the given number. A composite gives
    // nothing even then, so the caller goes on to read it itself.
    if (!joined || !answeredSince(key, *joined)) return std::nullopt;
    const auto detail = details_.find(key);
    if (detail == details_.end() || detail->second.kind == ItemKind::composite) return std::nullopt;
    return detail->second;
}

void ItemCatalog::answerTakenOverRead(const InventoryItem& answer, std::int64_t startedAt, Generation version)
{
    if (version != host_.catalogGeneration()) return;
    const auto detail = details_.find(answer.id);
    const InventoryItem* previous = detail != details_.end() ? &detail->second : host_.catalogListed(answer.id);
    if (!previous || previous->kind == ItemKind::composite) return;
    // Copied because `previous` may point into the details, where the insert below would overwrite
    // it before the comparison.
    const InventoryItem before = *previous;
    const InventoryItem fresh = quoteReadKept(answer, before, host_.catalogPreferences().basis);
    if (!acceptDetail(fresh, startedAt, true, DetailMerge::answeredBases(fresh))) return;
    details_.insert_or_assign(fresh.id, fresh);
    directory_.showSelected(fresh.id, fresh);
    if (DetailMerge::listFieldsChanged(before, fresh)) host_.catalogListFieldsChanged();
    bumpQuoteStockRevision();
}

// MARK: the read records in the shown basis

bool ItemCatalog::acceptDetail(const InventoryItem& item, std::int64_t startedAt, bool complete,
                               const std::set<StockBasis>& answering)
{
    return readRecords_.accept(item.id, startedAt, complete, answering);
}

bool ItemCatalog::answeredSince(const std::string& key, std::int64_t number) const
{
    return readRecords_.answeredSince(key, number, host_.catalogPreferences().basis);
}

bool ItemCatalog::itemsRecent(const std::string& key) const
{
    // An item known only from the synced list is never recent: it takes a stored detail as well as
    // a recent answer in the shown basis.
    const auto detail = details_.find(key);
    return detail != details_.end() && readRecords_.recent(detail->second, host_.catalogPreferences().basis);
}

// MARK: the quote stock passes

void ItemCatalog::refreshQuoteStock(bool force)
{
    quoteStockReads_->refresh(force);
    updateRefreshingQuoteStock();
}

void ItemCatalog::quoteLinesAppeared() { quoteStockReads_->linesAppeared(); }

void ItemCatalog::quoteStockLeftScreen() { quoteStockReads_->linesLeftScreen(); }

void ItemCatalog::quoteLinesChanged() { quoteStockReads_->linesChanged(); }

QuoteStockReads::Model ItemCatalog::quoteStockModel()
{
    // The callbacks ask the host anew at each call instead of keeping values, so a pass sees a
    // changed basis, client or generation while it is running.
    QuoteStockReads::Model model;
    model.mayStart = [this] {
        return host_.catalogPanelVisible() && host_.catalogQuote().isPresented() && !host_.catalogDemo() &&
               !host_.catalogSyncing() && host_.catalogHasItems() && host_.catalogClient() &&
               host_.catalogPreferences().organization;
    };
    model.onScreen = [this] { return host_.catalogPanelVisible() && host_.catalogQuote().isPresented(); };
    model.state = [this] { return quoteStockPassState(); };
    // The written return type matters: without it the lambda would return a copy of the lines
    // instead of the host's own vector.
    model.lines = [this]() -> const std::vector<QuoteDraftLine>& { return host_.catalogQuote().lines(); };
    model.quoteItems = [this] { return host_.catalogStock().items(host_.catalogQuote().lines(), details_); };
    model.generation = [this] { return host_.catalogGeneration(); };
    model.client = [this] { return host_.catalogClient(); };
    model.organizationID = [this] {
        return host_.catalogPreferences().organization ? host_.catalogPreferences().organization->id : std::string();
    };
    model.merge = [this](const InventoryItem& item, InventoryItem answer, std::int64_t started) {
        mergeQuoteRead(item, std::move(answer), started);
    };
    model.recorded = [this] { bumpQuoteStockRevision(); };
    model.runningChanged = [this] { updateRefreshingQuoteStock(); };
    return model;
}

QuoteStockPassState ItemCatalog::quoteStockPassState() const
{
    return QuoteStockPassState{host_.catalogStock(),
                               host_.catalogQuote().lines(),
                               details_,
                               host_.catalogPreferences().basis,
                               clock_.now(),
                               readRecords_.quoteStockFailedAt(),
                               readRecords_.answeredBy()};
}

void ItemCatalog::mergeQuoteRead(const InventoryItem& item, InventoryItem answer, std::int64_t started)
{
    const std::string& key = item.id;
    const StockBasis basis = host_.catalogPreferences().basis;
    const auto detail = details_.find(key);
    const InventoryItem* listed = host_.catalogListed(key);
    const InventoryItem previous = detail != details_.end() ? detail->second : listed ? *listed : item;
    // Judged on the raw answer, before `quoteReadKept` fills gaps from the previous item, which
    // would hide that a figure was lost. The answered bases are taken from the raw answer for the
    // same reason.
    const bool lost = DetailMerge::lostFigure(answer, previous, basis);
    InventoryItem kept = quoteReadKept(answer, previous, basis);
    const std::set<StockBasis> answered = DetailMerge::answeredBases(answer);
    if (!acceptDetail(kept, started, !lost, answered)) return;
    if (lost) {
        // With a lost figure, the bases that did answer are noted without a time and the quote
        // read counts as failed. Only a full answer gets a time.
        readRecords_.noteAnswered(key, answered);
        readRecords_.quoteReadFailed(key, started);
    } else {
        readRecords_.readAnswered(key);
        readRecords_.noteAnsweredAt(key, answered, clock_.now());
    }
    // Compared before `kept` is moved away below.
    const bool listChanged = DetailMerge::listFieldsChanged(previous, kept);
    details_.insert_or_assign(key, kept);
    directory_.showSelected(key, std::move(kept));
    if (listChanged) host_.catalogListFieldsChanged();
    bumpQuoteStockRevision();
}

InventoryItem ItemCatalog::quoteReadKept(const InventoryItem& answer, const InventoryItem& previous, StockBasis basis)
{
    // Builds on the new answer in layers: catalog fields from the previous item, then its
    // components when the answer has none, then its stock in the given basis.
    InventoryItem kept = answer.keepingCatalogFields(previous);
    if (!kept.components) kept.components = previous.components;
    return kept.keepingStock(&previous, basis);
}

// MARK: what the composer shows

QuoteLineStock ItemCatalog::quoteStock(const QuoteDraftLine& line, const std::vector<QuoteDraftLine>& lines) const
{
    return quoteLineStock(host_.catalogStock(), line, lines, details_, host_.catalogPreferences().basis,
                          host_.catalogQuote().selectedLocationID());
}

std::vector<QuoteLineStock> ItemCatalog::quoteStocks(const std::vector<QuoteDraftLine>& lines) const
{
    return quoteLineStocks(host_.catalogStock(), lines, details_, host_.catalogPreferences().basis,
                           host_.catalogQuote().selectedLocationID());
}

QuoteLineStockStatus ItemCatalog::quoteStockStatus(const QuoteDraftLine& line, Date now) const
{
    const auto& lines = host_.catalogQuote().lines();
    return QuoteLineStockStatus(quoteStock(line, lines),
                                host_.catalogStock().asOf(line, lines, details_, host_.catalogPreferences().basis),
                                QuoteLineStockStatus::mayHaveItem(line), host_.catalogWasRead(), host_.catalogSyncing(),
                                now, staleLimit(host_.catalogDemo()));
}

std::vector<QuoteLineStockStatus> ItemCatalog::quoteStockStatuses(Date now) const
{
    const std::string location = host_.catalogQuote().selectedLocationID();
    return quoteStockStatusMap(quoteStockStatusInputs(now, location));
}

const std::vector<QuoteLineStockStatus>& ItemCatalog::quoteStockStatuses(Date now, QuoteStockStatusKeeper& keeper,
                                                                        bool itemsKept) const
{
    // Kept in a local because `inputs` is built from a view of it and is used after the statement
    // that builds it.
    const std::string location = host_.catalogQuote().selectedLocationID();
    const QuoteStockStatusInputs inputs = quoteStockStatusInputs(now, location);
    // Returns the keeper's own list by reference, unlike the overload above, which builds a new
    // one at each call.
    return itemsKept ? keeper.update(inputs) : keeper.all(inputs);
}

QuoteStockStatusInputs ItemCatalog::quoteStockStatusInputs(Date now, std::string_view location) const
{
    return QuoteStockStatusInputs{host_.catalogStock(), host_.catalogQuote().lines(), details_,
                                  host_.catalogPreferences().basis, location, host_.catalogWasRead(),
                                  host_.catalogSyncing(), now, staleLimit(host_.catalogDemo())};
}

std::optional<QuoteStockHeader> ItemCatalog::quoteStockHeader(const std::vector<QuoteLineStockStatus>& statuses,
                                                              Date now) const
{
    auto header = QuoteStockHeader::make(statuses, host_.catalogWasRead(), host_.catalogSyncing(),
                                         isRefreshingQuoteStock_, quoteStockRefreshFailed(), now);
    // Demo figures are never read again: nothing to refresh.
    if (header && host_.catalogDemo()) header->refreshTitle.reset();
    return header;
}

bool ItemCatalog::quoteStockRefreshFailed() const
{
    return QuoteStockPassPlan::refreshFailed(host_.catalogStock(), host_.catalogQuote().lines(), details_,
                                             readRecords_.quoteStockFailedAt(), readRecords_.quoteStockRefused());
}

void ItemCatalog::cancelQuoteStockRefresh()
{
    quoteStockReads_->cancel();
    // The cancelled pass no longer counts, so only reads that went past an earlier one can keep
    // the flag up.
    setRefreshingQuoteStock(takeoverRefreshing());
}

void ItemCatalog::updateRefreshingQuoteStock()
{
    setRefreshingQuoteStock(quoteStockReads_->running() || takeoverRefreshing());
}

bool ItemCatalog::takeoverRefreshing() const
{
    const auto& lines = host_.catalogQuote().lines();
    for (const auto& [turn, entry] : itemsWentPast_) {
        (void)turn;
        // Takeovers from an earlier generation no longer concern the lines shown now.
        if (entry.version != host_.catalogGeneration()) continue;
        const std::string& id = entry.id;
        const bool needed = std::any_of(lines.begin(), lines.end(), [this, &id](const QuoteDraftLine& line) {
            const auto item = host_.catalogLineItem(line);
            if (!item) return false;
            if (item->id == id) return true;
            // A line also depends on its item's unassembled counterpart. If a line shows A and A's
            // counterpart is B, a takeover of B keeps the quote refreshing as well.
            const auto counterpart = host_.catalogStock().unassembled(*item, details_);
            return counterpart && counterpart->id == id;
        });
        if (needed) return true;
    }
    return false;
}

// MARK: published state

void ItemCatalog::setRefreshing(bool refreshing)
{
    if (refreshing == isRefreshing_) return;
    // Set before the signal, so that a slot reading the flag gets the new value. An unchanged
    // value returns above and sends nothing.
    isRefreshing_ = refreshing;
    Q_EMIT refreshingChanged();
}

void ItemCatalog::setRefreshingQuoteStock(bool refreshing)
{
    if (refreshing == isRefreshingQuoteStock_) return;
    isRefreshingQuoteStock_ = refreshing;
    Q_EMIT quoteStockChanged();
}

void ItemCatalog::bumpQuoteStockRevision()
{
    // Signals at every call, unlike the flag's setter, because figures or failure records can
    // change while the flag stays the same.
    ++quoteStockRevision_;
    Q_EMIT quoteStockChanged();
}

void ItemCatalog::setDetailError(std::optional<std::string> error)
{
    if (error == detailError_) return;
    detailError_ = std::move(error);
    Q_EMIT detailErrorChanged();
}

void ItemCatalog::forgetReadRecords()
{
    // Cleared first, because the cancel below works out the flag from this map and would otherwise
    // leave it up for forgotten reads. Turns still running then find no entry when they end and
    // record no miss.
    itemsWentPast_.clear();
    cancelQuoteStockRefresh();
    readRecords_.forget();
}

}  // namespace tarnel

#include "moc_ItemCatalog.cpp"
