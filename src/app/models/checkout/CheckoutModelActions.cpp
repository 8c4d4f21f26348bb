// Checking and cancelling a checkout: one action at a time per checkout, never retried on its own;
// an action whose outcome is unknown makes the quote's card uncertain until a later answer.
#include "app/models/checkout/CheckoutModel.h"

#include "app/models/StaleGuard.h"
#include "core/planwright/PlanwrightError.h"

#include <chrono>

namespace tarnel {

// Views call this and cancel; both pass through request, which holds the guards against double
// sending and against acting on an outdated copy.
void CheckoutModel::check(const RegisterCheckout& checkout) { request(RegisterCheckoutAction::check, checkout); }

void CheckoutModel::cancel(const RegisterCheckout& checkout) { request(RegisterCheckoutAction::cancel, checkout); }

// The checks run from cheapest to most binding: the busy mark by id, whether the state permits the
// action, the sign-in, then the set of actions still out. Only after the last one is anything
// marked or sent.
void CheckoutModel::request(RegisterCheckoutAction action, RegisterCheckout checkout)
{
    sync();
    if (busy_.count(checkout.id)) return;
    // Looks the checkout up anew at each call and falls back to the caller's copy when the model
    // holds none, so permission is judged by the newest known state and not by what the view last
    // drew.
    const auto heldCopy = [&] {
        const auto held = known_.find(checkout.id);
        return held != known_.end() ? held->second : checkout;
    };
    if (!permits(heldCopy(), action)) return;
    const std::string quoteID = quoteOf(checkout);
    // Notices stand under the quote id while busy marks stand under the checkout id, so both ids
    // are needed from here on.
    dropNotice(quoteID);
    if (service_.isDemo()) {
        RegisterCheckout changedCopy;
        const Date now = Date::fromTimePoint(std::chrono::system_clock::now());
        try {
            changedCopy = action == RegisterCheckoutAction::check ? demo_.check(checkout.id, now)
                                                                 : demo_.cancel(checkout.id, now);
        } catch (const std::exception& error) {
            notices_[quoteID] = error.what();
            announce();
            return;
        }
        store(changedCopy);
        showDemoList();
        saveDemo(quoteID);
        if (changedCopy.state == RegisterCheckout::State::completed)
            Q_EMIT status("Demo sale for quote " + changedCopy.number + " recorded", ToastKind::confirmation);
        announce();
        return;
    }
    const auto access = service_.access();
    if (!access) {
        noAccessNotice(quoteID);
        announce();
        return;
    }
    const RegisterCheckout sentCopy = heldCopy();
    const StartScope actionScope = scope(*access, checkout.id);
    // busy_ knows only the id; this set also knows the owner and organization, so an action still
    // out from an earlier sign-in of the same account blocks a second one.
    if (actionsOut_.count(actionScope)) return;
    busy_.insert(checkout.id);
    actionsOut_.insert(actionScope);
    // The sequence number is drawn at sending, not at answering, so settle can weigh this answer
    // by when it was asked for.
    Sent sent{*access, ++sequence_, service_.accountChecks()};
    keep(ModelTask::start([&](std::stop_token) { return act(action, sentCopy, sent, actionScope); }));
    announce();
}

QCoro::Task<> CheckoutModel::act(RegisterCheckoutAction action, RegisterCheckout sentCopy, Sent sent,
                                 StartScope actionScope)
{
    const StaleGuard<CheckoutModel> guard(this);
    const auto alive = StaleGuard<CheckoutModel>::whileAlive(this);
    const std::string accessKey = sent.access.key;
    const std::string id = sentCopy.id;
    // Tells the service whether the action is still wanted: the sign-in key must be unchanged, and
    // the checkout must still be held in a state that permits the action.
    auto stillCurrent = [alive, accessKey, id, action] {
        if (alive.gone()) return false;
        const auto now = alive->service_.access();
        const auto held = alive->known_.find(id);
        return now && now->key == accessKey && held != alive->known_.end() && permits(held->second, action);
    };
    auto call = service_.act(sent.access, action, id, stillCurrent);
    auto got = co_await call;
    // The model may have been destroyed during the wait, so no member is touched before this test.
    if (guard.stale()) co_return;
    CheckoutModel& model = *guard;
    const std::string quoteID = quoteOf(sentCopy);
    if (const std::exception_ptr failure = blocking::failure(got)) {
        // Reported before the keys are compared: if the report changes the current key, no failure
        // notice is written for a sign-in that has ended.
        model.reportSignedOut(failure, sent.access.client);
        if (model.currentKey() == accessKey)
            model.actionFailed(failure, quoteID, sent.access.client, id, baseline(sentCopy));
        model.actEnded(id, actionScope, accessKey);
        co_return;
    }
    if (model.currentKey() == accessKey) {
        const RegisterCheckout& answer = blocking::value(got);
        model.merge(answer);
        if (model.speaks(quoteID, answer)) {
            model.settle(quoteID, sent.number);
            // Only a notice about a failed read is refuted by this answer; a refusal or a save
            // notice stays.
            if (model.simpleKind(quoteID) == SimpleNotice::read) model.dropNotice(quoteID);
        }
        // Compared with the copy sent, so checking a checkout that was already completed announces
        // nothing.
        if (answer.state == RegisterCheckout::State::completed &&
            sentCopy.state != RegisterCheckout::State::completed)
            Q_EMIT model.status("Sale for quote " + answer.number + " recorded in Zoho", ToastKind::confirmation);
    }
    model.actEnded(id, actionScope, accessKey);
}

void CheckoutModel::actEnded(const std::string& id, const StartScope& actionScope, const std::string& accessKey)
{
    actionsOut_.erase(actionScope);
    const auto access = service_.access();
    // The mark is keyed by id alone and may by now belong to another account's action. It is
    // lifted only for the same sign-in key, or when the current access has the owner and
    // organization this action was sent under.
    if (currentKey() == accessKey ||
        (access && owner(access->client) == actionScope.owner && access->organizationID == actionScope.organizationID))
        busy_.erase(id);
    announce();
}

}  // namespace tarnel
