// Checking, confirming and closing a started refund: each sent once while the refund is busy, its
// answer merged and its failure kept as the invoice's notice until the refund changes.
#include "app/models/refunds/RefundModel.h"

#include "app/models/sellers/QuoteSellers.h"

#include "app/models/StaleGuard.h"
#include "app/models/refunds/RefundRules.h"
#include "core/common/JSONValue.h"

#include <nlohmann/json.hpp>

#include <variant>

namespace tarnel {

// Takes a check, a confirmation or a close through act, which works from the refund the model
// holds and, in a demo, finishes on the spot. Otherwise act puts the refund's id in busy_ and
// starts acted, which awaits the service, takes the id out again and passes the result to
// actionAnswered, actionFailed or confirmRefused. Between them these write the notices, the
// settled marks and the hand-back records, and acted announces once they are done. An exchange's
// difference goes the same way: differenceCollected and collectDifference find that a check is due
// and call check, which checkRefusal can still turn down.
void RefundModel::check(const SquareRefund& refund)
{
    sync();
    if (canRefund_ != true) return;
    act(refund, RefundAction::check, Json::object());
}

// Looks through the refunds already read before the demo's own list, so a copy in known_ wins over
// the demo's. The result is a copy, which a later merge or load can't change under the caller.
std::optional<SquareRefund> RefundModel::collectedBy(const std::string& checkoutID) const
{
    if (!current()) return std::nullopt;
    const auto names = [&](const SquareRefund& refund) { return refund.checkoutID == checkoutID; };
    for (const auto& [id, refund] : known_)
        if (names(refund)) return refund;
    if (service_.isDemo())
        for (const SquareRefund& refund : demo_.refunds)
            if (names(refund)) return refund;
    return std::nullopt;
}

// Checks an exchange once for each pair of refund and checkout. Refund R1 on checkout C1 is marked
// "R1|C1", so a second call for C1 ends at the insert, while a new checkout C2 on the same refund
// makes "R1|C2" and goes through.
void RefundModel::differenceCollected(const std::string& checkoutID)
{
    sync();
    const std::optional<SquareRefund> exchange = collectedBy(checkoutID);
    if (!exchange || exchange->state != SquareRefund::State::collecting) return;
    // Marked before anything is sent or read: the read that follows tells of the exchange again.
    if (!differenceChecked_.insert(exchange->id + "|" + checkoutID).second) return;
    // A demo refund the screens haven't read yet is read first, as its invoice would.
    if (service_.isDemo() && !knownRefund(exchange->id)) load(exchange->invoiceID);
    // Without the permission, check would return having done nothing, and the pair is already
    // marked. Reading the invoice still brings the refund's state up to date.
    if (canRefund_ == true)
        check(*exchange);
    else
        load(exchange->invoiceID);
}

// Worked out anew at each call from the exchange, its checkout and what it owes, so the answer
// follows a checkout that moves. Nothing comes back for a refund without a checkout, which callers
// must tell apart from a difference that needs no new one.
std::optional<ExchangeDifference> RefundModel::difference(const SquareRefund& exchange) const
{
    if (!current() || !exchange.checkoutID) return std::nullopt;
    return ExchangeDifference::of(exchange, checkoutByID_(*exchange.checkoutID), owed(exchange.id));
}

std::optional<SquareRefund> RefundModel::exchangeOn(const std::string& quoteID) const
{
    if (!current()) return std::nullopt;
    const auto collects = [&](const SquareRefund& refund) {
        // An empty optional never equals a string, so a refund without an exchange quote can't
        // match here. The checkout is asked for as well, since a refund may be collecting before
        // it has one.
        return refund.exchangeQuoteID == quoteID && refund.state == SquareRefund::State::collecting &&
               refund.checkoutID;
    };
    for (const auto& [id, refund] : known_)
        if (collects(refund)) return refund;
    if (service_.isDemo())
        for (const SquareRefund& refund : demo_.refunds)
            if (collects(refund)) return refund;
    return std::nullopt;
}

// Goes on only when the difference, worked out now, needs a checkout. One that is still being
// followed is left alone.
void RefundModel::collectDifference(const SquareRefund& exchange)
{
    sync();
    const std::optional<ExchangeDifference> now = difference(exchange);
    if (!now || !now->needsCheckout()) return;
    // act drops a refund that knownRefund doesn't hold, so a demo exchange found only in the
    // demo's list has to be read before the check.
    if (service_.isDemo() && !knownRefund(exchange.id)) load(exchange.invoiceID);
    check(exchange);
}

// Gives the sentence to show when the check must not go, or nothing when it may. act asks it for
// checks only, before anything is marked busy or sent.
std::optional<std::string> RefundModel::checkRefusal(const SquareRefund& exchange) const
{
    if (!exchange.exchangeQuoteID || exchange.state == SquareRefund::State::completed ||
        exchange.state == SquareRefund::State::closed)
        return std::nullopt;
    // A difference already on Register, or paid there, is only followed.
    if (const std::optional<ExchangeDifference> now = difference(exchange); now && !now->needsCheckout())
        return std::nullopt;
    const std::string& quoteID = *exchange.exchangeQuoteID;
    // quoteRecord is a callback that may not be set. Unset, it counts as a quote not held, and the
    // check waits just the same.
    const std::optional<DocumentRecord> quote = quoteRecord ? quoteRecord(quoteID) : std::nullopt;
    if (quote) return sellers_.refusal(*quote, QuoteSale::Seller::exchange, exchange.id);
    // Without the quote's stage and total the rule can't weigh an invoice made from it or a claimed
    // part payment: the check waits for the quotes list to hold it. The quote is named by its checkouts.
    std::string number;
    // The first number that isn't empty is kept: checkouts numbered "", "A-7" and "A-9" give
    // "A-7". With none, the sentence falls back to general words for the quote.
    for (const RegisterCheckout& checkout : checkoutsOfQuote_(quoteID).checkouts)
        if (number.empty()) number = checkout.number;
    return "Tarnel hasn't read " + (number.empty() ? "the exchange's replacement quote" : number) +
           " in its quotes yet, so the exchange's difference isn't collected from here. Sync the quotes, then "
           "check the exchange again.";
}

// Builds a text that changes whenever a collecting exchange's checkout does. Refund R1 on checkout
// C1 gives "R1|C1|", then the state, "|", the time of its last update and ";". With the checkout
// not held it is just "R1|C1|;", so its arrival changes the text too.
std::string RefundModel::differencesMark() const
{
    std::string mark;
    for (const auto& [id, refund] : known_) {
        if (!refund.checkoutID || refund.state != SquareRefund::State::collecting) continue;
        const std::optional<RegisterCheckout> checkout = checkoutByID_(*refund.checkoutID);
        mark += id + "|" + *refund.checkoutID + "|";
        if (checkout) mark += std::string(rawValue(checkout->state)) + "|" + checkout->updatedAt;
        mark += ";";
    }
    return mark;
}

// Compares the new mark with the last one and announces only when they differ, so a call that
// changed nothing causes no redraw.
void RefundModel::checkoutsMoved()
{
    // The editor's replacement quote follows its checkouts too, so that Start comes on or goes off.
    std::string mark = differencesMark() + "#" + replacementProblem().value_or("");
    if (mark == differencesMark_) return;
    // Stored before announcing, so that a listener that calls back in finds the new mark and stops
    // there instead of announcing again.
    differencesMark_ = std::move(mark);
    announce();
}

void RefundModel::confirm(const SquareRefund& refund, const std::string& paymentID)
{
    sync();
    if (canRefund_ != true) return;
    // The key names matter: act reads "paymentId" back out of this object to prepare the
    // confirmation, and acted reads "note" when it sends it.
    act(refund, RefundAction::confirm, Json{{"paymentId", paymentID}, {"note", std::string(confirmNote)}});
}

// Closes from the copy the model holds, not the one the screen passed in, and only while that copy
// is in review and understood. The demo has no close, so it ends before the request is built.
void RefundModel::closeReview(const SquareRefund& refund, const std::string& reason,
                              const std::map<std::string, SquareRefund::HandbackDisposition>& handbacks,
                              const std::map<std::string, std::string>& repaid)
{
    sync();
    if (canRefund_ != true || service_.isDemo()) return;
    const SquareRefund* held = knownRefund(refund.id);
    if (!held || held->state != SquareRefund::State::review || !held->understood()) return;
    // held points into the model's refunds, which a merge can replace. The copy keeps the request,
    // the notice and act on the same data.
    const SquareRefund copy = *held;
    std::variant<Json, SquareRefund::CloseProblem> body = copy.closeRequest(reason, handbacks, repaid);
    // closeRequest gives either a body or a problem. A problem becomes the invoice's notice and
    // nothing is sent; past this branch the variant holds the body, which std::get relies on.
    if (const auto* problem = std::get_if<SquareRefund::CloseProblem>(&body)) {
        notices_[copy.invoiceID] = problem->message;
        announce();
        return;
    }
    act(copy, RefundAction::close, std::move(std::get<Json>(body)));
}

// Common route of the three actions. It returns without a notice when the refund isn't held, is
// busy, isn't understood or is halted, and leaves any earlier notice standing in those cases.
void RefundModel::act(const SquareRefund& refund, RefundAction action, Json extra)
{
    sync();
    const SquareRefund* held = knownRefund(refund.id);
    if (!held || busy_.count(held->id) || !held->understood()) return;
    // actionFailed records a halt only for a check or a close, and a halt holds back only those
    // two. A confirmation still goes.
    if (action != RefundAction::confirm && halted(held->id)) return;
    // The refund the caller gave may be the copy a merge replaces.
    const SquareRefund sent = *held;
    notices_.erase(sent.invoiceID);
    actionFailed_.erase(sent.invoiceID);
    if (action == RefundAction::check) {
        if (std::optional<std::string> why = checkRefusal(sent)) {
            notices_[sent.invoiceID] = std::move(*why);
            announce();
            return;
        }
    }

    // Nothing is awaited in the demo, so busy_ isn't used. A close falls through to the
    // announcement.
    if (service_.isDemo()) {
        if (action != RefundAction::close) {
            // A difference whose checkout took nothing is collected by a new checkout, never
            // pretended paid.
            const std::optional<ExchangeDifference> before = difference(sent);
            const bool again = before && before->needsCheckout();
            std::optional<SquareRefund> moved;
            // A throw from the demo becomes the notice and leaves moved empty, so nothing is
            // merged, saved or signalled.
            try {
                moved = again ? demo_.collectAgain(sent.id, clock_.now()) : demo_.check(sent.id, clock_.now());
            } catch (const std::exception& error) {
                notices_[sent.invoiceID] = error.what();
            }
            if (moved) {
                merge(*moved);
                saveDemo(sent.invoiceID);
                const auto owes = demo_.owed.find(moved->id);
                // sent was copied before the merge, so it still holds the old state and checkout.
                // A new checkout counts as a change even when the refund stays collecting, while a
                // check that finds everything as it was emits no difference.
                const bool changed = moved->state != sent.state || moved->checkoutID != sent.checkoutID;
                if (moved->checkoutID && owes != demo_.owed.end() && changed)
                    Q_EMIT demoDifference(*moved, owes->second);
                if (moved->state == SquareRefund::State::completed && sent.state != SquareRefund::State::completed)
                    Q_EMIT status(SquareRefund::named(moved->kind, moved->number, true) + " recorded", ToastKind::confirmation);
            }
        }
        announce();
        return;
    }

    const std::optional<ServerAccess> access = service_.access();
    if (!access) {
        if (const std::optional<std::string> why = service_.message())
            notices_[sent.invoiceID] = *why;
        else
            notices_.erase(sent.invoiceID);
        announce();
        return;
    }
    // Taken before sending. actionFailed compares it with the refund held when the failure
    // arrives, to tell whether the refund changed in the meantime.
    const std::string failureMark = RefundRules::mark(&sent);
    std::optional<std::string> paymentID;
    std::optional<std::string> operationKey;
    if (action == RefundAction::confirm) {
        paymentID = JSONValue::string(extra, "paymentId");
        // prepareConfirmation may turn the confirmation down, and then it isn't sent. Otherwise
        // the operation key goes along with the payment, and acted takes the hand-back route only
        // when it has both.
        if (paymentID && !prepareConfirmation(sent, *paymentID, operationKey)) {
            announce();
            return;
        }
    }
    // Marked before the task starts, so a second press is dropped by act even if the first request
    // hasn't gone out yet.
    busy_.insert(sent.id);
    keep(ModelTask::start([this, access = *access, sent, action, paymentID, operationKey, extra = std::move(extra),
                           failureMark](std::stop_token) {
        return acted(access, sent, action, paymentID, operationKey, extra, failureMark);
    }));
    announce();
}

// Takes its arguments by value because they must live in the coroutine's frame while it waits,
// after act has returned. The model itself may be destroyed during the wait, so the guard is asked
// after each co_await before a member is touched.
QCoro::Task<> RefundModel::acted(ServerAccess access, SquareRefund sent, RefundAction action,
                                 std::optional<std::string> paymentID, std::optional<std::string> operationKey,
                                 Json extra, std::string failureMark)
{
    const auto guard = StaleGuard<RefundModel>::whileAlive(this);
    // Confirmations go while refunds are paused: cash already back must still be recorded.
    RefundService::StillCurrent stillCurrent = sendsUnder(access.key, action != RefundAction::confirm);
    // At most one of these three is set. A refused confirmation is an answer from the service, not
    // a failure, and is kept apart because it is told by its code.
    std::exception_ptr failure;
    std::optional<SquareRefund> answered;
    std::optional<HandbackAnswer> refused;
    if (action == RefundAction::confirm && paymentID && operationKey) {
        auto call = service_.handback(access, HandbackAction::confirm, sent.id, sent.invoiceID, *paymentID,
                                      *operationKey, device, JSONValue::string(extra, "note"), std::move(stillCurrent));
        auto got = co_await call;
        if (guard.gone()) co_return;
        failure = blocking::failure(got);
        if (!failure) {
            HandbackAnswer& answer = blocking::value(got);
            if (answer.answerCase == HandbackAnswer::Case::refused)
                refused = std::move(answer);
            else
                answered = std::move(answer.refund);
        }
    } else {
        auto call = service_.act(access, action, sent.id, sent.invoiceID, extra, std::move(stillCurrent));
        auto got = co_await call;
        if (guard.gone()) co_return;
        failure = blocking::failure(got);
        if (!failure) answered = std::move(blocking::value(got));
    }
    RefundModel& self = *guard;
    if (!self.stillSignedIn(failure, access)) co_return;
    // Cleared for failures and refusals as well as answers, or act would drop every later action
    // on this refund.
    self.busy_.erase(sent.id);
    if (failure)
        self.actionFailed(access, sent, action, paymentID, failureMark, failure);
    else if (refused)
        self.confirmRefused(sent, *paymentID, *refused);
    else if (answered)
        self.actionAnswered(sent, paymentID, *answered);
    self.announce();
    // A new checkout of the difference in the answer is read in turn.
    if (answered && !refused) self.followDifferences({*answered});
}

// Builds a test of whether a request may still go. It holds the guard instead of the model, and
// reads access, permission and pause when it is called, not when it is made. With refunds paused
// it says no for a check (stopsWhenPaused true) and still yes for a confirmation (false).
RefundService::StillCurrent RefundModel::sendsUnder(const std::string& accessKey, bool stopsWhenPaused)
{
    const auto model = StaleGuard<RefundModel>::whileAlive(this);
    return [model, accessKey, stopsWhenPaused] {
        if (model.gone()) return false;
        const std::optional<ServerAccess> now = model->service_.access();
        return now && now->key == accessKey && model->canRefund_ == true &&
               !(stopsWhenPaused && model->paused_ == true);
    };
}

void RefundModel::actionAnswered(const SquareRefund& sent, const std::optional<std::string>& paymentID,
                                 const SquareRefund& refund)
{
    merge(refund);
    // Takes the next number from the counter that also numbers reads, so it is higher than that of
    // any read already asked for.
    settled_[sent.invoiceID] = ++sequence_;
    if (paymentID) {
        const std::string key = RefundRules::tenderKey(sent.id, *paymentID);
        // Looked up after the merge, so it shows the payment as the answer left it. Confirmed, the
        // hand-back record is dropped; otherwise the record stays, with the false that
        // actionFailed uses for a send that may have landed, and the invoice is read again.
        const SquareRefund::Tender* now = tender(sent.id, *paymentID);
        if (now && now->confirmed) {
            handedBack_.erase(key);
            forgetHandedBack(sent.id, *paymentID);
        } else {
            handing_.erase(key);
            here_.erase(key);
            handedBack_[key] = HandedBack{++sequence_, false};
            load(sent.invoiceID);
        }
    }
    if (refund.state == SquareRefund::State::completed && sent.state != SquareRefund::State::completed)
        Q_EMIT status(SquareRefund::named(refund.kind, refund.number, false) + " recorded in Zoho", ToastKind::confirmation);
}

// Records what a failed send means for the cash first, then picks the notice. A confirmation that
// may have landed is stored with false and its invoice read again; one that can't have landed is
// stored with true.
void RefundModel::actionFailed(const ServerAccess& access, const SquareRefund& sent, RefundAction action,
                               const std::optional<std::string>& paymentID, const std::string& failureMark,
                               const std::exception_ptr& failure)
{
    if (paymentID) {
        const bool landed = RefundRules::mayHaveLanded(failure);
        const std::string key = RefundRules::tenderKey(sent.id, *paymentID);
        handing_.erase(key);
        here_.erase(key);
        handedBack_[key] = HandedBack{++sequence_, !landed};
        if (landed) load(sent.invoiceID);
    }
    const bool same = RefundRules::mark(knownRefund(sent.id)) == failureMark;
    if (action != RefundAction::confirm && RefundRules::unfamiliarRefusal(failure)) halts_[sent.id] = failureMark;
    // Returns here so that the notice stopped writes isn't replaced by the general one further
    // down.
    if (action == RefundAction::confirm && paymentID && RefundRules::code(failure) == "refund_stopping") {
        stopped(sent, *paymentID);
        return;
    }
    if (RefundRules::notSent(failure)) {
        // Tries the same grounds on which sendsUnder stops a send, permission before pause, and
        // falls back to a general sentence. A pause isn't given as the reason for a confirmation,
        // since it doesn't stop one.
        if (canRefund_ != true)
            notices_[sent.invoiceID] = std::string(overrideOnly);
        else if (action != RefundAction::confirm && paused_ == true)
            notices_[sent.invoiceID] = std::string(SquareRefund::paused);
        else
            notices_[sent.invoiceID] = std::string(notSent);
        return;
    }
    failed(failure, sent.invoiceID, access.client);
    // Tied to the refund as it was sent, and only when it is still the same. If it changed during
    // the wait, the failure no longer speaks of what is held.
    if (notices_.count(sent.invoiceID) && same) actionFailed_[sent.invoiceID] = failureMark;
}

// Merges the refund that came with the refusal before anything else, so the handlers below see the
// newest state. The already confirmed and stopping cases return early because they do their own
// bookkeeping.
void RefundModel::confirmRefused(const SquareRefund& sent, const std::string& paymentID, const HandbackAnswer& answer)
{
    if (answer.refund) merge(*answer.refund);
    settled_[sent.invoiceID] = ++sequence_;
    const std::string key = RefundRules::tenderKey(sent.id, paymentID);
    handing_.erase(key);
    here_.erase(key);
    if (answer.code == "handback_confirmed") return alreadyConfirmed(sent, paymentID);
    if (answer.code == "refund_stopping") return stopped(sent, paymentID);
    // Called off elsewhere: the next confirmation is a new operation.
    if (answer.code == "handback_released") (void)noteHandedBack(sent.id, paymentID, newOperationKey());
    handedBack_[key] = HandedBack{++sequence_, true};
    // Without the hand-back's details a claimed payment can't say who holds it, and falls to the
    // general refusal text.
    if (answer.code == "handback_claimed" && answer.handback)
        notices_[sent.invoiceID] = answer.handback->elsewhere() + " Tarnel didn't confirm it here.";
    else if (answer.code == "handback_released")
        notices_[sent.invoiceID] = std::string(releasedConfirm);
    else
        notices_[sent.invoiceID] = RefundRules::handbackRefusal(answer);
}

// Reached from a failure and from a refusal with the same code, so both leave the same records.
void RefundModel::stopped(const SquareRefund& sent, const std::string& paymentID)
{
    const std::string key = RefundRules::tenderKey(sent.id, paymentID);
    markStopping(sent.id);
    confirmStopped_.insert(key);
    handing_.erase(key);
    here_.erase(key);
    handedBack_[key] = HandedBack{++sequence_, true};
    notices_[sent.invoiceID] = std::string(refundStopping);
    // Uses the mark of the refund held now, after any merge, where actionFailed stores the one
    // taken at sending.
    actionFailed_[sent.invoiceID] = RefundRules::mark(knownRefund(sent.id));
    load(sent.invoiceID);
}

}  // namespace tarnel
