/*
 * Holds the sync state, writes it to the defaults file and carries out what the user asks for:
 * turning sync on or off, answering the question, removing the account's copy. Local changes
 * restart an alarm, and when it fires sync() runs a round of reading and deciding. The operations
 * are coroutines on one thread, so state can change at each await; code that touches the model
 * afterwards first checks that it still exists. A removal and a sync round exclude each other
 * through `removing_` and `running_`.
 */
#include "app/models/appearance/AppearanceSyncModel.h"

#include "app/models/Blocking.h"
#include "app/models/ClockAlarm.h"
#include "app/models/StaleGuard.h"
#include "app/models/appearance/ThemeStore.h"
#include "core/common/Error.h"
#include "core/common/Text.h"
#include "core/storage/DefaultsStore.h"
#include "core/theme/ThemeJSON.h"

#include <nlohmann/json.hpp>

#include <QPointer>

#include <chrono>

namespace tarnel {

namespace {

std::optional<ThemeJSON> storedJSON(const DefaultsStore& defaults, std::string_view key, bool& found)
{
    const std::optional<Json> value = defaults.value(key);
    // An entry that is no string, or does not parse, still counts as found: the constructor then
    // does not treat the installation as one that never decided.
    found = value.has_value();
    if (!value || !value->is_string()) return std::nullopt;
    return ThemeJSON::parse(value->get_ref<const std::string&>());
}

}  // namespace

AppearanceSyncModel::AppearanceSyncModel(ThemeStore& themes, DefaultsStore& defaults, std::function<std::string()> mode,
                                         std::function<void(const std::string&)> setMode, Clock& clock, QObject* parent)
    : QObject(parent), themes_(themes), defaults_(defaults), mode_(std::move(mode)), setMode_(std::move(setMode)),
      clock_(clock)
{
    service = [] { return std::variant<Service, SyncBlocked>(SyncBlocked{"Sign in to the Planwright to sync appearance."}); };
    email = [] { return std::optional<std::string>(); };

    bool found = false;
    const std::optional<ThemeJSON> stored = storedJSON(defaults_, key, found);
    undecided_ = !found;
    const ThemeJSON* json = stored ? &*stored : nullptr;
    if (found) turnedOff_ = AppearanceSyncState::turnedOff(json);
    state_ = AppearanceSyncState::normalized(json);
    if (state_.enabled) {
        const ThemeJSON* synced = json->member("synced");
        // Only the fingerprint is stored, so after a restart sameAsSynced() compares fingerprints
        // until a document is set again.
        if (synced && synced->string()) syncedFingerprint_ = *synced->string();
        const ThemeJSON* seen = json->member("seen");
        seenCopy_ = seen && seen->boolean() == true;
        // A sign-in's replacement stays undoable across a restart.
        bool beforeFound = false;
        const std::optional<ThemeJSON> before = storedJSON(defaults_, beforeKey, beforeFound);
        signInNotice_ = AppearanceDocument::normalized(before ? &*before : nullptr);
        // `beforeFingerprint_` is not restored, so the next persist() writes the notice once more
        // and from then on skips equal ones.
        storedBefore_ = beforeFound;
    } else {
        // With sync off no notice is shown, but a leftover entry is noted so that the next
        // persist() removes it.
        storedBefore_ = defaults_.value(beforeKey).has_value();
    }
}

AppearanceSyncModel::~AppearanceSyncModel() = default;

AppearanceDocument AppearanceSyncModel::local() const
{
    return AppearanceDocument(themes_.settings(), mode_());
}

bool AppearanceSyncModel::isOn() const
{
    return state_.isOn(email());
}

bool AppearanceSyncModel::blocked() const
{
    return std::holds_alternative<SyncBlocked>(service());
}

std::optional<AppearanceSyncModel::Service> AppearanceSyncModel::usableService() const
{
    auto chosen = service();
    if (auto* usable = std::get_if<Service>(&chosen)) return std::move(*usable);
    return std::nullopt;
}

std::optional<std::string> AppearanceSyncModel::blocker() const
{
    const auto chosen = service();
    if (const auto* blocked = std::get_if<SyncBlocked>(&chosen)) return blocked->reason;
    // The service is usable here, but the address is not known yet; start() shows this text
    // instead of turning on.
    if (!email()) return "Checking your Planwright sign-in…";
    return std::nullopt;
}

bool AppearanceSyncModel::isOnForSomeoneElse() const
{
    // An unknown address gives false: nobody is taken for someone else before the account is
    // known.
    const std::optional<std::string> address = email();
    return state_.enabled && address && !state_.isOn(address);
}

QString AppearanceSyncModel::questionPrompt() const
{
    return question_ ? QString::fromStdString(question_->prompt()) : QString();
}

void AppearanceSyncModel::keep(QCoro::Task<> task)
{
    // The task can only be moved, while a lambda that owned it could not be copied; the shared
    // pointer makes it copyable. The task is moved out, so the lambda can hand it over once.
    auto shared = std::make_shared<QCoro::Task<>>(std::move(task));
    tasks_.keep(ModelTask::start([shared](std::stop_token) { return std::move(*shared); }));
}

void AppearanceSyncModel::startTurnOn()
{
    keep(turnOnAndSettle());
}

void AppearanceSyncModel::startAnswer(bool keepThisDevice)
{
    keep(answerAndSettle(keepThisDevice));
}

QCoro::Task<> AppearanceSyncModel::turnOnAndSettle()
{
    // Taken before the await, because the model may be destroyed meanwhile and `this` must not be
    // touched then.
    const auto guard = StaleGuard<AppearanceSyncModel>::whileAlive(this);
    // The outcome holds a thrown failure instead of passing it on, so the signal below is sent
    // after a failure too.
    auto call = outcomeOf(turnOn());
    co_await call;
    if (!guard.gone()) Q_EMIT appearanceSettled();
}

QCoro::Task<> AppearanceSyncModel::answerAndSettle(bool keepThisDevice)
{
    const auto guard = StaleGuard<AppearanceSyncModel>::whileAlive(this);
    auto call = outcomeOf(answer(keepThisDevice));
    co_await call;
    if (!guard.gone()) Q_EMIT appearanceSettled();
}

void AppearanceSyncModel::startRemove()
{
    keep(removeFromAccount());
}

// MARK: what is kept

void AppearanceSyncModel::setSynced(std::optional<AppearanceDocument> document)
{
    // The fingerprint is taken before the document is moved away on the next line.
    syncedFingerprint_ = document ? std::optional<std::string>(document->fingerprint()) : std::nullopt;
    synced_ = std::move(document);
}

bool AppearanceSyncModel::sameAsSynced(const AppearanceDocument& document) const
{
    // The whole document decides while it is in memory, then the fingerprint. With neither,
    // nothing counts as synced and local settings are treated as changed.
    if (synced_) return synced_->same(document);
    if (syncedFingerprint_) return document.fingerprint() == *syncedFingerprint_;
    return false;
}

void AppearanceSyncModel::persist()
{
    // Writing any state is a decision, so accountKnown() no longer treats this installation as
    // new.
    undecided_ = false;
    ThemeJSON::Object members = *state_.json().object();
    if (!turnedOff_.empty()) {
        ThemeJSON::Array off;
        for (const std::string& account : turnedOff_) off.push_back(ThemeJSON::fromString(account));
        members.emplace("off", ThemeJSON::fromArray(std::move(off)));
    }
    // Kept only while sync is on, matching the constructor, which reads both members only then.
    if (state_.enabled && syncedFingerprint_) members.emplace("synced", ThemeJSON::fromString(*syncedFingerprint_));
    if (state_.enabled && seenCopy_) members.emplace("seen", ThemeJSON::fromBool(true));
    try {
        defaults_.setValue(key, OrderedJson(ThemeJSON::fromObject(std::move(members)).canonical()));
        keepBeforeSignIn();
    } catch (const std::exception&) {
        // The defaults file cannot be written: sync goes on in memory, and the next change tries again.
    }
}

void AppearanceSyncModel::keepBeforeSignIn()
{
    if (signInNotice_) {
        const std::string fingerprint = signInNotice_->fingerprint();
        // persist() runs often and the document can be long, so an unchanged one is not written
        // again.
        if (storedBefore_ && beforeFingerprint_ == fingerprint) return;
        defaults_.setValue(beforeKey, OrderedJson(signInNotice_->canonical()));
        // Set after the write: if setValue() throws, the old values stay and the next persist()
        // tries again.
        beforeFingerprint_ = fingerprint;
        storedBefore_ = true;
    } else if (storedBefore_) {
        defaults_.removeValue(beforeKey);
        storedBefore_ = false;
        beforeFingerprint_.clear();
    }
}

void AppearanceSyncModel::setStatus(std::optional<std::string> text)
{
    status_ = std::move(text);
    Q_EMIT changed();
}

void AppearanceSyncModel::setWorking(bool working)
{
    if (isWorking_ == working) return;
    isWorking_ = working;
    Q_EMIT changed();
}

// MARK: turning on and off

QCoro::Task<> AppearanceSyncModel::turnOn()
{
    // Turning on by hand withdraws an earlier turning off for this account. The conditions are
    // those under which start() goes ahead, so a blocked attempt leaves the earlier choice
    // standing.
    if (const auto address = email(); address && !blocked() && !removing_) turnedOff_.erase(text::lowercased(*address));
    auto call = outcomeOf(start(false));
    co_await call;
}

QCoro::Task<> AppearanceSyncModel::start(bool signingIn)
{
    if (removing_) co_return;
    const std::optional<std::string> address = email();
    if (blocked() || !address) {
        setStatus(blocker());
        co_return;
    }
    // Revision 0 means that no copy in the account is known yet; canRemove() needs a higher one or
    // an open question.
    state_ = AppearanceSyncState(true, text::lowercased(*address), 0, false, false);
    setSynced(std::nullopt);
    question_.reset();
    status_.reset();
    signInNotice_.reset();
    seenCopy_ = false;
    signingIn_ = signingIn;
    // Taken before the round, since adopting the account's copy overwrites the settings this has
    // to bring back.
    beforeSignIn_ = signingIn ? std::optional<AppearanceDocument>(local()) : std::nullopt;
    persist();
    Q_EMIT changed();
    auto call = outcomeOf(sync());
    co_await call;
}

QCoro::Task<> AppearanceSyncModel::accountKnown(bool freshSignIn)
{
    if (const auto address = email(); address && !blocked() && !removing_) {
        // An installation that never decided is passed as no state at all, so the rule can tell it
        // from one where sync was turned off.
        const std::optional<AppearanceSyncState> stored =
            undecided_ ? std::nullopt : std::optional<AppearanceSyncState>(state_);
        if (AppearanceSyncState::turnsOnAtSignIn(stored, *address, freshSignIn, turnedOff_)) {
            auto call = outcomeOf(start(true));
            co_await call;
            co_return;
        }
    }
    if (!isOn()) co_return;
    auto call = outcomeOf(sync());
    co_await call;
}

QCoro::Task<> AppearanceSyncModel::check()
{
    if (!isOn()) co_return;
    auto call = outcomeOf(sync());
    co_await call;
}

void AppearanceSyncModel::turnOff()
{
    saveAlarm_.reset();
    // When no address is known, the account that sync was on for is the one recorded as turned
    // off.
    state_ = AppearanceSyncState(false, text::lowercased(email().value_or(state_.account)), 0, false, false);
    if (!state_.account.empty()) turnedOff_.insert(state_.account);
    question_.reset();
    status_.reset();
    setSynced(std::nullopt);
    seenCopy_ = false;
    signingIn_ = false;
    beforeSignIn_.reset();
    signInNotice_.reset();
    // The notice is already cleared, so this also removes the stored earlier appearance.
    persist();
    Q_EMIT changed();
}

void AppearanceSyncModel::turnOffAfterSignIn()
{
    // Copied first, because turnOff() clears the notice.
    const std::optional<AppearanceDocument> before = signInNotice_;
    // Sync goes off before the old appearance is put back: localChanged() returns at once while it
    // is off, so nothing is sent to the account.
    turnOff();
    if (before) apply(*before);
    // apply() has marked the document as synced, which means nothing with sync off.
    setSynced(std::nullopt);
    Q_EMIT changed();
}

void AppearanceSyncModel::dismissSignInNotice()
{
    signInNotice_.reset();
    try {
        keepBeforeSignIn();
    } catch (const std::exception&) {
        // Left in the file, it is dropped with the next state written.
    }
    Q_EMIT changed();
}

// MARK: local changes

void AppearanceSyncModel::localChanged()
{
    if (!state_.enabled) return;
    if (sameAsSynced(local())) {
        // The settings are back at what the account holds, for example a switch flipped and
        // flipped back within the delay, so nothing has to be sent.
        saveAlarm_.reset();
        if (state_.pending || state_.refused) {
            state_.pending = false;
            state_.refused = false;
            persist();
        }
        if (question_) {
            // The question compared settings that no longer stand; a new round decides whether one
            // is still needed.
            question_.reset();
            keep(check());
        }
        Q_EMIT changed();
        return;
    }
    // The user's own change ends the sign-in's special handling: later rounds decide by the
    // ordinary rules and leave no notice.
    signingIn_ = false;
    beforeSignIn_.reset();
    // The file is written only when a flag changes, not for every step of a series of changes.
    // Clearing `refused` lets perform() send again.
    if (!state_.pending || state_.refused) {
        state_.pending = true;
        state_.refused = false;
        persist();
    }
    // With another account signed in the change only stays marked as pending.
    if (isOn()) scheduleSync();
    Q_EMIT changed();
}

void AppearanceSyncModel::scheduleSync()
{
    const auto wait = std::chrono::duration<double>(saveDelay > 0 ? saveDelay : 0);
    // Replacing the alarm restarts the wait: with a delay of 2 seconds and changes at 0 and 1.5
    // seconds, the round starts at 3.5.
    saveAlarm_ = std::make_unique<ClockAlarm>(
        clock_, clock_.monotonic() + std::chrono::duration_cast<Clock::Instant::duration>(wait),
        [self = QPointer<AppearanceSyncModel>(this)] {
            if (!self) return;
            self->saveAlarm_.reset();
            self->keep(self->sync());
        });
}

// MARK: the question and the removal

QCoro::Task<> AppearanceSyncModel::answer(bool keepThisDevice)
{
    if (!question_ || !isOn() || removing_ || blocked()) co_return;
    if (keepThisDevice) {
        // The copy asked about becomes the known one. If the state stood at 3 and the question was
        // about 5, it goes to 5 with pending set, so the next round judges these settings as a
        // change made after 5.
        state_.revision = question_->account.revision;
        state_.pending = true;
        state_.refused = false;
        question_.reset();
        persist();
        Q_EMIT changed();
        auto call = outcomeOf(sync());
        co_await call;
        co_return;
    }
    // A copy of its own, because adopting clears the question that holds the record.
    const AppearanceAccountRecord account = question_->account;
    if (const std::exception_ptr failure = performAtOnce(AppearanceSyncAction::adopt(account))) show(failure);
}

namespace {

// Resumes the removal once the runner has stopped.
struct RunnerIdle {
    std::vector<std::coroutine_handle<>>& waiters;
    // Always suspends, so it may be awaited only while `running_` is set; otherwise no
    // stopRunning() would come to resume it.
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiting) { waiters.push_back(waiting); }
    void await_resume() const noexcept {}
};

}  // namespace

QCoro::Task<> AppearanceSyncModel::removeFromAccount()
{
    if (!isOn() || removing_ || blocked()) {
        setStatus(blocker());
        co_return;
    }
    saveAlarm_.reset();
    // Set before waiting: sync() then starts no round, and a running loop ends after its present
    // one.
    removing_ = true;
    const auto guard = StaleGuard<AppearanceSyncModel>::whileAlive(this);
    RunnerIdle runnerIdle{idle_};
    if (running_) co_await runnerIdle;
    if (guard.gone()) co_return;
    const std::optional<Service> usable = usableService();
    // Sync may have been turned off or the service lost during the wait, so both are tested again.
    if (!isOn() || !usable) {
        removing_ = false;
        setWorking(false);
        co_return;
    }
    setWorking(true);
    const std::string account = state_.account;
    // With an open question the user has been told of a newer copy, so the removal is based on
    // that revision and not on the last synced one.
    const std::int64_t base = question_ ? question_->account.revision : state_.revision;
    auto call = outcomeOf(usable->remove(base));
    auto got = co_await call;
    if (guard.gone()) co_return;
    std::exception_ptr failure = blocking::failure(got);
    std::optional<AppearanceWriteResult> result;
    if (!failure) result = blocking::value(got);
    // Only a conflict that would lose nothing of another device's is tried once more.
    if (result && result->kind == AppearanceWriteResult::Kind::conflict && result->record && !question_ &&
        result->record->document.same(local())) {
        // If the removal was based on 4 and the account now holds 6 with the same content as here,
        // it is repeated on 6.
        auto again = outcomeOf(usable->remove(result->record->revision));
        auto retried = co_await again;
        if (guard.gone()) co_return;
        failure = blocking::failure(retried);
        result.reset();
        if (!failure) result = blocking::value(retried);
    }
    // Cleared before the sync() below, which returns at once while a removal is under way.
    removing_ = false;
    setWorking(false);
    if (failure) {
        show(failure);
    } else if (state_.account == account && result->kind == AppearanceWriteResult::Kind::conflict) {
        // The copy now holds something not seen here, so it stays, and a new round reads it. If
        // the account changed during the removal, neither message applies.
        setStatus("Your appearance changed in another app or browser since Tarnel last read it, so nothing was removed. "
                  "Check it, then try again.");
        keep(sync());
    } else if (state_.account == account) {
        // turnOff() clears the status, so the message is set after it.
        turnOff();
        setStatus("Removed from your Brimmoral account. This computer keeps its appearance.");
    }
    Q_EMIT changed();
}

}  // namespace tarnel

#include "moc_AppearanceSyncModel.cpp"
