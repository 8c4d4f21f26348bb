/*
 * Sends the model's requests for a quote and folds each answer or failure into the held state.
 * Requests that depend on a held view test their arguments against it first, then hand one action
 * to a common path that marks a key busy, takes a stamp, awaits the service and stores the view
 * that comes back. A failure is read twice, once for what it changes in the held views and once
 * for the sentence shown. Since the model can be destroyed or the sign-in replaced during an
 * await, code that resumes tests for this before it touches members.
 */
#include "app/models/salesorders/SalesOrderModel.h"

#include "app/models/Failures.h"
#include "app/models/PlanwrightFailure.h"
#include "app/models/StaleGuard.h"
#include "core/common/Error.h"
#include "core/common/TarnelError.h"
#include "core/common/Text.h"
#include "core/planwright/PlanwrightNeverTwice.h"
#include "core/salesorders/SalesOrderDay.h"
#include "core/salesorders/SalesOrderRefusal.h"

#include <algorithm>

namespace tarnel {

namespace {

// A submission whose answer did not come back whole may have made the sales order.
bool submissionUnknown(const std::exception_ptr& error)
{
    // Tested ahead of the error's type, so an uncertain error counts as unknown even if its type
    // is one answered with false below.
    if (kindOf(error) == ErrorKind::cancelled || PlanwrightNeverTwice::uncertain(error)) return true;
    try {
        std::rethrow_exception(error);
    } catch (const SalesOrderRefusal&) {
        // A refusal carries the quote's view, so an answer did come back.
        return false;
    } catch (const TarnelError&) {
        return false;
    } catch (const PlanwrightError& refused) {
        // A status of 503 leaves the outcome unknown; a 409 does so only if planwrightUnanswered
        // holds for it.
        return planwrightUnanswered(&refused) || refused.status() >= 500;
    } catch (...) {
        // An exception of no known type proves nothing about the outcome, so the cautious answer
        // is given.
        return true;
    }
}

// Tells whether the view allows the choice. Only a tax leaves the switch by its break and is
// decided by the last statement.
bool fits(const SalesOrderView& view, const SalesOrderChoice& choice, const std::string& today)
{
    switch (choice.kind) {
    case SalesOrderChoice::Kind::deliveryMethod:
        return std::find(view.deliveryMethods.begin(), view.deliveryMethods.end(), choice.text) !=
               view.deliveryMethods.end();
    case SalesOrderChoice::Kind::shipmentDate:
        // The days are compared as text, which agrees with the calendar only while both are
        // written year first with padded digits: 2031-03-09 sorts before 2031-03-10. An empty text
        // passes untested.
        return choice.text.empty() || (SalesOrderDay::isReal(choice.text) && choice.text >= today);
    case SalesOrderChoice::Kind::shippingCharge:
        // The view holds nothing to test a charge against; chooseShipping has already turned typed
        // text into an amount.
        return true;
    case SalesOrderChoice::Kind::tax:
        break;
    }
    // A choice without a tax ID passes; an ID must be among the view's taxes.
    return !choice.taxID || std::any_of(view.taxes.begin(), view.taxes.end(), [&choice](const SalesOrderTax& tax) {
        return tax.id == *choice.taxID;
    });
}

}  // namespace

// Each wanted fix must be offered by some check of the held view, though different checks may
// offer different fixes.
bool SalesOrderModel::offers(const std::string& estimateID, const std::vector<SalesOrderCheck::Fix>& fixes) const
{
    const View* view = held(estimateID);
    // The empty list is turned away here because all_of gives true for it.
    if (!view || view->isSubmitted() || fixes.empty()) return false;
    return std::all_of(fixes.begin(), fixes.end(), [view](SalesOrderCheck::Fix fix) {
        return std::any_of(view->checks.begin(), view->checks.end(), [fix](const SalesOrderCheck& check) {
            const auto offered = check.fixes();
            return std::find(offered.begin(), offered.end(), fix) != offered.end();
        });
    });
}

// Gives the sentence to show, none for a cancelled request. It also tells the service of a lost
// sign-in or missing permission, passing the client the request was sent with.
std::optional<std::string> SalesOrderModel::failure(const std::exception_ptr& error,
                                                    const std::shared_ptr<PlanwrightClient>& client)
{
    if (kindOf(error) == ErrorKind::cancelled) return std::nullopt;
    std::optional<PlanwrightError> holder;
    if (const PlanwrightError* planwright = planwrightError(error, holder)) {
        if (planwright->errorCase() == PlanwrightError::Case::signedOut)
            service_.signedOut(client, planwright->message());
        if (planwright->code() == "insufficient_scope") service_.notAllowed(client);
    }
    return Failures::sentence(error);
}

std::optional<std::string> SalesOrderModel::failed(const std::exception_ptr& error, const SalesOrderAction& action,
                                                   std::int64_t started)
{
    const std::string estimate = action.estimateID().value_or("");
    try {
        std::rethrow_exception(error);
    } catch (const SalesOrderRefusal& refusal) {
        // Same stamp rule as for a successful answer in run.
        keepIfNewer(refusal.view(), action.isRead() ? started : ++stamp_);
        // Returning here keeps a refused submission out of the unknown-outcome step below.
        return refusal.view().estimateID;
    } catch (const PlanwrightError& refused) {
        const auto found = views_.find(estimate);
        // A 403 with another code than insufficient_scope withdraws overriding from this quote
        // alone; insufficient_scope is reported to the service by failure.
        if (action.kind == SalesOrderAction::Kind::override && refused.status() == 403 &&
            refused.code() != "insufficient_scope" && found != views_.end()) {
            View changed = found->second;
            changed.canOverride = false;
            keepIfNewer(changed, ++stamp_);
        }
    } catch (...) {
    }
    // The sales order may have been made: the held view can no longer be submitted, and the quote
    // is read again once this request has ended.
    if (action.kind == SalesOrderAction::Kind::submit && submissionUnknown(error)) {
        if (const auto found = views_.find(estimate); found != views_.end()) {
            View unsure = found->second;
            unsure.fingerprint.clear();
            keepIfNewer(unsure, ++stamp_);
        }
        // Marked even when no view is held. The mark is used up in run, after the busy entry is
        // gone.
        reopen_.insert(estimate);
    }
    return std::nullopt;
}

// The one path by which the requests here reach the service. The key is an estimate ID or findKey,
// and the parameters are taken by value because they are still read after the await.
QCoro::Task<SalesOrderModel::Result> SalesOrderModel::run(std::string key, std::string busyText,
                                                          SalesOrderAction action)
{
    // Must come before anything is written, so that notices and busy texts do not join the
    // contents of an older sign-in.
    sync();
    const auto access = service_.access();
    if (!access) {
        notices_[key] = text::nonEmpty(service_.message().value_or("")).value_or(std::string(unavailable));
        publish();
        co_return std::nullopt;
    }
    // One request at a time runs under a key. As a quote's check, override and submission share
    // its ID, a second press during a submission sends nothing.
    if (busy_.count(key)) co_return std::nullopt;
    busy_[key] = std::move(busyText);
    notices_.erase(key);
    // Taken before sending, so that a read is ranked by when it began.
    const std::int64_t started = ++stamp_;
    publish();

    const auto guard = StaleGuard<SalesOrderModel>::whileAlive(this);
    auto call = service_.salesOrder(*access, action);
    auto got = co_await call;
    // The guard is asked first because live reads a member. After a change of sign-in nothing of
    // this answer is written.
    if (guard.gone() || !live(access->key)) co_return std::nullopt;

    Result result;
    std::optional<std::string> answered;
    if (auto* view = std::get_if<0>(&got)) {
        answered = view->estimateID;
        // A read keeps its starting stamp, while a write takes a new one on its answer. If a find
        // starts at 5 and a submission of the same quote is stored at 7, the find's later answer
        // under 5 does not replace it, and the result is the view held from 7.
        result = keepIfNewer(*view, action.isRead() ? started : ++stamp_);
    } else {
        const std::exception_ptr error = std::get<1>(got);
        answered = failed(error, action, started);
        if (auto sentence = failure(error, access->client)) notices_[key] = std::move(*sentence);
    }
    // Must precede the loop, which passes over IDs that are still busy.
    busy_.erase(key);
    std::vector<std::string> again{key};
    // A find runs under "find" but may answer with quote e1, so both keys are looked at.
    if (answered && *answered != key) again.push_back(*answered);
    // The busy test comes first so that a mark stays in place for the request still running;
    // erasing it makes one mark cause one reading.
    for (const std::string& id : again)
        if (!busy_.count(id) && reopen_.erase(id)) readAgain(id);
    publish();
    co_return result;
}

QCoro::Task<SalesOrderModel::Result> SalesOrderModel::open(std::string estimateID)
{
    return run(estimateID, std::string(checking), SalesOrderAction::open(estimateID));
}

QCoro::Task<SalesOrderModel::Result> SalesOrderModel::find(std::string number)
{
    const std::int64_t noted = navigation_;
    const auto guard = StaleGuard<SalesOrderModel>::whileAlive(this);
    auto search = run(std::string(findKey), std::string(finding), SalesOrderAction::find(std::move(number)));
    Result found = co_await search;
    // If navigation_ moved during the search, the found view stays stored but is not brought to
    // the front.
    if (!guard.gone() && found && navigation_ == noted) {
        ++navigation_;
        pipelineQuote_ = found->estimateID;
        publish();
    }
    co_return found;
}

QCoro::Task<SalesOrderModel::Result> SalesOrderModel::recheck(std::string estimateID)
{
    return run(estimateID, std::string(rechecking), SalesOrderAction::check(estimateID));
}

// Sends all the choices in one check or none of them: the first that does not fit ends the
// request.
QCoro::Task<SalesOrderModel::Result> SalesOrderModel::choose(std::string estimateID,
                                                             std::vector<SalesOrderChoice> choices)
{
    std::vector<SalesOrderCheck::Fix> fixes;
    for (const SalesOrderChoice& choice : choices) fixes.push_back(choice.fix());
    if (!offers(estimateID, fixes)) co_return std::nullopt;
    const View* view = held(estimateID);
    if (!view) co_return std::nullopt;
    // Read once, so that the choices are judged against the same day even around midnight.
    const std::string today = SalesOrderDay::local(clock_.now());
    for (const SalesOrderChoice& choice : choices) {
        if (fits(*view, choice, today)) continue;
        if (choice.kind == SalesOrderChoice::Kind::shipmentDate) {
            // May empty the held views, so view is not read after this.
            sync();
            notices_[estimateID] = std::string(pastShipmentDate);
            publish();
        }
        co_return std::nullopt;
    }
    auto rechecked = run(estimateID, std::string(rechecking), SalesOrderAction::check(estimateID, std::move(choices)));
    co_return co_await rechecked;
}

QCoro::Task<SalesOrderModel::Result> SalesOrderModel::chooseShipping(std::string estimateID, std::string text)
{
    const std::string typed = text::trimmed(text);
    // Blank text sends a choice without a charge, which is not the same as a typed 0.
    if (typed.empty()) return choose(std::move(estimateID), {SalesOrderChoice::shipping(std::nullopt)});
    const auto amount = service_.amount(typed);
    if (!amount) {
        sync();
        notices_[estimateID] = std::string(notAnAmount);
        publish();
        return readyTask(Result());
    }
    return choose(std::move(estimateID), {SalesOrderChoice::shipping(*amount)});
}

QCoro::Task<SalesOrderModel::Result> SalesOrderModel::fixContact(std::string estimateID, SalesOrderContactFix fix)
{
    const View* view = held(estimateID);
    if (!view || !offers(estimateID, {fix.fix()})) return readyTask(Result());
    // Only these two kinds need text; the others go on with it empty.
    const bool text = fix.kind == SalesOrderContactFix::Kind::email || fix.kind == SalesOrderContactFix::Kind::phone;
    if (text && text::trimmed(fix.text).empty()) return readyTask(Result());
    // The version comes from the view the user acted on, none if it has no customer.
    auto version = view->customer ? view->customer->version : std::nullopt;
    return run(estimateID, std::string(savingContact),
               SalesOrderAction::contact(estimateID, std::move(version), std::move(fix)));
}

QCoro::Task<SalesOrderModel::Result> SalesOrderModel::acknowledge(std::string estimateID, std::string checkID,
                                                                  bool acknowledged)
{
    const View* view = held(estimateID);
    if (!view) return readyTask(Result());
    const bool warned = std::any_of(view->checks.begin(), view->checks.end(), [&checkID](const SalesOrderCheck& check) {
        return check.id == checkID && check.level == SalesOrderCheck::Level::warning;
    });
    if (!warned) return readyTask(Result());
    // The check is sent the whole list, not the change. With a and b held, acknowledging b again
    // gives a, b, and withdrawing it gives a; erasing first prevents duplicates.
    std::vector<std::string> list = view->acknowledged;
    std::erase(list, checkID);
    if (acknowledged) list.push_back(checkID);
    return run(estimateID, std::string(acknowledged ? acknowledging : updating),
               SalesOrderAction::check(estimateID, {}, std::move(list)));
}

QCoro::Task<SalesOrderModel::Result> SalesOrderModel::override(std::string estimateID, std::string checkID,
                                                               std::string reason)
{
    const View* view = held(estimateID);
    if (!view) return readyTask(Result());
    const auto check = std::find_if(view->checks.begin(), view->checks.end(),
                                    [&checkID](const SalesOrderCheck& each) { return each.id == checkID; });
    // The end test must stay first, as offersOverride dereferences the iterator.
    if (check == view->checks.end() || !view->offersOverride(*check) || !SalesOrderOverride::isValidReason(reason))
        return readyTask(Result());
    return run(estimateID, std::string(overriding),
               SalesOrderAction::override(estimateID, std::move(checkID), std::move(reason)));
}

QCoro::Task<SalesOrderModel::Result> SalesOrderModel::submit(std::string estimateID)
{
    const View* view = held(estimateID);
    if (!view || !view->canSubmit()) co_return std::nullopt;
    const auto guard = StaleGuard<SalesOrderModel>::whileAlive(this);
    // The fingerprint and acknowledgements are read from the held view before the await; the
    // pointer is not used afterwards, when the map may have changed.
    auto submission = run(estimateID, std::string(submitting),
                          SalesOrderAction::submit(estimateID, view->fingerprint, view->acknowledged));
    Result made = co_await submission;
    // The toast needs both the submitted state and a number, so other answers pass without one.
    if (!guard.gone() && made && made->isSubmitted() && made->salesOrderNumber)
        Q_EMIT status("Sales order " + *made->salesOrderNumber + " made in Zoho Books", ToastKind::confirmation);
    co_return made;
}

}  // namespace tarnel
