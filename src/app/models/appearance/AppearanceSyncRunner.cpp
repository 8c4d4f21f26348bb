/*
 * Runs the sync rounds: read the account's copy, let the sync rules choose an action, carry it
 * out. One loop runs at a time, and `again_` asks it for another round. After each await the steps
 * make sure the model still exists, and those that go on to use an answer also check that it
 * belongs to the same account. Failures travel back as a StepEnd to the loop, which alone decides
 * whether to show them or go round again.
 */
#include "app/models/appearance/AppearanceSyncModel.h"

#include "app/models/Blocking.h"
#include "app/models/Failures.h"
#include "app/models/PlanwrightFailure.h"
#include "app/models/ResumeLater.h"
#include "app/models/StaleGuard.h"
#include "app/models/appearance/ThemeStore.h"
#include "core/common/Error.h"


namespace tarnel {

namespace {

bool isCancellation(const std::exception_ptr& failure)
{
    return failure && kindOf(failure) == ErrorKind::cancelled;
}

template <class Step>
std::exception_ptr failureOf(std::variant<Step, std::exception_ptr>& outcome)
{
    // A step can fail by throwing or by returning a failure in its StepEnd; both come out the same
    // here.
    if (std::exception_ptr thrown = blocking::failure(outcome)) return thrown;
    return blocking::value(outcome).failure;
}

}  // namespace

QCoro::Task<> AppearanceSyncModel::sync()
{
    if (!isOn() || removing_) co_return;
    std::optional<Service> usable = usableService();
    if (!usable) co_return;
    if (running_) {
        // Three requests during one round set the same flag and so lead to one more round, not
        // three.
        again_ = true;
        co_return;
    }
    running_ = true;
    setWorking(true);
    const auto guard = StaleGuard<AppearanceSyncModel>::whileAlive(this);
    for (;;) {
        // Cleared before the round starts, so a request made while it runs is not lost.
        again_ = false;
        const std::string account = state_.account;
        auto call = outcomeOf(round(*usable));
        auto got = co_await call;
        if (guard.gone()) co_return;
        if (const std::exception_ptr failure = failureOf(got)) {
            // A failure is passed over only if another round is wanted and this one was cancelled
            // or ran for an account since replaced. Other failures end the loop, even with a round
            // requested.
            const bool superseded = again_ && (isCancellation(failure) || state_.account != account);
            if (!superseded) {
                if (!isCancellation(failure)) show(failure);
                break;
            }
        }
        if (!again_ || !isOn() || removing_) break;
        // The service may have changed during the round, so it is asked for anew.
        usable = usableService();
        if (!usable) break;
    }
    stopRunning();
}

void AppearanceSyncModel::stopRunning()
{
    running_ = false;
    setWorking(false);
    // The list is emptied before anything resumes, so each waiting removal is resumed once;
    // resuming a coroutine handle twice is undefined.
    for (std::coroutine_handle<> waiting : std::exchange(idle_, {})) resumeLater(waiting);
}

QCoro::Task<AppearanceSyncModel::StepEnd> AppearanceSyncModel::round(Service usable)
{
    const auto guard = StaleGuard<AppearanceSyncModel>::whileAlive(this);
    const std::string account = state_.account;
    auto call = outcomeOf(usable.read());
    auto got = co_await call;
    if (guard.gone()) co_return StepEnd{nullptr};
    if (const std::exception_ptr failure = blocking::failure(got)) co_return StepEnd{failure};
    // The answer belongs to the account that was asked; applied after a switch, it would give one
    // account's appearance to another.
    if (!isOn() || state_.account != account) co_return StepEnd{nullptr};
    const std::optional<AppearanceAccountRecord> record = blocking::value(got);
    if (signingIn_) {
        auto performing = outcomeOf(perform(AppearanceSync::afterSigningIn(record, local()), usable));
        auto done = co_await performing;
        if (guard.gone()) co_return StepEnd{nullptr};
        const std::exception_ptr failure = failureOf(done);
        // After a failure or a refused document the sign-in stays open, so the next round decides
        // by its rules again.
        if (!failure && state_.account == account && !state_.refused) {
            signingIn_ = false;
            beforeSignIn_.reset();
        }
        co_return StepEnd{failure};
    }
    auto performing =
        outcomeOf(perform(AppearanceSync::afterReading(record, local(), state_, seenCopy_ || question_), usable));
    auto done = co_await performing;
    co_return StepEnd{!guard.gone() ? failureOf(done) : nullptr};
}

QCoro::Task<AppearanceSyncModel::StepEnd> AppearanceSyncModel::perform(AppearanceSyncAction action, Service usable)
{
    if (action.kind != AppearanceSyncAction::Kind::push) co_return StepEnd{performAtOnce(action)};
    // A document the server refused is not sent again until the settings change.
    if (state_.refused) co_return StepEnd{nullptr};
    const auto guard = StaleGuard<AppearanceSyncModel>::whileAlive(this);
    // The settings can change while the save is under way; savedAs() compares this snapshot with
    // them.
    const AppearanceDocument sent = local();
    const std::string account = state_.account;
    const std::int64_t base = action.revision;
    // show() needs it to tell whether a refused document is still the current one.
    sent_ = sent;
    auto call = outcomeOf(usable.save(sent, base));
    auto got = co_await call;
    if (guard.gone()) co_return StepEnd{nullptr};
    if (const std::exception_ptr failure = blocking::failure(got)) co_return StepEnd{failure};
    if (!isOn() || state_.account != account) co_return StepEnd{nullptr};
    const AppearanceWriteResult& result = blocking::value(got);
    if (result.kind == AppearanceWriteResult::Kind::saved && result.record) {
        savedAs(sent, *result.record);
        co_return StepEnd{nullptr};
    }
    if (result.kind == AppearanceWriteResult::Kind::conflict) co_return StepEnd{conflicted(result.record, base)};
    co_return StepEnd{nullptr};
}

std::exception_ptr AppearanceSyncModel::performAtOnce(const AppearanceSyncAction& action)
{
    try {
        switch (action.kind) {
        case AppearanceSyncAction::Kind::remember:
            remember(action.revision);
            break;
        case AppearanceSyncAction::Kind::adopt:
            adopt(*action.record);
            break;
        case AppearanceSyncAction::Kind::ask:
            question_ = action.question;
            status_.reset();
            // Stored, so that the copy still counts as seen after a restart.
            if (!seenCopy_) {
                seenCopy_ = true;
                persist();
            }
            break;
        case AppearanceSyncAction::Kind::none: {
            // A check that finds nothing to do writes the file only if the fingerprint changed, so
            // repeated checks cost no write.
            const std::optional<std::string> before = syncedFingerprint_;
            setSynced(local());
            status_.reset();
            if (syncedFingerprint_ != before) persist();
            break;
        }
        case AppearanceSyncAction::Kind::removedElsewhere:
            turnOff();
            // Set after turnOff(), which clears the status.
            status_ = "Your appearance was removed from your Brimmoral account in another app, so sync is off. This "
                      "computer keeps its settings.";
            break;
        // Only perform() can send, as that has to be awaited.
        case AppearanceSyncAction::Kind::push:
            break;
        }
    } catch (...) {
        // The action may have changed part of the state before it threw, so the views are told in
        // this case too.
        Q_EMIT changed();
        return std::current_exception();
    }
    Q_EMIT changed();
    return nullptr;
}

void AppearanceSyncModel::remember(std::int64_t revision)
{
    state_.revision = revision;
    state_.pending = false;
    state_.refused = false;
    // The local settings are taken to be what the account holds at this revision; nothing is
    // applied or sent.
    setSynced(local());
    question_.reset();
    status_.reset();
    persist();
}

void AppearanceSyncModel::adopt(const AppearanceAccountRecord& record)
{
    // Decided before apply() replaces the settings, and only if the sign-in really changes
    // something. The persist() below stores the notice.
    if (signingIn_ && beforeSignIn_ && !beforeSignIn_->same(record.document)) signInNotice_ = beforeSignIn_;
    apply(record.document);
    state_.revision = record.revision;
    // Set after apply(): between the new settings and the new mode the two together match neither
    // side, and a localChanged() call then would mark them as pending.
    state_.pending = false;
    state_.refused = false;
    question_.reset();
    status_.reset();
    persist();
}

void AppearanceSyncModel::apply(const AppearanceDocument& document)
{
    // Comes first, so that localChanged(), once settings and mode are both in place, finds them
    // equal to the synced document and sends nothing back.
    setSynced(document);
    themes_.store().replaceSettings(document.appearance);
    if (mode_() != document.mode) setMode_(document.mode);
}

void AppearanceSyncModel::savedAs(const AppearanceDocument& sent, const AppearanceAccountRecord& record)
{
    // Taken even if the settings have moved on: after a save on 4 that became 5, the next round
    // has to start from 5.
    state_.revision = record.revision;
    if (sent.same(local())) {
        // The server may keep another form of what it was sent.
        if (!sent.same(record.document)) apply(record.document);
        state_.pending = false;
        state_.refused = false;
        // From here on the server's form is the one local changes are compared with.
        setSynced(record.document);
    } else {
        // Changed while the push was under way: read again and send the newer settings.
        setSynced(record.document);
        again_ = true;
    }
    question_.reset();
    status_.reset();
    persist();
    Q_EMIT changed();
}

std::exception_ptr AppearanceSyncModel::conflicted(const std::optional<AppearanceAccountRecord>& record,
                                                   std::int64_t base)
{
    // The save did not go through, so the rules must see the settings as unsent; only this copy is
    // marked, not the real state.
    AppearanceSyncState assumed = state_;
    assumed.pending = true;
    // A base of 1 or more means this computer already knew a copy. With base 0, only an earlier
    // sighting or an open question counts.
    const bool seen = base >= 1 || seenCopy_ || question_.has_value();
    AppearanceSyncAction action = AppearanceSync::afterReading(record, local(), assumed, seen);
    if (signingIn_) {
        AppearanceSyncAction signingInAction = AppearanceSync::afterSigningIn(record, local());
        // While signing in, only these two results replace the ordinary decision.
        if (signingInAction.kind == AppearanceSyncAction::Kind::remember ||
            signingInAction.kind == AppearanceSyncAction::Kind::adopt)
            action = std::move(signingInAction);
    }
    // Sending again from here could meet the same conflict over and over, so the round ends with a
    // message instead.
    if (action.kind == AppearanceSyncAction::Kind::push || action.kind == AppearanceSyncAction::Kind::none) {
        setStatus("Tarnel couldn't save your appearance to your account. It will try again.");
        return nullptr;
    }
    return performAtOnce(action);
}

void AppearanceSyncModel::show(const std::exception_ptr& failure)
{
    if (!failure || isCancellation(failure)) return;
    std::optional<PlanwrightError> holder;
    const PlanwrightError* error = planwrightError(failure, holder);
    if (!error) {
        setStatus(Failures::sentence(failure));
        return;
    }
    const std::string sentence = error->errorDescription();
    const int status = error->status();
    const bool answered =
        error->errorCase() == PlanwrightError::Case::refused || error->errorCase() == PlanwrightError::Case::declined;
    // Too many requests (429) and server errors from 500 up are passing troubles: `refused` stays
    // unset, so a later round may send the same document.
    if (answered && (status == 429 || status > 499)) {
        setStatus(sentence + " Changes stay on this computer and are sent later.");
    } else if (error->errorCase() == PlanwrightError::Case::declined && (status == 400 || status == 413)) {
        if (sent_ && sent_->same(local())) {
            state_.pending = true;
            // The document itself was turned down, so it is held back, also after a restart, until
            // localChanged() sees a different one.
            state_.refused = true;
            persist();
            setStatus(sentence);
        } else {
            setStatus(sentence);
            // The refusal was for older settings; the present ones get their own try after the
            // usual delay.
            localChanged();
        }
    } else if (planwrightUnavailable(*error)) {
        setStatus("The Planwright couldn't be reached. Changes stay on this computer and are sent when it can be.");
    } else {
        setStatus(sentence);
    }
}

}  // namespace tarnel
