/*
 * Finds out what became of writes that were sent and left unanswered, and keeps the service's
 * health figure current. resolveOperations starts one task for each held write that is due,
 * resolveOperation awaits the answer, and keepWaiting, operationFailed or operationSucceeded then
 * moves the hold on. held_, asked_ and resolving_ share their keys: the hold, when it may next be
 * asked about, and whether a question is in flight. Health reads are numbered, so a late answer
 * cannot put an older figure over a newer one.
 */
#include "app/models/square/SquareSalesModel.h"

#include "app/models/StaleGuard.h"
#include "app/models/sellers/QuoteSellers.h"
#include "core/common/JSONValue.h"
#include "core/common/Text.h"
#include "core/planwright/PlanwrightError.h"

#include <QCoroFuture>
#include <QTimer>

#include <nlohmann/json.hpp>

#include <chrono>

namespace tarnel {

namespace {

using Case = SquareOperationState::Case;
using State = SquareOperationStatus::State;

}  // namespace

// MARK: held writes asked by key

void SquareSalesModel::resolveOperations(const Access& access)
{
    const Date at = now();
    const std::map<std::string, Hold> copy = held_;
    for (const auto& [heldKey, hold] : copy) {
        const std::string& key = heldKey;
        // One question per key at a time: the mark is set before the task starts and taken off by
        // resolveOperation when its answer is in.
        if (resolving_.contains(key)) continue;
        if (const auto found = asked_.find(key); found != asked_.end() && at < found->second.next) continue;
        if (!SquareHoldRules::askable(hold)) continue;
        resolving_.insert(key);
        // The task may outlive this loop and its copy, so it takes key and request by value. The
        // attempt goes along so that the answer can be matched to the send it was asked about.
        keep(ModelTask::start([this, access, key, request = *hold.path.request, attempt = hold.attempt](
                                  std::stop_token stop) {
            return resolveOperation(access, key, request, attempt, std::move(stop));
        }));
    }
}

QCoro::Task<> SquareSalesModel::resolveOperation(Access access, std::string key, SquareSentRequest request,
                                                 int attempt, std::stop_token stop)
{
    auto guard = StaleGuard<SquareSalesModel>::whileAlive(this, std::move(stop));
    auto call = service_.operation(access, request.operationKey);
    auto got = co_await call;
    if (guard.gone()) co_return;
    // As for a write's answer: what it settled is kept beside the claims read at start.
    if (!guard->sellers_.claimsRead()) {
        const QFuture<void> read = guard->sellers_.claimsReadEnded();
        co_await read;
        if (guard.gone()) co_return;
    }
    SquareSalesModel& model = *guard;
    // Taken off ahead of the returns below; a mark left behind would keep resolveOperations from
    // asking about this key again.
    model.resolving_.erase(key);
    const std::exception_ptr error = blocking::failure(got);
    if (error) model.reportSignedOut(error, access.client);
    const auto found = model.held_.find(key);
    // The answer counts only while the hold is still the one asked about. If attempt 1 was asked
    // about and the hold now stands at attempt 2, or is being sent again, the answer is dropped
    // and the hold left alone.
    if (!model.live(access.key) || found == model.held_.end() || found->second.attempt != attempt ||
        found->second.path.kind != Path::Kind::operation || found->second.path.request != request ||
        found->second.path.state.value == Case::sending) {
        model.publish();
        co_return;
    }
    // A copy, because the steps below rewrite or erase the entry in held_ while still needing the
    // hold as it was.
    const Hold hold = found->second;
    if (error) {
        model.keepWaiting(key, request, SquareOperationState{Case::unavailable, 0, {}});
        model.publish();
        co_return;
    }
    const SquareOperationStatus& status = blocking::value(got);
    // Any answer but unsupported shows that the service keeps operations. From then on a stray
    // unsupported counts as unavailable and is asked again, and does not move the hold to the
    // legacy path.
    if (status.state != State::unsupported) model.operationsKnown_ = true;
    switch (status.state) {
    case State::pending: model.keepWaiting(key, request, {Case::pending, 0, {}}); break;
    case State::interrupted: model.keepWaiting(key, request, {Case::interrupted, 0, {}}); break;
    case State::uncertain: {
        // Refreshes on the turn into uncertain only, so that repeated questions with the same
        // answer do not each reload the lists.
        const bool already = hold.path.state.value == Case::uncertain;
        model.keepWaiting(key, request, {Case::uncertain, 0, {}});
        if (!already) model.refresh();
        break;
    }
    case State::unknown: model.keepWaiting(key, request, {Case::notReceived, 0, {}}); break;
    case State::unsupported:
        if (model.legacyKnown_ && !model.operationsKnown_) {
            // No longer asked by key: reconciled now settles it from lists whose timeline is later
            // than the one stored here.
            model.held_[key].path = Path::legacyPath(Legacy{false, model.timeline_, false, false, false});
            model.asked_.erase(key);
            model.saveHolds(std::nullopt);
        } else {
            model.keepWaiting(key, request, {Case::unavailable, 0, {}});
        }
        break;
    case State::failed: model.operationFailed(key, status); break;
    case State::succeeded: model.operationSucceeded(key, hold, request, status); break;
    }
    model.publish();
}

void SquareSalesModel::keepWaiting(const std::string& key, const SquareSentRequest& request,
                                   SquareOperationState state)
{
    if (const auto found = held_.find(key); found != held_.end()) {
        const Case current = found->second.path.state.value;
        // A failed question teaches nothing, so a hold known to be pending, interrupted or
        // uncertain keeps that state; from other states it becomes unavailable.
        const bool learntNothing = state.value == Case::unavailable &&
                                   (current == Case::pending || current == Case::interrupted ||
                                    current == Case::uncertain);
        found->second.path = Path::operation(request, learntNothing ? found->second.path.state : state);
    }
    // Counts the questions put so far: the third call for a key passes 3 to askAgain, and the
    // result sets the earliest time of the fourth.
    const int count = (asked_.contains(key) ? asked_[key].count : 0) + 1;
    asked_[key] = Asked{count, now().advanced(SquareHoldRules::askAgain(count))};
    saveHolds(std::nullopt);
}

void SquareSalesModel::operationFailed(const std::string& key, const SquareOperationStatus& operation)
{
    static const Json empty = Json::object();
    // The result may be null; the static empty object stands in for it, so the reference stays
    // valid and the lookups find nothing.
    const Json& result = operation.result ? *operation.result : empty;
    const auto code = JSONValue::string(result, "code");
    const bool mismatch = code && *code == "expected_mismatch";
    if (mismatch) {
        notices_[key] = std::string(SquareHoldRules::changed);
    } else {
        const auto said = JSONValue::string(result, "error");
        const std::string sentence = said ? text::trimmed(*said) : std::string();
        notices_[key] = sentence.empty() ? std::string("The Planwright refused this, so nothing was done.") : sentence;
        if (code && text::trimmed(*code) == salesOrderUnconfirmedCode) salesOrderUnconfirmed_.insert(key);
    }
    held_.erase(key);
    asked_.erase(key);
    saveHolds(std::nullopt);
    if (mismatch) refresh();
}

void SquareSalesModel::operationSucceeded(const std::string& key, const Hold& hold, const SquareSentRequest& request,
                                          const SquareOperationStatus& operation)
{
    const auto read = answer(hold, key, operation.result.get());
    const auto unconfirm = [this, &key, &request] {
        held_[key].path = Path::unconfirmed(request, Legacy{true, timeline_, false, false, false});
        asked_.erase(key);
        saveHolds(std::nullopt);
    };
    if (!read) {
        Q_EMIT status(std::string(SquareHoldRules::unconfirmed), ToastKind::notice);
        unconfirm();
        return;
    }
    // settled takes the answer in before the outcome decides the hold: a known outcome frees it,
    // any other leaves it unconfirmed.
    settled(key, hold, request, *read, -1);
    if (const auto told = outcome(hold, request, *read); told && told->known) {
        held_.erase(key);
        asked_.erase(key);
        saveHolds(std::nullopt);
        return;
    }
    unconfirm();
}

// MARK: health

void SquareSalesModel::refreshHealth(bool force)
{
    sync();
    if (isDemo()) return;
    if (!force && healthReadAt_ && clock_.now().secondsSince(*healthReadAt_) < healthEvery) return;
    if (auto access = readAccess()) readHealth(*access);
}

void SquareSalesModel::readHealth(const Access& access)
{
    const std::int64_t number = ++healthSeq_;
    healthReadAt_ = clock_.now();
    keep(ModelTask::start(
        [this, access, number](std::stop_token stop) { return healthRead(access, number, std::move(stop)); }));
}

QCoro::Task<> SquareSalesModel::healthRead(Access access, std::int64_t number, std::stop_token stop)
{
    auto guard = StaleGuard<SquareSalesModel>::whileAlive(this, std::move(stop));
    auto call = service_.health(access);
    auto got = co_await call;
    if (guard.stale()) co_return;
    SquareSalesModel& model = *guard;
    if (const std::exception_ptr error = blocking::failure(got)) {
        model.reportSignedOut(error, access.client);
        // A failure lets the next unforced call read at once, but only the newest read may do
        // this; an older one must not wipe the stamp of its successor.
        if (model.live(access.key) && model.healthSeq_ == number && kindOf(error) != ErrorKind::cancelled)
            model.healthReadAt_.reset();
        co_return;
    }
    // If reads 5 and 6 overlap and 6 answers first, healthShown_ is 6 and the late 5 is dropped.
    if (model.live(access.key) && model.healthShown_ < number) {
        model.healthShown_ = number;
        model.health_ = blocking::value(got);
        model.publish();
    }
}

std::optional<SquareHealth> SquareSalesModel::banner()
{
    sync();
    if (health_ && health_->live && health_->level == SquareHealthLevel::red) return health_;
    return std::nullopt;
}

void SquareSalesModel::panelAppeared()
{
    refreshHealth(false);
    if (healthTimer_) return;
    // A timer of the event loop, not an alarm on the model's clock: a clock moved by hand would
    // ring an alarm at once, and the next, and the next.
    healthTimer_ = new QTimer(this);
    healthTimer_->setInterval(std::chrono::milliseconds(static_cast<int>(healthEvery * 1000)));
    connect(healthTimer_, &QTimer::timeout, this, [this] { refreshHealth(true); });
    healthTimer_->start();
}

}  // namespace tarnel
