/*
 * Sends a person's decisions about Square sales and review items, and keeps a record of each one
 * until its end is known. A press is checked against the lists in memory and turned into a request
 * with its own operation key. It is then stored as a hold under the sale's or item's ID, and the
 * hold is saved before anything is sent. The awaited answer or error either removes that hold or
 * replaces it with one that says what is still in doubt. Messages gather in notices_ under the
 * same ID, and in demo mode claims and review actions change the local lists without sending.
 */
#include "app/models/square/SquareSalesModel.h"

#include "app/models/sellers/QuoteSellers.h"

#include "app/models/Failures.h"
#include "app/models/StaleGuard.h"
#include "core/common/JSONValue.h"
#include "core/common/TarnelError.h"
#include "core/common/Text.h"
#include "core/planwright/PlanwrightError.h"
#include "core/planwright/SquareWriteRefusal.h"
#include "core/square/SquareDemo.h"
#include "core/square/SquareOperations.h"
#include "core/square/SquareSales.h"
#include "core/square/SquareWriteFailure.h"

#include <QCoroFuture>
#include <QString>

#include <chrono>

namespace tarnel {

namespace {

using Case = SquareOperationState::Case;

// A sale paid by several tenders answers to the payment ID of each of them as well as to its own,
// so a key taken from one tender still finds the whole sale.
bool concerns(const SquareSale& sale, const std::string& key)
{
    if (sale.paymentID == key) return true;
    return std::any_of(sale.tenders.begin(), sale.tenders.end(),
                       [&key](const SquareTender& tender) { return tender.paymentID == key; });
}

// Rebuilds what a claim asked for from the request kept in its hold, so that outcome can pass it
// on with the answer. Without a customer, a target or a readable kind there is nothing to pass.
std::optional<SquareActionOutcome::Requested> requested(const SquareSentRequest& request)
{
    if (!request.customerID || !request.target) return std::nullopt;
    const auto kind = squareClaimKindFromRaw(request.target->kind);
    if (!kind) return std::nullopt;
    return SquareActionOutcome::Requested{*request.customerID, *kind, request.target->id, request.target->number};
}

}  // namespace

std::string SquareSalesModel::done(SquareReviewAction action)
{
    switch (action) {
    case SquareReviewAction::resolve: return "Review item resolved";
    case SquareReviewAction::notDuplicate: return "Not a duplicate: the sale is released";
    case SquareReviewAction::alreadyInBooks: return "Marked as already in Zoho Books";
    case SquareReviewAction::claim: return "Square sale claimed";
    case SquareReviewAction::finishClaim: return "Claim finished";
    case SquareReviewAction::undoClaim: return "Claim undone; the sale is waiting for a claim again";
    case SquareReviewAction::settleClaim: return "Claim settled by hand";
    }
    // Reached just for a value outside the enumerators. The switch has no default label, so a
    // compiler can warn when a new action lacks its sentence.
    return "Review item resolved";
}

// Busy text for the time a write is on its way. act uses its own words when it closes a checkout;
// retry takes the text from here.
std::string SquareSalesModel::label(SquareReviewAction action)
{
    switch (action) {
    case SquareReviewAction::claim: return "Claiming…";
    case SquareReviewAction::finishClaim: return "Finishing the claim…";
    case SquareReviewAction::undoClaim: return "Undoing the claim…";
    case SquareReviewAction::settleClaim: return "Settling the claim…";
    case SquareReviewAction::resolve:
    case SquareReviewAction::notDuplicate:
    case SquareReviewAction::alreadyInBooks: return "Saving…";
    }
    return "Saving…";
}

std::optional<SquareExpected> SquareSalesModel::expected(const SquareSale& sale)
{
    // An empty state becomes an absent one, so the request doesn't claim to expect a blank state.
    // The last field, which act fills with whether an item is resolved, stays unset for a sale.
    SquareExpected expected{sale.version, sale.state.empty() ? std::nullopt : std::optional(sale.state), std::nullopt};
    if (expected.isEmpty()) return std::nullopt;
    return expected;
}

// MARK: the four writes

bool SquareSalesModel::claim(const std::string& paymentID)
{
    // True means the write was started, or done at once in demo mode, not that the claim
    // succeeded. How it ended comes later through writeEnded; a refusal before sending emits no
    // such signal.
    sync();
    if (!claimFor_) return false;
    const auto sale = std::find_if(sales_.begin(), sales_.end(),
                                   [&paymentID](const SquareSale& each) { return each.paymentID == paymentID; });
    // A sale that has a claim or a review can't be claimed from the list of sales; one under
    // review goes through act.
    if (sale == sales_.end() || sale->claim || sale->review) return false;
    // The rule is asked again at the press: the quote may have been sold since the sheet opened.
    if (pressedRefusal()) {
        publish();
        return false;
    }
    // Paid in another currency, it can't come off what the document owes.
    if (!claimFor_->currency.empty() && sale->currency != claimFor_->currency) {
        // A document without a currency skips this check. A USD sale against a CAD invoice stops
        // here, with the notice kept under the payment ID and nothing sent.
        notices_[paymentID] = "This sale was paid in " + sale->currency + " and " + claimFor_->number + " is in " +
                              claimFor_->currency + ", so it can't be claimed for it.";
        publish();
        return false;
    }
    if (isDemo()) {
        demoClaim(*sale);
        return true;
    }
    SquareSentRequest request;
    // Each press gets a new key, while retry sends the stored request with the key it already has.
    // The endings compare this key with the one echoed in the answer to tell whether it speaks of
    // this write.
    request.operationKey = SquareOperations::newKey();
    request.expected = expected(*sale);
    request.customerID = claimFor_->customerID;
    // The kind travels as raw text because the request is kept inside the hold; send and requested
    // read it back into a SquareClaimKind.
    request.target = SquareSentRequest::Target{std::string(rawValue(claimFor_->kind)), claimFor_->id, claimFor_->number};
    // The current picker token goes along so that the answer, when it comes, clears claimFor_ just
    // when the picker is still the same one.
    return run(paymentID, "Claiming…", Tab::sales, std::nullopt, std::nullopt, std::move(request), std::nullopt,
               pickerToken_);
}

// Checks a review action against the item as it is listed now, then sends it. The checks run from
// the rule on the action to the texts typed in, and the demo branch comes after them, so demo mode
// refuses the same input.
bool SquareSalesModel::act(const std::string& id, SquareReviewAction action, const std::string& reason,
                           const std::string& booksRecord, bool noSalesOrder)
{
    sync();
    if (!review_) return false;
    const auto found = std::find_if(review_->items.begin(), review_->items.end(),
                                    [&id](const SquareReviewItem& item) { return item.id == id; });
    if (found == review_->items.end()) return false;
    // A claim without a chosen document passes this point and gets its own sentence further down.
    if (action == SquareReviewAction::claim && claimFor_ && pressedRefusal()) {
        publish();
        return false;
    }
    // A copy, because demoAct erases the item from the very list that found points into and still
    // needs its ID and kind afterwards.
    const SquareReviewItem item = *found;
    if (!SquareSales::allowed(*review_, item, action)) return false;
    // Leaves the sentence as the item's notice and returns false, so a check can refuse in a
    // single return.
    const auto refuse = [this, &id](std::string_view sentence) {
        notices_[id] = std::string(sentence);
        publish();
        return false;
    };
    if (!SquareSales::isReason(reason)) return refuse("Type why, so the next person knows (at least three characters).");
    const bool possibleDuplicate = item.code == "possible_duplicate";
    const std::string record = text::trimmed(booksRecord);
    // Counted after trimming and in characters as a reader sees them: " 7 " is one character and
    // names no record, "A7" is two and does.
    const bool namesRecord = text::graphemeCount(record) >= 2;
    // A possible duplicate may be marked without naming the record; for other codes the name is
    // required.
    if (action == SquareReviewAction::alreadyInBooks && !namesRecord && !possibleDuplicate)
        return refuse("Name the Zoho Books record it is recorded as.");
    // Unlike the check above, this one makes no exception for possible duplicates.
    if (action == SquareReviewAction::settleClaim && !namesRecord) return refuse(SquareSales::settledRecord);
    if (action == SquareReviewAction::claim && !claimFor_)
        return refuse("Open the invoice or quote this sale is for, then claim it from there.");
    const bool checkout = item.kind.value == SquareReviewItem::Kind::Case::checkout;
    if (isDemo()) {
        demoAct(item, action);
        return true;
    }
    SquareSentRequest request;
    request.operationKey = SquareOperations::newKey();
    // Tells the service which version, state and resolved flag the person was looking at. If the
    // item has changed since, the refusal expected_mismatch can bring back the current row, which
    // endedFailure shows.
    request.expected = SquareExpected{item.version, item.subject.state(), item.resolvedAt.has_value()};
    request.reason = text::trimmed(reason);
    request.booksRecord = record;
    // Follows from the item's code alone, whichever action was chosen.
    request.allowMatched = possibleDuplicate;
    if (action == SquareReviewAction::claim && claimFor_) {
        request.customerID = claimFor_->customerID;
        request.target =
            SquareSentRequest::Target{std::string(rawValue(claimFor_->kind)), claimFor_->id, claimFor_->number};
    }
    // The flag has a meaning just for resolving a checkout. With another action or kind of item it
    // is dropped without a notice.
    if (noSalesOrder && action == SquareReviewAction::resolve && checkout) request.noSalesOrder = true;
    const std::string busyLabel =
        action == SquareReviewAction::resolve && checkout ? std::string("Closing the checkout…") : label(action);
    std::optional<std::string> subject;
    // For a payment the hold remembers the payment ID too, since its key is the review item's ID.
    // settled needs it to find the sale the action was about.
    if (item.kind.value == SquareReviewItem::Kind::Case::payment) subject = item.subjectID;
    return run(id, busyLabel, Tab::review, action, std::move(subject), std::move(request), std::nullopt,
               pickerToken_);
}

// Entry for callers that hold plain strings. An action text that can't be read does nothing, and
// the result of act is dropped, so a refusal shows through the notices.
void SquareSalesModel::actOn(const QString& id, const QString& action, const QString& reason,
                             const QString& booksRecord, bool noSalesOrder)
{
    if (const auto chosen = squareReviewActionFromRaw(action.toStdString()))
        act(id.toStdString(), *chosen, reason.toStdString(), booksRecord.toStdString(), noSalesOrder);
}

// Sends a held write once more with its stored request, operation key included, so the service can
// recognise it as the same operation and not a second one.
bool SquareSalesModel::retry(const std::string& key)
{
    sync();
    const auto found = held_.find(key);
    if (!resendable(key) || found == held_.end() || found->second.path.kind != Path::Kind::operation ||
        !found->second.path.request)
        return false;
    // Copied before the erase below, which would leave found dangling; run also needs the whole
    // hold to restore it.
    const Hold hold = found->second;
    if (hold.list == Tab::review && hold.action) {
        const SquareReviewItem* item = nullptr;
        // The action must still be allowed on the item as listed now. If the list isn't loaded or
        // the item has left it, that counts as not allowed and the hold stays as it was.
        if (review_)
            for (const SquareReviewItem& each : review_->items)
                if (each.id == key) item = &each;
        if (!item || !SquareSales::allowed(*review_, *item, *hold.action)) {
            notices_[key] = std::string(SquareHoldRules::retryNotAllowed);
            publish();
            return false;
        }
    }
    // run refuses a key that is already held, so the old hold has to leave first. It is passed
    // along as previous, and run puts it back when the write can't start.
    held_.erase(key);
    notices_.erase(key);
    asked_.erase(key);
    // The -1 stands in for the picker token: this answer belongs to an earlier press, not to the
    // document being picked now.
    return run(key, hold.action ? label(*hold.action) : std::string("Claiming…"), hold.list, hold.action,
               hold.subject, *hold.path.request, hold, -1);
}

// Drops a hold without sending anything. The change counts once it is saved; otherwise memory is
// restored, so that the hold doesn't vanish from view and return from disk at the next start.
bool SquareSalesModel::forget(const std::string& key)
{
    sync();
    const auto found = held_.find(key);
    if (!clearable(key) || found == held_.end()) return false;
    const Hold hold = found->second;
    // Taken before the erase, since a failed save has to put this entry back as well. A key
    // without an entry gets none back.
    const auto askedBefore = asked_.find(key);
    const std::optional<Asked> before =
        askedBefore == asked_.end() ? std::nullopt : std::optional(askedBefore->second);
    held_.erase(key);
    asked_.erase(key);
    if (saveHolds(std::nullopt)) {
        notices_.erase(key);
        publish();
        return true;
    }
    // Memory again says what the disk still says, and the notice tells why the entry didn't go
    // away.
    held_[key] = hold;
    if (before) asked_[key] = *before;
    notices_[key] = std::string(SquareHoldRules::clearNotSaved);
    publish();
    return false;
}

// MARK: demo

void SquareSalesModel::demoClaim(const SquareSale& sale)
{
    // The argument refers to an element of sales_, which the erase below removes, so the sale is
    // copied first. The document is copied because claimFor_ is reset before the status text is
    // built from it.
    const SquareSale claimed = sale;
    const ClaimDocument document = *claimFor_;
    std::erase_if(sales_, [&claimed](const SquareSale& each) { return each.paymentID == claimed.paymentID; });
    // Kept, so that the claim lowers what the document owes and the sale isn't offered again, after a
    // restart too.
    sellers_.claimAnswered(claimed.paymentID, document.id, claimed.amount, claimed.currency,
                           document.kind == SquareClaimKind::invoice);
    claimFor_.reset();
    publish();
    Q_EMIT status("Demo sale " + claimed.receipt.value_or(claimed.paymentID) + " claimed for " +
                      std::string(rawValue(document.kind)) + " " + document.number + " on this device only",
                  ToastKind::confirmation);
    Q_EMIT writeEnded(QString::fromStdString(claimed.paymentID), true);
}

// Applies a review action to the demo lists alone. An undone claim brings its sale back just when
// sellers_ holds no claim on it and sales_ doesn't list it yet, which avoids a double entry.
void SquareSalesModel::demoAct(const SquareReviewItem& item, SquareReviewAction action)
{
    std::erase_if(review_->items, [&item](const SquareReviewItem& each) { return each.id == item.id; });
    // The item leaves demoItems_ as well as the shown list, because the health count is taken from
    // demoItems_. With three items there, the count after this is two.
    std::erase_if(demoItems_, [&item](const SquareReviewItem& each) { return each.id == item.id; });
    if (health_) health_ = SquareDemo::health(static_cast<std::int64_t>(demoItems_.size()), clock_.now());
    // The document has received its claim, so it is no longer the one being claimed for.
    if (action == SquareReviewAction::claim) claimFor_.reset();
    // Its claim undone, the sale waits for a claim again among the unclaimed sales, as it says.
    if (action == SquareReviewAction::undoClaim)
        if (std::optional<SquareSale> sale = SquareDemo::unclaimed(item);
            sale && !sellers_.claims(sale->paymentID) &&
            std::ranges::find(sales_, sale->paymentID, &SquareSale::paymentID) == sales_.end())
            sales_.push_back(std::move(*sale));
    const bool checkout = item.kind.value == SquareReviewItem::Kind::Case::checkout;
    publish();
    Q_EMIT status((action == SquareReviewAction::resolve && checkout ? std::string("Checkout closed") : done(action)) +
                      " on this device only",
                  ToastKind::confirmation);
    Q_EMIT writeEnded(QString::fromStdString(item.id), true);
}

// MARK: sending

bool SquareSalesModel::run(const std::string& key, const std::string& label, Tab list,
                           std::optional<SquareReviewAction> action, std::optional<std::string> subject,
                           SquareSentRequest request, std::optional<Hold> previous, int picker)
{
    // Common way out for claim, act and retry. It returns true once the hold is saved and the task
    // has started; each early return leaves nothing sent.
    sync();
    // retry has already erased its hold, so each failure to start must bring it back, unless
    // something else now stands under the key.
    const auto putPreviousBack = [this, &key, &previous] {
        if (previous && !held_.contains(key)) held_[key] = *previous;
    };
    auto access = readAccess();
    if (!access) {
        putPreviousBack();
        notices_[key] = message().value_or(std::string(unavailable));
        publish();
        return false;
    }
    // Holds kept for this organization must be recovered before a new one joins them and the set
    // is saved.
    if (!recoverHolds(access->organizationID)) {
        putPreviousBack();
        notices_[key] = std::string(SquareHoldRules::holdNotSaved);
        publish();
        return false;
    }
    // One write at a time for a key. Asked after the recovery, so that a recovered hold counts
    // too.
    if (held_.contains(key)) return false;
    // Marks this attempt. finish compares it with the number in the hold: if run 4 ends when the
    // hold already belongs to run 5, its result is dropped.
    const int number = ++runs_;
    held_[key] = Hold{list, action, std::move(subject), now(),
                      Path::operation(request, SquareOperationState::sending(number, label)), number};
    notices_.erase(key);
    // Saved before sending, so that a quit in mid-flight leaves the operation key on disk and the
    // write can still be followed up. If it can't be saved, it isn't sent.
    if (!saveHolds(std::nullopt)) {
        held_.erase(key);
        // Works because the new hold was erased just above; the helper leaves an occupied key
        // alone.
        putPreviousBack();
        notices_[key] = std::string(SquareHoldRules::holdNotSaved);
        publish();
        return false;
    }
    keep(ModelTask::start([this, access = *access, key, list, action, request = std::move(request),
                           previous = std::move(previous), picker, number](std::stop_token stop) mutable {
        return send(std::move(access), key, list, action, std::move(request), std::move(previous), picker, number,
                    std::move(stop));
    }));
    publish();
    return true;
}

// Makes the call and hands the result to finish. The parameters are taken by value because a
// coroutine lives on past its caller, and references would dangle after the first co_await.
QCoro::Task<> SquareSalesModel::send(Access access, std::string key, Tab list, std::optional<SquareReviewAction> action,
                                     SquareSentRequest request, std::optional<Hold> previous, int picker, int number,
                                     std::stop_token stop)
{
    // The model may go away during an await, so guard.gone() is asked after each one before a
    // member is touched again.
    auto guard = StaleGuard<SquareSalesModel>::whileAlive(this, std::move(stop));
    const SquareOperationFields fields{request.operationKey, request.expected};
    std::optional<Answer> answered;
    std::exception_ptr error;
    if (list == Tab::review && action) {
        SquareReviewRequest review;
        review.id = key;
        review.action = *action;
        review.reason = request.reason;
        review.booksRecord = request.booksRecord;
        // Customer and target go along with a claim alone. A kind that can't be read leaves the
        // target out.
        if (*action == SquareReviewAction::claim) {
            review.customerID = request.customerID;
            if (request.target)
                if (const auto kind = squareClaimKindFromRaw(request.target->kind))
                    review.target = SquareReviewRequest::Target{*kind, request.target->id};
        }
        review.allowMatched = request.allowMatched;
        review.noSalesOrder = request.noSalesOrder.value_or(false);
        auto call = service_.act(access, std::move(review), fields);
        auto got = co_await call;
        if (guard.gone()) co_return;
        // The value may be read just when there is no failure, so the error is taken first.
        error = blocking::failure(got);
        if (!error) answered = Answer{std::nullopt, blocking::value(got).answer, std::nullopt, blocking::value(got).operation};
    } else {
        const auto kind = request.target ? squareClaimKindFromRaw(request.target->kind) : std::nullopt;
        if (!request.customerID || !kind) {
            // Nothing is sent in this case. endedFailure treats a TarnelError as never sent, so a
            // hold from before the retry comes back.
            error = std::make_exception_ptr(TarnelError(std::string(PlanwrightSquareEndpoints::chooseSale)));
        } else {
            auto call = service_.claim(access, key, *request.customerID,
                                       SquareReviewRequest::Target{*kind, request.target->id}, fields);
            auto got = co_await call;
            if (guard.gone()) co_return;
            error = blocking::failure(got);
            if (!error) answered = Answer{blocking::value(got).sale, std::nullopt, std::nullopt, blocking::value(got).operation};
        }
    }
    // A claim it answered goes on disk beside the claims kept before it, and only then does its hold
    // leave: the start's read of those is awaited, never done here.
    if (answered && !guard->sellers_.claimsRead()) {
        const QFuture<void> read = guard->sellers_.claimsReadEnded();
        co_await read;
        if (guard.gone()) co_return;
    }
    // finish gets either an answer or an error; a null answer pointer sends it down the failure
    // path.
    const auto given = guard->finish(access, key, request, previous, picker, number, answered ? &*answered : nullptr,
                                     error);
    // True says that an answer was taken in while the access was still live, not that the write
    // succeeded: an answer that is still pending counts too.
    Q_EMIT guard->writeEnded(QString::fromStdString(key), given.has_value());
}

// Turns the result into the hold's next state, then stores and saves it. It works on the holds of
// the organization the write was sent for, which need not be the one in use by now.
std::optional<SquareSalesModel::Answer> SquareSalesModel::finish(const Access& access, const std::string& key,
                                                                 const SquareSentRequest& request,
                                                                 const std::optional<Hold>& previous, int picker,
                                                                 int number, const Answer* answer,
                                                                 const std::exception_ptr& error)
{
    sync();
    // Advanced before the endings run, so a Legacy path made by them carries the new value.
    ++timeline_;
    const bool isLive = live(access.key);
    SquareHolds current;
    SquareHolds* holds = holdsOf(access.organizationID, current);
    if (!holds) return std::nullopt;
    // The result counts just while the hold is still sending under this run number. A hold that
    // was cleared or replaced in the meantime is left untouched.
    const auto found = holds->held.find(key);
    if (found == holds->held.end() || !found->second.path.isOperation(Case::sending) ||
        found->second.path.state.run != number)
        return std::nullopt;
    const Hold hold = found->second;
    const std::optional<Hold> next = answer ? endedAnswer(*answer, key, hold, request, picker, isLive, *holds)
                                            : endedFailure(error, key, hold, request, previous, isLive, access.client,
                                                           *holds);
    // An empty next means the matter is closed and the hold leaves.
    if (next)
        holds->held[key] = *next;
    else
        holds->held.erase(key);
    putBack(access.organizationID, *holds);
    saveHolds(access.organizationID);
    // The access is no longer the live one: the hold has been kept up to date, but no answer is
    // reported and the lists aren't refreshed.
    if (!isLive) {
        publish();
        return std::nullopt;
    }
    refresh();
    if (!answer) return std::nullopt;
    return *answer;
}

// Decides what a failed write leaves behind. No hold means the refusal is final, a new state means
// the outcome is open, and previous means the attempt changed nothing about what was known before.
std::optional<SquareSalesModel::Hold> SquareSalesModel::endedFailure(const std::exception_ptr& error,
                                                                     const std::string& key, const Hold& hold,
                                                                     const SquareSentRequest& request,
                                                                     const std::optional<Hold>& previous, bool isLive,
                                                                     const std::shared_ptr<PlanwrightClient>& client,
                                                                     SquareHolds& holds)
{
    // Keeps the request with its key, so the write can be asked about or sent again. The state is
    // no longer sending, so finish won't take it for a write on its way.
    const auto with = [&hold, &request](Case state) {
        Hold next = hold;
        next.path = Path::operation(request, SquareOperationState{state, 0, {}});
        return next;
    };
    // Notices belong to the access in use, so a result for another one leaves none.
    const auto notice = [this, &key, isLive](std::string_view sentence) {
        if (isLive) notices_[key] = std::string(sentence);
    };
    try {
        std::rethrow_exception(error);
    } catch (const SquareWriteRefusal& refusal) {
        const auto& echo = refusal.operation();
        if (echo) {
            holds.operations = true;
            // The echo speaks of a different operation, so it says nothing about how this one
            // ended.
            if (!SquareOperations::same(echo->key, request.operationKey)) return with(Case::unknown);
        }
        const std::string& code = refusal.code();
        // Named codes are read before the echo's state and the HTTP status, because they are the
        // more exact statement.
        if (code == "operation_in_progress") return with(Case::pending);
        if (code == "operation_interrupted") return with(Case::interrupted);
        if (code == "operation_outcome_unknown") return with(Case::uncertain);
        if (code == SquareOperations::draining) {
            holds.operations = true;
            notice(SquareOperations::drainingMessage);
            return with(Case::draining);
        }
        if (code == SquareOperations::undoStarting) {
            notice(SquareOperations::undoStartingMessage);
            return std::nullopt;
        }
        if (code == "operation_key_reused") {
            notice(SquareHoldRules::keyReused);
            return std::nullopt;
        }
        // The refused write is over: the current row is shown, so that a new press starts from
        // what is there now.
        if (code == "expected_mismatch") {
            if (isLive) showCurrent(hold.list, key, refusal.current());
            notice(SquareHoldRules::changed);
            return std::nullopt;
        }
        if (echo && echo->state == "pending") return with(Case::pending);
        if (echo && echo->state == "interrupted") return with(Case::interrupted);
        if (echo && echo->state == "uncertain") return with(Case::uncertain);
        // A server error doesn't tell whether the write took place. A 503 without an echo stays
        // held as unknown; with an echo that says "failed" it goes on to the notice and the hold
        // leaves.
        if (refusal.status() >= 500 && (!echo || echo->state != "failed")) return with(Case::unknown);
        notice(refusal.message());
        if (isLive && code == salesOrderUnconfirmedCode) salesOrderUnconfirmed_.insert(key);
        return std::nullopt;
    } catch (...) {
    }
    // From here on come the errors that weren't a SquareWriteRefusal. A busy sale keeps its
    // request, held as not received.
    if (SquareOperations::code(error) == "sale_busy") {
        holds.operations = true;
        notice(Failures::sentence(error));
        return with(Case::notReceived);
    }
    if (SquareOperations::isUndoStarting(error)) {
        notice(SquareOperations::undoStartingMessage);
        return std::nullopt;
    }
    if (SquareOperations::isDraining(error)) {
        holds.operations = true;
        notice(SquareOperations::drainingMessage);
        return with(Case::draining);
    }
    // Separates failures before sending from those after it. SquareNotSent carries the real cause
    // inside, and that cause is what gets reported.
    bool neverSent = false;
    std::exception_ptr reported = error;
    try {
        std::rethrow_exception(error);
    } catch (const SquareNotSent& notSent) {
        neverSent = true;
        reported = notSent.wrapped();
    } catch (const TarnelError&) {
        neverSent = true;
    } catch (...) {
    }
    if (isLive) {
        // A cancelled call gives no sentence, so it leaves the notice as it is.
        if (const auto sentence = failure(reported, client)) notices_[key] = *sentence;
    } else {
        // No notice for an access that isn't live, but a sign-out is still passed on.
        reportSignedOut(reported, client);
    }
    // An attempt that never left can't change the outcome of the one before. A retried hold that
    // was unknown is unknown again, and a first press leaves no hold.
    if (neverSent) return previous;
    // The request may have arrived. Where the service is known to keep operations, each such
    // failure is held as unknown, since the key can still settle it.
    if (isSquareUncertain(error) || holds.operations) return with(Case::unknown);
    return previous;
}

// Decides whether an answer closes the write. The hold leaves when the answer is for this key,
// says "succeeded", is live and has a known outcome; otherwise a hold stays with the part still
// open.
std::optional<SquareSalesModel::Hold> SquareSalesModel::endedAnswer(const Answer& answer, const std::string& key,
                                                                    const Hold& hold, const SquareSentRequest& request,
                                                                    int picker, bool isLive, SquareHolds& holds)
{
    Hold next = hold;
    // Without an echo there is no operation to ask about later, so the hold moves to the legacy
    // path and notes whether the answer made the outcome known.
    if (!answer.echo) {
        holds.legacy = true;
        const auto told = outcome(hold, request, answer);
        if (isLive && told) announce(*told, hold, picker);
        next.path = Path::legacyPath(Legacy{told ? told->known : false, timeline_, false, false, false});
        return next;
    }
    holds.operations = true;
    const bool ours = SquareOperations::same(answer.echo->key, request.operationKey);
    if (ours && answer.echo->state == "succeeded") {
        // An answer that isn't live can't be shown, so even a success is kept as unconfirmed.
        if (isLive) {
            settled(key, hold, request, answer, picker);
            if (const auto told = outcome(hold, request, answer); told && told->known) return std::nullopt;
        }
        next.path = Path::unconfirmed(request, Legacy{true, timeline_, false, false, false});
        return next;
    }
    // "pending" is believed just for our own key. A foreign key that says "succeeded" ends as
    // unknown, as does an unfamiliar state.
    next.path = Path::operation(request, SquareOperationState{ours && answer.echo->state == "pending" ? Case::pending
                                                                                                      : Case::unknown,
                                                              0,
                                                              {}});
    return next;
}

// Brings a successful live answer into the lists and the kept claims. endedAnswer calls it before
// it judges the outcome, so it must also cope with an outcome that isn't known.
void SquareSalesModel::settled(const std::string& key, const Hold& hold, const SquareSentRequest& request,
                               const Answer& answer, int picker)
{
    const auto told = outcome(hold, request, answer);
    if (told)
        announce(*told, hold, picker);
    else
        Q_EMIT status(std::string(SquareHoldRules::unconfirmed), ToastKind::notice);
    if (hold.list == Tab::sales) {
        // Just claims for a quote are passed on here. The false stands where demoClaim says
        // whether the document is an invoice.
        if (answer.sale && answer.sale->claim && answer.sale->claim->target.kind == SquareClaimKind::quote)
            sellers_.claimAnswered(answer.sale->paymentID, answer.sale->claim->target.id, answer.sale->amount,
                                   answer.sale->currency, false, answer.sale->claim->at);
        if (answer.sale) {
            showNow(Tab::sales, key, answer.sale, std::nullopt);
            recordFresh(Tab::sales, key, answer.sale, std::nullopt);
        }
        return;
    }
    if (const SquareSale* sale = answer.reviewAnswer ? answer.reviewAnswer->sale() : nullptr) {
        // What a review action made of its sale: claimed for a quote from the review list, or no
        // longer claimed once the claim is undone.
        if (hold.action == SquareReviewAction::claim && told && told->known && sale->claim &&
            sale->claim->target.kind == SquareClaimKind::quote)
            sellers_.claimAnswered(sale->paymentID, sale->claim->target.id, sale->amount, sale->currency, false,
                                   sale->claim->at);
    }
    // Both IDs are gathered because they can differ: the subject may be the payment of one tender,
    // while the sale has its own ID. When they are equal, the ID is listed twice.
    if (hold.action == SquareReviewAction::undoClaim && told && told->known) {
        std::vector<std::string> undone;
        if (hold.subject) undone.push_back(*hold.subject);
        if (const SquareSale* sale = answer.reviewAnswer ? answer.reviewAnswer->sale() : nullptr)
            undone.push_back(sale->paymentID);
        sellers_.claimsGone(undone);
    }
    // Two levels on purpose: the outer one empty means there is nothing to show, the inner one
    // empty means the item is gone. The answer's own item comes first, and a known outcome without
    // an item counts as gone.
    std::optional<std::optional<SquareReviewItem>> shownItem;
    if (answer.reviewAnswer && answer.reviewAnswer->item() && answer.reviewAnswer->item()->id == key)
        shownItem = *answer.reviewAnswer->item();
    else if (answer.item)
        shownItem = answer.item;
    else if (told && told->known)
        shownItem = std::optional<SquareReviewItem>();
    if (shownItem) {
        showNow(Tab::review, key, std::nullopt, *shownItem);
        recordFresh(Tab::review, key, std::nullopt, *shownItem);
    }
    if (hold.subject && answer.reviewAnswer)
        if (const SquareSale* sale = answer.reviewAnswer->sale();
            sale && concerns(*sale, *hold.subject) && (sale->state == "claimed" || sale->claim)) {
            // Filed under the sale's own payment ID, not under the subject, which may be that of a
            // tender.
            showNow(Tab::sales, sale->paymentID, *sale, std::nullopt);
            recordFresh(Tab::sales, sale->paymentID, *sale, std::nullopt);
        }
}

// Shows the row that came with an expected_mismatch refusal. A row that doesn't belong to the key
// is ignored, so it can't replace the wrong entry.
void SquareSalesModel::showCurrent(Tab list, const std::string& key,
                                   const std::optional<SquareWriteRefusal::Current>& current)
{
    if (!current) return;
    // Asked before the row is read, because the code below dereferences it without a check of its
    // own.
    if (current->gone()) {
        showNow(list, key, std::nullopt, std::nullopt);
        recordFresh(list, key, std::nullopt, std::nullopt);
        return;
    }
    if (list == Tab::sales) {
        const auto sale = SquareSale::fromJson(JSONValue::member(*current->row, "sale"));
        if (sale && concerns(*sale, key)) {
            showNow(list, key, sale, std::nullopt);
            recordFresh(list, key, sale, std::nullopt);
        }
        return;
    }
    const auto item = SquareReviewItem::fromJson(JSONValue::member(*current->row, "item"));
    if (item && item->id == key) {
        showNow(list, key, std::nullopt, item);
        recordFresh(list, key, std::nullopt, item);
    }
}

// Gives the sentence for a failure and passes on a sign-out on the way. A cancelled call does
// neither.
std::optional<std::string> SquareSalesModel::failure(const std::exception_ptr& error,
                                                     const std::shared_ptr<PlanwrightClient>& client)
{
    if (kindOf(error) == ErrorKind::cancelled) return std::nullopt;
    reportSignedOut(error, client);
    return Failures::sentence(error);
}

// Judges an answer against what was asked. An answer from the sales list is judged as a claim; a
// review action brings its request along just when it is a claim.
std::optional<SquareActionOutcome> SquareSalesModel::outcome(const Hold& hold, const SquareSentRequest& request,
                                                             const Answer& answer)
{
    if (hold.list == Tab::sales && answer.sale)
        return SquareActionOutcome::of(SquareReviewAction::claim, SquareReviewAnswer{*answer.sale}, requested(request),
                                       std::nullopt);
    // Without an action or a review answer there is nothing to judge, and callers treat the empty
    // result as not known.
    if (!hold.action || !answer.reviewAnswer) return std::nullopt;
    return SquareActionOutcome::of(*hold.action, *answer.reviewAnswer,
                                   *hold.action == SquareReviewAction::claim ? requested(request) : std::nullopt,
                                   hold.subject);
}

void SquareSalesModel::announce(const SquareActionOutcome& outcome, const Hold& hold, int picker)
{
    if (hold.list == Tab::sales || hold.action == SquareReviewAction::claim) {
        // If another document was picked while the claim was on its way, the token differs and the
        // new choice stays.
        if (picker == pickerToken_) claimFor_.reset();
        // Taken out at once, so the sale isn't offered again while the refresh is still running.
        if (outcome.claimed)
            std::erase_if(sales_, [&outcome](const SquareSale& sale) { return sale.paymentID == *outcome.claimed; });
    }
    Q_EMIT status(outcome.status, outcome.kind);
}

// Reads an answer out of an operation's stored result, for the same hold it was sent under. It
// sets no echo, and a result that doesn't fit the subject gives no answer.
std::optional<SquareSalesModel::Answer> SquareSalesModel::answer(const Hold& hold, const std::string& subject,
                                                                 const Json* result)
{
    if (result == nullptr) return std::nullopt;
    if (hold.list == Tab::review) {
        if (!hold.action) return std::nullopt;
        auto review = SquareReviewAnswer::fromJson(*result, *hold.action, subject);
        if (!review) return std::nullopt;
        auto item = SquareReviewItem::fromJson(JSONValue::member(*result, "item"));
        // An item with another ID is dropped, but the review answer is kept, as it was read for
        // this subject separately.
        if (item && item->id != subject) item.reset();
        return Answer{std::nullopt, std::move(review), std::move(item), std::nullopt};
    }
    auto sale = SquareSale::fromJson(JSONValue::member(*result, "sale"));
    // The subject may be the payment ID of one tender, which concerns accepts; a sale that has
    // nothing to do with it must not settle this hold.
    if (!sale || !concerns(*sale, subject)) return std::nullopt;
    return Answer{std::move(sale), std::nullopt, std::nullopt, std::nullopt};
}

}  // namespace tarnel
