// The session's guarded server calls (the AI, shipping, trim) and the linked designs of a quote.

#include "app/models/Failures.h"
#include "app/models/StaleGuard.h"
#include "app/models/session/PlanwrightGuardedCall.h"
#include "core/common/TarnelError.h"
#include "core/documents/DocumentRecord.h"
#include "core/planwright/PlanwrightAssistantEndpoint.h"
#include "core/planwright/PlanwrightClient.h"
#include "core/planwright/PlanwrightDesignEndpoints.h"
#include "core/planwright/PlanwrightError.h"

namespace tarnel {

// Rethrows the failure to sort it by type and swallows it again, so the caller still has to pass
// it on. A signed-out error ends the session, a scope refusal withdraws only what the guard names,
// and the rest changes nothing. The failure must not be null, because rethrowing a null pointer is
// undefined.
void PlanwrightPaymentModel::noticeFailure(const std::exception_ptr& failure, const Guard& guard)
{
    try {
        std::rethrow_exception(failure);
    } catch (const PlanwrightError& refusal) {
        if (refusal.errorCase() == PlanwrightError::Case::signedOut) {
            signedOut(refusal.message());
        } else if (guarded::isScopeRefusal(refusal)) {
            // The grant is a pointer to a member, so one handler serves different flags:
            // hasAssistant_ for askAssistant, hasDesigns_ for designTrim. Null means that no flag
            // goes with the call.
            if (guard.grant) setGrant(this->*guard.grant, false);
            // The kept text is what customerEditMessage returns from then on, ahead of its other
            // checks.
            if (guard.keepsEditScopeRefusal) setEditSignIn(customerEditSignIn_, refusal.errorDescription());
            if (guard.keepsRecordScopeRefusal) {
                // Each key keeps its refusal in its own field, so a refused receipt edit does not
                // block catalog edits. A new key needs a case here and a place in editSignIns, or
                // its refusal is not kept.
                switch (*guard.keepsRecordScopeRefusal) {
                case RecordEditGate::Key::recordEdit:
                    setEditSignIn(recordEditSignIn_, refusal.errorDescription());
                    break;
                case RecordEditGate::Key::moneyEdit:
                    setEditSignIn(moneyEditSignIn_, refusal.errorDescription());
                    break;
                case RecordEditGate::Key::receiptEdit:
                    setEditSignIn(receiptEditSignIn_, refusal.errorDescription());
                    break;
                case RecordEditGate::Key::catalogEdit:
                    setEditSignIn(catalogEditSignIn_, refusal.errorDescription());
                    break;
                }
            }
        }
    } catch (...) {
        // Other failures concern the call only.
    }
}

// Acts on a signed-out error alone and rethrows nothing. Call it only with a real failure, and
// only while the failed client's sign-in is still the session's, or an old sign-in's end would
// close the new one.
void PlanwrightPaymentModel::signOutIfEnded(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const PlanwrightError& error) {
        if (error.errorCase() == PlanwrightError::Case::signedOut) signedOut(error.message());
    } catch (...) {
        // Passed on by the caller as it is.
    }
}

QCoro::Task<std::string> PlanwrightPaymentModel::askAssistant(PlanwrightAssistantRequest request,
                                                              std::function<void(const std::string&)> onText)
{
    // The refusal comes as a failed task, so callers meet it where they await the answer, like a
    // failure of the call itself.
    if (!client_ || isPreview())
        return failedTask<std::string>(guarded::refusal("Sign in to Brimmoral in Settings to use Brimmoral's AI."));
    // The call owns the request and the callback, since it may run after this method has returned.
    auto call = [request = std::move(request), onText = std::move(onText)](PlanwrightClient& client) {
        return PlanwrightAssistantEndpoint::assistant(client, request, onText);
    };
    // The AI's answer is wanted even after a new sign-in: no comparison.
    Guard guard;
    guard.grant = &PlanwrightPaymentModel::hasAssistant_;
    return guardedCall(std::move(call), std::move(guard));
}

// Looks at the connection and the client only; neither a grant nor the account read plays a part.
bool PlanwrightPaymentModel::shippingAvailable() const { return !isPreview() && !isDemo_ && isConnected() && client_; }

std::optional<std::string> PlanwrightPaymentModel::trimMessage() const
{
    if (isDemo_) return "Exact counts from a design aren't available with demo data.";
    if (isPreview()) return "PR previews don't read Planwright designs.";
    if (isConnected() && client_) {
        // A connection without the designs grant is asked to sign in again, which differs from the
        // text below for having no connection.
        if (hasDesigns_) return std::nullopt;
        return "Sign in again in Settings → Brimmoral account to get a design's exact counts.";
    }
    return "Sign in to the Planwright in Settings → Brimmoral account to get a design's exact counts.";
}

QCoro::Task<DesignTrim> PlanwrightPaymentModel::designTrim(std::string designID, bool toeKick,
                                                           std::map<TrimRole, std::string> profiles)
{
    // The text shown to the user is also the gate, so the two cannot disagree. Nullopt implies
    // that client_ is set.
    if (auto refused = trimMessage()) return failedTask<DesignTrim>(guarded::refusal(*refused));
    auto call = [designID = std::move(designID), toeKick, profiles = std::move(profiles)](PlanwrightClient& client) {
        return PlanwrightDesignEndpoints::trim(client, designID, toeKick, profiles);
    };
    Guard guard;
    // Unlike askAssistant, this call sets a rule for late answers, together with the text that
    // belongs to it.
    guard.late = LateAnswer::changed;
    guard.changed = "The Planwright sign-in changed while the design's counts were asked for. Ask again.";
    guard.grant = &PlanwrightPaymentModel::hasDesigns_;
    return guardedCall(std::move(call), std::move(guard));
}

// Linked designs ---------------------------------------------------------------------------------

std::optional<std::string> PlanwrightPaymentModel::designsMessage() const
{
    if (isDemo_) return "Planwright designs aren't listed with demo data.";
    if (isPreview()) return "PR previews don't read Planwright designs.";
    // The organization is required here, though not in trimMessage, because loadDesigns sends its
    // id with the request.
    if (!zoho_ || !organization_) return "Sign in to Brimmoral in Settings first.";
    if (!isConnected())
        return "Sign in to the Planwright in Settings → Brimmoral account to see the designs behind a quote.";
    if (hasDesigns_) return std::nullopt;
    return "Sign in again in Settings → Brimmoral account to see the designs behind a quote.";
}

// Builds a key from the quote's fields that the listing request sends, so a changed key means that
// an earlier answer no longer fits the quote.
std::string PlanwrightPaymentModel::designLinkage(const DocumentRecord& document)
{
    std::string key = document.id;
    // The zero character keeps neighbouring fields apart. Without it, reference A1 with customer 2
    // and reference A with customer 12 would both end in A12.
    key += '\0';
    key += document.reference;
    key += '\0';
    // A missing customer and an empty one give the same key.
    key += document.customerID.value_or(std::string());
    return key;
}

// Starts a listing, or starts it again, for one quote. An unchanged quote whose listing is still
// running is left alone; an unchanged quote that has been answered is listed anew.
void PlanwrightPaymentModel::loadDesigns(const DocumentRecord& document)
{
    if (document.kind != DocumentKind::quotes) return;
    if (designsMessage() || !client_ || !organization_) return;
    const std::string& quote = document.id;
    std::string linkage = designLinkage(document);
    auto known = designLinkage_.find(quote);
    const bool sameKey = known != designLinkage_.end() && known->second == linkage;
    if (sameKey && loadingDesigns_.count(quote) > 0) return;  // the running listing serves
    const std::string taskKey = "designs:" + quote;
    // Old designs and notices go only when the linkage has changed. On a plain refresh they stay
    // on view until the new answer comes.
    if (!sameKey) {
        designs_.erase(quote);
        designNotices_.erase(quote);
    }
    // Cancelling asks the old listing to stop but may not hold back an answer already on its way;
    // listDesigns drops that one by its linkage.
    if (auto running = tasks_.find(taskKey); running != tasks_.end()) {
        running->second.cancel();
        tasks_.erase(running);
    }
    // Must be stored before the task starts, because listDesigns discards an answer whose linkage
    // is not the one recorded here.
    designLinkage_[quote] = linkage;
    loadingDesigns_.insert(quote);
    Q_EMIT designsChanged();
    // The lambda captures by reference and so has to be called before this method returns.
    // listDesigns takes its arguments by value and keeps its own copies across the wait.
    tasks_.insert_or_assign(taskKey, ModelTask::start([&](std::stop_token stop) {
                                return listDesigns(document, std::move(linkage), client_, organization_->id, stop);
                            }));
}

QCoro::Task<> PlanwrightPaymentModel::listDesigns(DocumentRecord document, std::string linkage,
                                                  std::shared_ptr<PlanwrightClient> client, std::string organizationID,
                                                  std::stop_token stop)
{
    const StaleGuard<PlanwrightPaymentModel> guard(this);
    auto call = startOnThreadPool([client, document, organizationID, stop] {
        std::optional<std::string> reference;
        // An empty reference is sent as no reference at all, not as an empty text.
        if (!document.reference.empty()) reference = document.reference;
        return PlanwrightDesignEndpoints::designs(*client, document.id, reference, document.customerID, organizationID,
                                                  stop);
    });
    auto got = co_await call;
    // The listing counts only while the session's generation and the quote's linkage are the same.
    if (guard.stale()) co_return;
    std::optional<std::vector<LinkedDesign>> listed;
    const std::exception_ptr failure = blocking::failure(got);
    if (!failure) listed = std::move(blocking::value(got));
    // If the quote's reference goes from A to B during the wait, the record holds B's key and A's
    // answer ends here. The loading mark stays, since it now belongs to B's listing.
    auto known = guard->designLinkage_.find(document.id);
    if (known == guard->designLinkage_.end() || known->second != linkage) co_return;
    guard->designsAnswered(document.id, std::move(listed), failure, stop.stop_requested());
}

// Without a failure, listed must hold a value, as it is taken out unchecked; listDesigns sees to
// that. An empty list is stored too.
void PlanwrightPaymentModel::designsAnswered(const std::string& quote, std::optional<std::vector<LinkedDesign>> listed,
                                             const std::exception_ptr& failure, bool cancelled)
{
    if (!failure) {
        designs_[quote] = std::move(*listed);
        designNotices_.erase(quote);
    } else {
        try {
            std::rethrow_exception(failure);
        } catch (const PlanwrightError& refusal) {
            // Tested before the cancelled flag, so the end of the sign-in is noticed even when the
            // listing itself was cancelled.
            if (refusal.errorCase() == PlanwrightError::Case::signedOut) {
                signedOut(refusal.message());
                return;  // the sign-out has cleared the listing
            }
            if (cancelled) {
                // Nothing to show.
            } else if (guarded::isScopeRefusal(refusal)) {
                setGrant(hasDesigns_, false);  // the message now asks to sign in again
            } else {
                // Only the notice is set; designs from an earlier listing stay in place beside it.
                designNotices_[quote] = refusal.errorDescription();
            }
        } catch (...) {
            // Both tests are needed: a stop may surface as another kind of error, and a
            // cancellation may come without this task's stop.
            if (!cancelled && kindOf(failure) != ErrorKind::cancelled)
                designNotices_[quote] = Failures::sentence(failure);
        }
    }
    // Reached after success and after failures other than a sign-out. While the mark stands,
    // loadDesigns refuses to list an unchanged quote again.
    loadingDesigns_.erase(quote);
    tasks_.erase("designs:" + quote);
    Q_EMIT designsChanged();
}

void PlanwrightPaymentModel::openDesign(const LinkedDesign& design)
{
    if (openURL) openURL(design.url);
}

// The guarded call of features' services ------------------------------------------------------

QCoro::Task<> PlanwrightPaymentModel::runGuarded(std::function<void(PlanwrightClient&)> call, GuardedRules rules)
{
    // Without a client the task fails as a cancellation, not with a sign-in text as in
    // askAssistant.
    if (!client_) return failedTask<void>(guarded::cancellation());
    Guard guard;
    // The rules fill only the base part of the guard; what Guard adds keeps its defaults.
    static_cast<GuardedRules&>(guard) = std::move(rules);
    return guardedCall(std::move(call), std::move(guard));
}

// Short form for callers that need just the late rule and its text; the other rules keep their
// defaults.
QCoro::Task<> PlanwrightPaymentModel::runGuarded(std::function<void(PlanwrightClient&)> call, LateAnswer late,
                                                 std::string changed)
{
    GuardedRules rules;
    rules.late = late;
    rules.changed = std::move(changed);
    return runGuarded(std::move(call), std::move(rules));
}

}  // namespace tarnel
