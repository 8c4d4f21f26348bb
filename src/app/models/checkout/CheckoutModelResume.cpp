// A start whose answer was lost: the server is asked what became of its key at once, then after
// waits that back off to a minute while the quote is on screen; the quote is held while nobody
// can tell, and the asking stalls after ten minutes until the staff ask again.
#include "app/models/checkout/CheckoutModel.h"

#include "app/models/StaleGuard.h"
#include "core/checkout/CheckoutStart.h"
#include "core/planwright/PlanwrightError.h"

#include <algorithm>
#include <cmath>

namespace tarnel {


std::optional<double> CheckoutModel::heldUntil(const std::string& quoteID)
{
    const auto access = service_.access();
    if (!access) return std::nullopt;
    const auto found = startHeldUntil_.find(scope(*access, quoteID));
    if (found == startHeldUntil_.end()) return std::nullopt;
    return found->second;
}

// The state of a running inquiry comes first, then a start still out for the same client and
// organization, then a hold left by an inquiry that could not tell.
std::optional<CheckoutModel::StartWait> CheckoutModel::startWait(const std::string& quoteID) const
{
    if (!keyCurrent()) return std::nullopt;
    if (const auto found = resolving_.find(quoteID); found != resolving_.end()) return found->second;
    // The owner numbers are the model's own bookkeeping; asking for one here changes no answer.
    auto& self = const_cast<CheckoutModel&>(*this);
    const auto access = service_.access();
    // The mark with the "new:" prefix stands for a start this sign-in is itself sending; it is not
    // reported as held.
    if (!busy_.count("new:" + quoteID) && access) {
        if (const auto out = startsOut_.find(quoteID); out != startsOut_.end()) {
            for (const StartOut& each : out->second)
                if (each.client.lock() == access->client && each.organizationID == access->organizationID)
                    return StartWait::held;
        }
    }
    if (self.heldUntil(quoteID)) return StartWait::held;
    return std::nullopt;
}

void CheckoutModel::resolveStart(const std::string& quoteID, const std::string& operationKey,
                                 const ServerAccess& access, double gaveUp, bool again)
{
    // A repeated question keeps the state on show, so a quote that is preparing does not flip back
    // to checking at each poll.
    if (!again) resolving_[quoteID] = StartWait::checking;
    Sent sent{access, ++sequence_, service_.accountChecks()};
    keep(ModelTask::start([&](std::stop_token) { return askStatus(quoteID, operationKey, sent, gaveUp); }));
}

// Asks once what became of the key and ends in one of three ways: the matter is closed, another
// question is scheduled through resumeStart, or the quote is held for a while.
QCoro::Task<> CheckoutModel::askStatus(std::string quoteID, std::string operationKey, Sent sent, double gaveUp)
{
    const StaleGuard<CheckoutModel> guard(this);
    auto call = service_.startStatus(sent.access, operationKey);
    auto got = co_await call;
    if (guard.stale()) co_return;
    CheckoutModel& model = *guard;
    // Built from the access the question was sent under, so the key is looked up and held for that
    // account even if another has signed in since.
    const StartScope startScope = model.scope(sent.access, quoteID);
    const bool sameSignIn = model.currentKey() == sent.access.key;
    const bool reserved = model.keyReserved(startScope, operationKey);
    const auto record = model.resuming_.find(quoteID);
    const bool accessSame = model.stillSent(sent);

    if (const std::exception_ptr failure = blocking::failure(got)) {
        const bool signedOut = model.reportSignedOut(failure, sent.access.client);
        // Nobody on screen waits for this answer any more. If the key is still reserved the
        // outcome stays open, so its own account gets a hold: a start given up at 1000 is held
        // until 1120.
        if (!sameSignIn || !reserved) {
            if (reserved) model.hold(startScope, gaveUp + startSettlesAfter);
            model.announce();
            co_return;
        }
        if (record != model.resuming_.end() && record->second->operationKey == operationKey)
            record->second->sending = false;
        // With the access unchanged or the sign-in ended, asking stops. If only the access changed
        // under the same sign-in, the failure says little about the key and the question is put
        // again later.
        if (accessSame || signedOut) {
            model.resolving_.erase(quoteID);
            model.endResuming(quoteID);
            // No hold is placed once the server has shown that it knows operation keys.
            if (model.keysTaken_ != std::optional<bool>(true)) model.hold(startScope, gaveUp + startSettlesAfter);
        } else {
            model.resumeStart(quoteID, operationKey, gaveUp);
        }
        model.announce();
        co_return;
    }

    const std::optional<CheckoutStart>& answer = blocking::value(got);
    // No answer at all and an unknown key both leave the outcome open and lead to a hold; only the
    // former also records in keysTaken_ that the server does not take keys.
    const bool nothingKnown = !answer || answer->state == CheckoutStart::State::unknown;
    if (!sameSignIn || !reserved) {
        if (reserved && nothingKnown) model.hold(startScope, gaveUp + startSettlesAfter);
        model.announce();
        co_return;
    }
    if (record != model.resuming_.end() && record->second->operationKey == operationKey)
        record->second->sending = false;
    // The answer came under an access or account read that no longer stands, so it is not used and
    // the question is repeated.
    if (!accessSame) {
        model.resumeStart(quoteID, operationKey, gaveUp);
        model.announce();
        co_return;
    }
    if (nothingKnown) {
        model.resolving_.erase(quoteID);
        model.endResuming(quoteID);
        if (!answer) model.keysTaken_ = false;
        model.hold(startScope, gaveUp + startSettlesAfter);
        model.announce();
        co_return;
    }
    model.keysTaken_ = true;
    std::optional<RegisterCheckout> mine;
    // A checkout of another quote is not taken; mine then stays empty and a ready start falls back
    // to reading the quote.
    if (answer->checkout && quoteOf(*answer->checkout) == quoteID) {
        mine = answer->checkout;
        model.merge(*mine);
    }
    switch (answer->state) {
    case CheckoutStart::State::preparing:
        model.resolving_[quoteID] = StartWait::preparing;
        model.resumeStart(quoteID, operationKey, gaveUp);
        break;
    case CheckoutStart::State::ready:
        model.resolving_.erase(quoteID);
        model.endResuming(quoteID);
        if (!mine) {
            model.load(quoteID);
            break;
        }
        // The key is given up only with the checkout in hand. The branch above, which has none,
        // leaves it reserved.
        model.retire(startScope, operationKey);
        if (model.speaks(quoteID, *mine)) {
            // Read before settle runs, so reconcile compares this request with the doubt as it
            // stood when the answer arrived.
            const std::int64_t doubt = model.doubted_.count(quoteID) ? model.doubted_[quoteID] : 0;
            model.settle(quoteID, sent.number);
            model.reconcile(quoteID, doubt < sent.number);
            if (mine->problem) model.setNotice(quoteID, *mine->problem, SimpleNotice::refusal);
        }
        break;
    case CheckoutStart::State::failed: {
        model.resolving_.erase(quoteID);
        model.endResuming(quoteID);
        // A retryable failure keeps the key reserved; one that is final, or that carries no error
        // details, gives it up.
        if (!answer->error || !answer->error->retryable) model.retire(startScope, operationKey);
        const std::string code = answer->error ? answer->error->code : std::string();
        const std::string message = answer->error ? answer->error->message : std::string();
        // The text is the first available of the wording for the code, the server's own message
        // and the general failure sentence.
        std::string text = CheckoutStart::refusal(code, message).value_or(message);
        if (text.empty()) text = std::string(startFailed);
        model.setNotice(quoteID, text, SimpleNotice::refusal);
        break;
    }
    case CheckoutStart::State::none:
        model.resolving_.erase(quoteID);
        model.endResuming(quoteID);
        break;
    // Already dealt with through nothingKnown above; listed so that the switch names the state.
    case CheckoutStart::State::unknown: break;
    }
    model.announce();
}

// Keeps one record per quote. The same key goes on with its record, so the backoff and the ten
// minutes span all its questions; a different key starts a fresh record.
void CheckoutModel::resumeStart(const std::string& quoteID, const std::string& operationKey, double gaveUp)
{
    std::shared_ptr<Resuming> record;
    if (const auto found = resuming_.find(quoteID); found != resuming_.end()) {
        // The old wait is cancelled first, so two timers never run for one quote.
        if (found->second->timer) found->second->timer->cancel();
        found->second->timer.reset();
        if (found->second->operationKey == operationKey) record = found->second;
    }
    if (!record) {
        record = std::make_shared<Resuming>();
        record->operationKey = operationKey;
        record->gaveUp = gaveUp;
        record->since = timing_.now();
    }
    resuming_[quoteID] = record;
    waitToResume(quoteID, record);
}

void CheckoutModel::waitToResume(const std::string& quoteID, const std::shared_ptr<Resuming>& record)
{
    // With the default settings the waits are 3, 6, 12, 24 and 48 seconds; the next would be 96
    // and is cut to 60, as are all later ones.
    const double wait = std::min(std::max(0.0, startPollAfter) * std::pow(2.0, record->attempt), resumeMaxDelay);
    ++record->attempt;
    // The record owns the timer, so the waiting coroutine refers back to it weakly; a strong
    // reference would keep both alive.
    const std::weak_ptr<Resuming> weak = record;
    record->timer = ModelTask::start([&](std::stop_token stop) { return resumeAfter(quoteID, weak, wait, stop); });
}

QCoro::Task<> CheckoutModel::resumeAfter(std::string quoteID, std::weak_ptr<Resuming> record, double seconds,
                                         std::stop_token stop)
{
    // Holds the model weakly: a wait does not keep it alive, and a cancelled one calls nothing.
    const StaleGuard<CheckoutModel> guard(this, stop);
    auto pause = outcomeOf(timing_.pause(seconds, stop));
    co_await pause;
    if (guard.stale()) co_return;
    // The record is gone if the inquiry ended or another key took its place during the wait.
    const auto living = record.lock();
    if (!living) co_return;
    // Cleared before tryResume, which may set the next timer; clearing afterwards would drop that
    // new wait.
    living->timer.reset();
    guard->tryResume(quoteID, living);
}

void CheckoutModel::tryResume(const std::string& quoteID, const std::shared_ptr<Resuming>& record)
{
    sync();
    const auto found = resuming_.find(quoteID);
    // Compared by identity, not by quote: a record replaced meanwhile must not ask, nor may one
    // whose question is still out.
    if (found == resuming_.end() || found->second != record || record->sending) return;
    const auto access = service_.access();
    if (access && !keyReserved(scope(*access, quoteID), record->operationKey)) {
        resuming_.erase(found);
        return;
    }
    if (!resolving_.count(quoteID)) {
        resuming_.erase(quoteID);
        return;
    }
    const Date now = timing_.now();
    if (now.secondsSince(record->since) >= resumeGivesUpAfter) {
        // The record stays in resuming_, because checkAgain needs its key to take the inquiry up
        // again.
        resolving_[quoteID] = StartWait::stalled;
        announce();
        return;
    }
    const auto shown = lastShown_.find(quoteID);
    // Polling pauses for a quote not shown lately: one last shown 10 seconds ago is still asked
    // about, one at 20 is not. The record is kept, without a timer.
    if (shown == lastShown_.end() || now.secondsSince(shown->second) > shownWithin) return;
    if (!access || access->key != currentKey()) {
        // Nothing can be sent without the right access, yet the attempt counts, so these waits
        // grow as well.
        waitToResume(quoteID, record);
        return;
    }
    // Set before the request goes out and cleared by askStatus, which keeps a second question from
    // overtaking the first.
    record->sending = true;
    resolveStart(quoteID, record->operationKey, *access, record->gaveUp, true);
}

void CheckoutModel::endResuming(const std::string& quoteID)
{
    const auto found = resuming_.find(quoteID);
    if (found == resuming_.end()) return;
    if (found->second->timer) found->second->timer->cancel();
    resuming_.erase(found);
}

// Takes up a stalled inquiry at the staff's request; in every other state it does nothing. The key
// and the time the start was given up stay, while the ten minutes and the backoff begin anew.
void CheckoutModel::checkAgain(const std::string& quoteID)
{
    sync();
    const auto waiting = resolving_.find(quoteID);
    const auto record = resuming_.find(quoteID);
    if (waiting == resolving_.end() || waiting->second != StartWait::stalled || record == resuming_.end()) return;
    // A shared copy keeps the record alive while tryResume may erase it from the map.
    const std::shared_ptr<Resuming> held = record->second;
    resolving_[quoteID] = StartWait::checking;
    held->since = timing_.now();
    held->attempt = 0;
    // Counts the request as a showing of the quote; otherwise tryResume could return at its test
    // of recent display.
    lastShown_[quoteID] = timing_.now();
    tryResume(quoteID, held);
    announce();
}

}  // namespace tarnel
