/*
 * Reads the quote's items from Zoho one after another and merges the answers into the model, in a
 * pass that runs while the quote is on screen. refresh() and the line events lead to start(),
 * which gets its list from QuoteStockPassPlan and launches run(). For each item run() pauses,
 * takes a turn at the gate, reads on the thread pool, then merges the answer or lets the plan
 * decide what a failure means. task_ admits one pass at a time, and pass_ shows the other methods
 * which item it is at.
 */
#include "app/models/quote/QuoteStockReads.h"

#include "app/models/Blocking.h"
#include "app/models/KeyWait.h"
#include "core/planwright/TransportError.h"
#include "core/zoho/ZohoClient.h"
#include "core/zoho/ZohoRequestErrors.h"

#include <algorithm>
#include <set>

namespace tarnel {

namespace {

// One quote read raced against its turn's supersession: whichever comes first resumes the pass; a
// read that lost the race still finishes, and `afterRead` then ends its turn.
struct QuoteReadRace {
    // Shared, because the turn's onSuperseded hook keeps a copy of its own.
    std::shared_ptr<KeyWait> wait = std::make_shared<KeyWait>();
    // Still empty after the wake when the turn was superseded or the pass was stopped first.
    std::optional<blocking::Outcome<InventoryItem>> result;
    std::function<void()> afterRead;
};

// Holds the race by shared pointer because it may outlive the pass's interest in the read. The
// result is stored before the wake, so the resumed pass finds it.
QCoro::Task<> watchQuoteRead(blocking::ThreadPoolCall<InventoryItem> call, std::shared_ptr<QuoteReadRace> race)
{
    auto got = co_await call;
    race->result = std::move(got);
    // The exchange empties the hook before it runs, so it runs once and lets go of the turn it
    // captured.
    if (race->afterRead) std::exchange(race->afterRead, {})();
    KeyWait::wake(race->wait);
}

// Needs a failure that is not null. Cancellation is sorted out first through kindOf; the two Zoho
// limits are told apart by their exception types.
QuoteStockPassPlan::ReadFailure::Kind failureKind(const std::exception_ptr& failure)
{
    using Kind = QuoteStockPassPlan::ReadFailure::Kind;
    if (kindOf(failure) == ErrorKind::cancelled) return Kind::cancelled;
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

bool holdsKey(const std::vector<InventoryItem>& items, const std::string& key)
{
    return std::ranges::any_of(items, [&key](const InventoryItem& item) { return item.id == key; });
}

}  // namespace

// Keeps pointers to the gate, the records and the clock, so these must outlive it.
QuoteStockReads::QuoteStockReads(Model model, ItemReadGate& gate, ItemReadRecords& records, Clock& clock, double pause)
    : model_(std::move(model)), gate_(&gate), records_(&records), clock_(&clock), pause_(pause)
{
}

// MARK: asking for a pass

void QuoteStockReads::refresh(bool force)
{
    // A pass under way goes on, whatever `force` says, unless the item it is at has left the
    // quote. start() sets pass_ before task_, so pass_ is there whenever task_ is.
    if (task_) {
        const auto& reading = pass_->reading;
        if (reading && !holdsKey(model_.quoteItems(), *reading)) restart(force);
        return;
    }
    start(QuoteStockPassPlan(force, records_->reads()));
}

void QuoteStockReads::linesAppeared()
{
    linesOnScreen_ = true;
    // Remembered so that linesChanged() can tell a new set or order of lines from an edit within a
    // line.
    lineIDs_ = lineIDs(model_.lines());
    refresh(false);
}

void QuoteStockReads::linesLeftScreen()
{
    linesOnScreen_ = false;
    cancel();
}

void QuoteStockReads::linesChanged()
{
    if (!linesOnScreen_) return;
    auto ids = lineIDs(model_.lines());
    // A quantity or rate changes no item and no order: the stock needs no read for it.
    if (ids == lineIDs_) return;
    lineIDs_ = std::move(ids);
    refresh(false);
}

bool QuoteStockReads::aboutToRead(const std::string& key) const
{
    // True during the pause, the wait for a turn and the time until the request is sent; once the
    // handoff is sent the read is no longer ahead.
    return task_ && pass_->reading == key && !(pass_->handoff && pass_->handoff->isSent());
}

bool QuoteStockReads::wanted(const Pass& pass, const std::string& key) const
{
    return pass.plan.wanted(key, model_.state());
}

void QuoteStockReads::start(const QuoteStockPassPlan& plan)
{
    if (task_ || !model_.mayStart()) return;
    std::vector<InventoryItem> list = plan.candidates(model_.state());
    if (!plan.starts(list)) return;
    // Comes after the checks above, so a forced request that starts nothing leaves the earlier
    // refusals standing.
    if (plan.force()) records_->clearQuoteRefusals();
    pass_ = std::make_shared<Pass>(plan);
    ModelTask::startIn(task_, [&](std::stop_token stop) {
        // Running from here on: the pass may end before its first await.
        model_.runningChanged();
        // The generation, client and organization are fixed here for the whole pass; run() later
        // compares this generation with the model's to notice that the quote moved on.
        return run(std::move(list), pass_, model_.generation(), model_.client(), model_.organizationID(),
                   std::move(stop));
    });
}

void QuoteStockReads::restart(bool force)
{
    // Keeps the old pass and its plan alive while start() replaces pass_.
    const std::shared_ptr<Pass> old = pass_;
    // Asked before cancel(): `sent` is true when there was a handoff and it could no longer be
    // withdrawn, and the new plan is told so.
    const bool sent = old->handoff && !old->handoff->withdraw();
    cancel();
    start(old->plan.restarted(force, sent));
}

void QuoteStockReads::cancel()
{
    cancelTask(task_);
    model_.runningChanged();
}

// MARK: the pass

QCoro::Task<> QuoteStockReads::run(std::vector<InventoryItem> list, std::shared_ptr<Pass> pass, Generation generation,
                                   std::shared_ptr<ZohoClient> client, std::string organizationID, std::stop_token stop)
{
    using Then = QuoteStockPassPlan::FailureOutcome::Then;
    // The coroutine can outlast this object, so gone() is asked after each await before a member
    // is used. current() reads model_ and has to come after that test.
    const std::weak_ptr<bool> alive = alive_;
    const auto gone = [&alive] { return !alive.lock(); };
    const bool force = pass->plan.force();
    // Items a forced pass found held and moved to the end. With A held, the list A, B, C becomes
    // A, B, C, A, and the second A waits at the gate instead of being set aside again.
    std::set<std::string> setAside;
    const auto current = [&] { return model_.generation() == generation && !stop.stop_requested(); };
    const auto onScreen = [this] { return model_.onScreen(); };
    Then then = Then::nextEntry;

    for (std::size_t at = 0; at < list.size() && then == Then::nextEntry; ++at) {
        if (pass->plan.budgetSpent()) {
            then = Then::finish;
            break;
        }
        if (!onScreen()) {
            then = Then::stop;
            break;
        }
        // A copy, because the push_back below can move the list's storage; the loop reads size()
        // afresh for the same growing list.
        const InventoryItem item = list[at];
        const std::string key = item.id;
        if (!wanted(*pass, key)) continue;

        pass->reading = key;
        pass->started = 0;
        ItemReadGate::TurnPtr turn;
        bool turnHandedOff = false;
        std::exception_ptr failure;
        // Needed on every way out of an entry once `reading` is set, except when the object is
        // gone, since it reaches gate_ through `this`. The handoff is consulted before it is
        // reset, and a turn handed to a late read is not ended here.
        const auto endEntry = [&] {
            pass->plan.entryEnded(pass->handoff && pass->handoff->isSent());
            pass->reading.reset();
            pass->handoff.reset();
            if (turn && !turnHandedOff) gate_->end(key, turn);
        };

        auto pause = outcomeOf(pauseUnlessStopped(*clock_, pause_, stop));
        auto paused = co_await pause;
        if (gone()) co_return;
        // A failure here or at the gate is carried along, not thrown: the steps between are
        // skipped and it meets read failures at afterFailure below.
        failure = blocking::failure(paused);

        if (!failure && !setAside.contains(key) && gate_->held(key)) {
            // Another read has the item: a routine pass leaves it, a forced one comes back to it.
            if (force) {
                setAside.insert(key);
                list.push_back(item);
            }
            endEntry();
            continue;
        }
        if (!failure) {
            const auto within = pass->plan.turnWithin(setAside.contains(key), clock_->now());
            // The gate may ask this after the object has gone, so `alive` is tested before
            // wanted() touches a member.
            const auto stillWanted = [this, alive, pass, key] { return alive.lock() && wanted(*pass, key); };
            auto asking = outcomeOf(gate_->start(key, within, stillWanted, stop));
            auto asked = co_await asking;
            if (gone()) co_return;
            failure = blocking::failure(asked);
            if (!failure) turn = blocking::value(asked);
        }
        // No turn and no failure leaves three cases: the pass has ended, the item is no longer
        // wanted, or the wait ran out.
        if (!failure && !turn) {
            if (!current()) {
                endEntry();
                co_return;
            }
            if (wanted(*pass, key)) {
                // The hold ran out while another read kept the item.
                records_->refuseQuoteRead(key);
                // The other items set aside would wait on the same spent hold, so those still
                // wanted are refused too, and the pass finishes.
                for (std::size_t later = at + 1; later < list.size(); ++later) {
                    const std::string& other = list[later].id;
                    if (setAside.contains(other) && wanted(*pass, other)) records_->refuseQuoteRead(other);
                }
                model_.recorded();
                then = Then::finish;
            }
            endEntry();
            continue;
        }
        // The wait for the turn may have been long, so the screen and the item are checked again
        // before a request is spent.
        if (!failure && !onScreen()) {
            endEntry();
            then = Then::stop;
            break;
        }
        if (!failure && !wanted(*pass, key)) {
            endEntry();
            continue;
        }

        std::optional<InventoryItem> answer;
        bool superseded = false;
        if (!failure) {
            // Numbered before the request goes out, so merge and quoteReadFailed are given when
            // this read began relative to others.
            pass->started = records_->nextRead();
            pass->handoff = turn->handoff();
            auto reading =
                startOnThreadPool([client, item, organizationID, background = !force, handoff = turn->handoff(), stop] {
                    return client->detail(item, organizationID, false, background, true, {}, handoff, stop);
                });
            const auto race = std::make_shared<QuoteReadRace>();
            (void)watchQuoteRead(std::move(reading), race);
            turn->onSuperseded = [wait = race->wait] { KeyWait::wake(wait); };
            // A turn superseded before the hook was set would not call it, so the flag is tested
            // once by hand.
            if (turn->superseded()) KeyWait::wake(race->wait);
            auto racing = race->wait->until(*clock_, std::nullopt, stop);
            co_await std::move(racing);
            if (gone()) co_return;
            turn->onSuperseded = nullptr;
            // The result is looked at first: a read that finished counts as finished even if its
            // turn was superseded, though its answer is then not merged.
            if (race->result) {
                failure = blocking::failure(*race->result);
                if (!failure) answer = std::move(blocking::value(*race->result));
            } else if (turn->superseded()) {
                // The read that went past answers for the item; this one's turn ends when it finishes.
                superseded = true;
                turnHandedOff = true;
                race->afterRead = [this, alive, key, turn] {
                    if (alive.lock()) gate_->end(key, turn);
                };
            } else {
                // Neither an answer nor a superseded turn: the wait has no time limit, so the stop
                // ended it.
                failure = std::make_exception_ptr(TransportError(TransportError::Code::cancelled));
            }
        }

        if (superseded) {
            endEntry();
            continue;
        }
        // An answer that arrives together with a stop is treated as cancelled, so it is not
        // merged.
        if (answer && stop.stop_requested())
            failure = std::make_exception_ptr(TransportError(TransportError::Code::cancelled));
        if (answer && !failure) {
            // The quote has moved on to another generation, so the answer is dropped and nothing
            // is recorded.
            if (model_.generation() != generation) {
                endEntry();
                co_return;
            }
            if (!turn->superseded() && !onScreen()) {
                endEntry();
                then = Then::stop;
                break;
            }
            if (!turn->superseded() && holdsKey(model_.quoteItems(), key))
                model_.merge(item, std::move(*answer), pass->started);
            endEntry();
            continue;
        }

        QuoteStockPassPlan::ReadFailure read;
        read.kind = failureKind(failure);
        read.passEnded = !current();
        read.turnSuperseded = turn && turn->superseded();
        // A failure in the pause or at the gate has no handoff, so it does not count as withdrawn.
        read.withdrawn = pass->handoff && !pass->handoff->isSent();
        const auto outcome = pass->plan.afterFailure(read);
        if (outcome.then == Then::endUntouched) {
            endEntry();
            co_return;
        }
        // `started` is still 0 when the failure came before a read began.
        if (outcome.recordFailure) records_->quoteReadFailed(key, pass->started);
        if (outcome.refuseItem) records_->refuseQuoteRead(key);
        if (outcome.refuseRest) {
            for (std::size_t later = at + 1; later < list.size(); ++later) {
                const std::string& other = list[later].id;
                if (other != key && wanted(*pass, other)) records_->refuseQuoteRead(other);
            }
        }
        // One announcement covers whatever this failure recorded, the refused rest included.
        if (outcome.recordFailure || outcome.refuseItem || outcome.refuseRest) model_.recorded();
        endEntry();
        then = outcome.then;
    }

    // A stopped or outdated pass leaves task_ alone, because restart() may already have put the
    // next pass there.
    if (gone() || !current()) co_return;
    if (then == Then::stop) {
        cancel();
        co_return;
    }
    // Reset before the announcement, so listeners find no pass running.
    task_.reset();
    model_.runningChanged();
}

}  // namespace tarnel
