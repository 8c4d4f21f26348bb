/*
 * Hands out turns on a key to coroutines and keeps later askers waiting. Both forms of start() run
 * the loop in turn(), which judges the key afresh after each wake, then gives a turn, gives up or
 * waits again. A key is held by its current turn in reads_ and by displaced turns in stopped_,
 * which count until their owner calls end(). Ending or displacing a turn wakes the key's waiters
 * through changed(), so an owner must end its turn even after losing its place.
 */
#include "app/models/items/ItemReadGate.h"

#include "app/models/KeyWait.h"
#include "core/planwright/TransportError.h"

#include <algorithm>
#include <chrono>

namespace tarnel {

namespace {

// No seconds means no deadline, while a negative number is raised to 0 and gives a deadline that
// has already come.
std::optional<Clock::Instant> gateDeadline(Clock::Instant now, ItemReadGate::Seconds seconds)
{
    if (!seconds) return std::nullopt;
    const double clamped = std::max(0.0, *seconds);
    return now + std::chrono::duration_cast<Clock::Instant::duration>(std::chrono::duration<double>(clamped));
}

void throwIfStopped(const std::stop_token& stop)
{
    if (stop.stop_requested()) throw TransportError(TransportError::Code::cancelled);
}

}  // namespace

// The wait belongs to this call alone and is listed under no key, so changes at a gate do not cut
// the pause short. A stop ends it with a cancelled error.
QCoro::Task<> pauseUnlessStopped(Clock& clock, double seconds, std::stop_token stop)
{
    KeyWait wait;
    auto waiting = wait.until(clock, gateDeadline(clock.monotonic(), seconds), stop);
    co_await std::move(waiting);
    throwIfStopped(stop);
}

void ItemReadGate::Turn::supersede()
{
    superseded_ = true;
    // The action is taken out of its slot before it runs, so a second call, even one made from
    // inside the action, finds nothing to run.
    if (auto action = std::exchange(onSuperseded, {})) action();
}

QCoro::Task<ItemReadGate::TurnPtr> ItemReadGate::start(std::string key, Seconds patience, Seconds joinWait,
                                                       std::stop_token stop)
{
    auto givenTask = turn(std::move(key), patience, joinWait, std::nullopt, {}, false, stop);
    TurnPtr given = co_await std::move(givenTask);
    if (!given) throw TransportError(TransportError::Code::cancelled);
    co_return given;
}

QCoro::Task<ItemReadGate::TurnPtr> ItemReadGate::start(std::string key, Seconds within,
                                                       std::function<bool()> stillWanted, std::stop_token stop)
{
    std::function<bool()> giveUp;
    // turn() asks whether to give up, the opposite question, so the answer is inverted. Without
    // `stillWanted` the asker leaves only by its deadline or a stop.
    if (stillWanted) giveUp = [stillWanted = std::move(stillWanted)] { return !stillWanted(); };
    auto turnTask = turn(std::move(key), std::nullopt, std::nullopt, within, std::move(giveUp), true, stop);
    co_return co_await std::move(turnTask);
}

QCoro::Task<ItemReadGate::TurnPtr> ItemReadGate::turn(std::string key, Seconds patience, Seconds joinWait,
                                                      Seconds within, std::function<bool()> giveUp, bool background,
                                                      std::stop_token stop)
{
    // The deadlines count from the first ask, not from each wake, so a key that changes often
    // cannot stretch them: asked at 10 with a patience of 2, patience is over at 12 however many
    // wakes came between.
    const Instant asked = clock_->monotonic();
    const auto patienceDeadline = gateDeadline(asked, patience);
    const auto withinDeadline = gateDeadline(asked, within);
    const auto joinDeadline = gateDeadline(asked, joinWait);
    throwIfStopped(stop);
    for (;;) {
        const Instant now = clock_->monotonic();
        const auto currentEntry = reads_.find(key);
        const TurnPtr current = currentEntry == reads_.end() ? nullptr : currentEntry->second;
        const auto stoppedEntry = stopped_.find(key);
        // These are copies, so they stay valid while the steps below change the maps and run the
        // actions of superseded turns.
        const std::vector<TurnPtr> stopped =
            stoppedEntry == stopped_.end() ? std::vector<TurnPtr>{} : stoppedEntry->second;

        if (!current && stopped.empty()) co_return goAhead(key, background, {});

        const bool patienceOver = patienceDeadline && *patienceDeadline <= now;
        std::vector<TurnPtr> holders = stopped;
        if (current) holders.push_back(current);
        // One foreground holder is enough to rule out going past. The list cannot be empty here,
        // as a free key was given away above.
        const bool joinCounts = joinDeadline && std::all_of(holders.begin(), holders.end(),
                                                            [](const TurnPtr& holder) { return holder->background(); });

        if (joinCounts && *joinDeadline <= now) {
            std::vector<TurnPtr> passed;
            for (const TurnPtr& holder : holders) {
                // Only a turn whose request is in flight is superseded and remembered as passed.
                // One withdrawn in time, or not sent, leaves no read to wait for.
                if (holder->handoff()->withdraw() || !holder->sent()) continue;
                holder->supersede();
                passed.push_back(holder);
            }
            // The current turn must move to stopped_ before goAhead() writes over its place in
            // reads_, or the key would no longer count it as a holder. If its action has already
            // ended it, there is nothing left to move.
            if (current) displaceCurrent(key);
            co_return goAhead(key, background, std::move(passed));
        }

        // Patience allows taking over a queued request but not one in flight, so a single sent
        // turn among the stopped ones keeps the asker waiting.
        if (patienceOver &&
            std::none_of(stopped.begin(), stopped.end(), [](const TurnPtr& turn) { return turn->sent(); })) {
            if (!current) co_return goAhead(key, background, {});
            if (current->handoff()->withdraw() || !current->sent()) {
                displaceCurrent(key);
                co_return goAhead(key, background, {});
            }
        }

        if (!current && giveUp && giveUp()) co_return TurnPtr{};
        // This comes after the ways to get a turn, so a key found free just as the time runs out
        // is still given.
        if (withinDeadline && *withinDeadline <= now) co_return TurnPtr{};

        std::optional<Instant> until;
        const auto earliest = [&until](const std::optional<Instant>& candidate) {
            if (candidate && (!until || *candidate < *until)) until = candidate;
        };
        // A deadline that is over but did not help is left out, or the wait would end at once and
        // the loop would spin. With patience until 12 and a join wait until 15, the first wait
        // ends at 12 and, if the request was sent, the next at 15.
        if (!patienceOver) earliest(patienceDeadline);
        earliest(withinDeadline);
        if (joinCounts) earliest(joinDeadline);
        // The flag is copied before the suspension because the gate may be destroyed meanwhile.
        // After the wait it has to be tested before any member is touched.
        const std::shared_ptr<bool> alive = alive_;
        auto waiting = wait(key, until, stop);
        co_await std::move(waiting);
        if (!*alive) throw TransportError(TransportError::Code::cancelled);
        throwIfStopped(stop);
    }
}

ItemReadGate::TurnPtr ItemReadGate::goAhead(const std::string& key, bool background, std::vector<TurnPtr> passed)
{
    auto given = std::make_shared<Turn>(background);
    given->passed_ = std::move(passed);
    reads_[key] = given;
    return given;
}

void ItemReadGate::displaceCurrent(const std::string& key)
{
    const auto current = reads_.find(key);
    if (current == reads_.end()) return;
    stopped_[key].push_back(current->second);
    reads_.erase(current);
    changed(key);
}

// The turn is matched by pointer, since a later turn may be current under the same key. If B
// displaced A, ending A takes it from the stopped list and leaves B in place.
void ItemReadGate::end(const std::string& key, const TurnPtr& turn)
{
    if (!turn || turn->ended_) return;
    turn->ended_ = true;
    if (const auto current = reads_.find(key); current != reads_.end() && current->second == turn) {
        reads_.erase(current);
    } else if (const auto list = stopped_.find(key); list != stopped_.end()) {
        std::erase(list->second, turn);
        // An empty list must go, because held() asks only whether the key is present.
        if (list->second.empty()) stopped_.erase(list);
    }
    changed(key);
}

// A turn that went past nothing gets true at once, without waiting. A stop is tested first, so a
// stopped caller gets the error even when all have ended.
QCoro::Task<bool> ItemReadGate::passedReadsEnded(std::string key, TurnPtr turn, Seconds within, std::stop_token stop)
{
    const auto deadline = gateDeadline(clock_->monotonic(), within);
    for (;;) {
        const auto& passed = turn->passed();
        const bool allEnded =
            std::all_of(passed.begin(), passed.end(), [](const TurnPtr& each) { return each->ended(); });
        throwIfStopped(stop);
        if (allEnded) co_return true;
        if (deadline && *deadline <= clock_->monotonic()) co_return false;
        const std::shared_ptr<bool> alive = alive_;
        auto waiting = wait(key, deadline, stop);
        co_await std::move(waiting);
        if (!*alive) throw TransportError(TransportError::Code::cancelled);
    }
}

QCoro::Task<> ItemReadGate::wait(std::string key, std::optional<Instant> until, std::stop_token stop)
{
    auto waiter = std::make_shared<KeyWait>();
    waiters_[key].push_back(waiter);
    const std::shared_ptr<bool> alive = alive_;
    auto waiting = waiter->until(*clock_, until, stop);
    co_await std::move(waiting);
    if (!*alive) co_return;
    if (const auto list = waiters_.find(key); list != waiters_.end()) {
        std::erase(list->second, waiter);
        if (list->second.empty()) waiters_.erase(list);
    }
}

void ItemReadGate::changed(const std::string& key)
{
    const auto list = waiters_.find(key);
    if (list == waiters_.end()) return;
    // All waiters are woken, not just the first, because each has its own deadlines and rules for
    // judging the key.
    for (const auto& waiter : list->second) KeyWait::wake(waiter);
}

bool ItemReadGate::held(const std::string& key) const { return reads_.contains(key) || stopped_.contains(key); }

std::size_t ItemReadGate::waiting(const std::string& key) const
{
    const auto list = waiters_.find(key);
    if (list == waiters_.end()) return 0;
    // A resumed waiter stays listed until its coroutine takes it off, so it is not counted here.
    return static_cast<std::size_t>(
        std::count_if(list->second.begin(), list->second.end(), [](const auto& waiter) { return !waiter->resumed(); }));
}

}  // namespace tarnel
