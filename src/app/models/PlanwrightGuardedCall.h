/*
 * Runs a blocking client call on the thread pool and, once it returns, decides whether the result
 * still belongs to the sign-in that asked for it. The caller's `Guard` sets which changes count
 * and whether a late result is kept, replaced by a "changed" error or turned into a cancellation.
 */
#pragma once

// The guarded call the session's server services share: included by the files that define them.

#include "app/models/Blocking.h"
#include "app/models/PlanwrightPaymentModel.h"
#include "core/common/TarnelError.h"
#include "core/planwright/PlanwrightClient.h"
#include "core/planwright/PlanwrightError.h"
#include "core/planwright/TransportError.h"

#include <QPointer>

namespace tarnel {

namespace guarded {

inline bool isScopeRefusal(const PlanwrightError& error) { return error.code() == "insufficient_scope"; }

// A gate's refusal before anything is sent.
inline std::exception_ptr refusal(std::string sentence)
{
    return std::make_exception_ptr(TarnelError(std::move(sentence)));
}

// What the caller sees where a late answer must not be used nor reported.
inline std::exception_ptr cancellation()
{
    return std::make_exception_ptr(TransportError(TransportError::Code::cancelled));
}

}  // namespace guarded

template <class Call>
auto PlanwrightPaymentModel::guardedCall(Call call, Guard guard)
    -> QCoro::Task<std::invoke_result_t<Call, PlanwrightClient&>>
{
    // Taken before the await: the model may be destroyed or signed in anew while the call runs, so
    // afterwards it is reached through `self` alone. `client_` must be set, as the call
    // dereferences it.
    QPointer<PlanwrightPaymentModel> self(this);
    auto client = client_;
    const QUuid version = signInVersion_;
    const QUuid generation = generation_;
    std::optional<std::invoke_result_t<Call, PlanwrightClient&>> answer;
    std::exception_ptr failure;
    auto work = [client, call = std::move(call)] { return call(*client); };
    try {
        auto answerTask = onThreadPool(std::move(work));
        answer = co_await std::move(answerTask);
    } catch (...) {
        failure = std::current_exception();
    }
    // A destroyed model counts as changed, and the null check comes first so that the members
    // behind it are not read.
    const bool current = self && self->signInVersion_ == version &&
                         !(guard.watchesGeneration && self->generation_ != generation) &&
                         !(guard.blockerEnds && self->appearanceBlocker());
    const auto changedError = [&guard] {
        return guard.changedError ? guard.changedError : std::make_exception_ptr(TarnelError(guard.changed));
    };
    if (failure) {
        // The model notices a failure only while it is current, so an old sign-in's failure cannot
        // disturb the new one. With neither late flag set, a late failure still goes on unchanged.
        if (current) self->noticeFailure(failure, guard);
        if (!current && guard.lateFailureCancels) std::rethrow_exception(guarded::cancellation());
        if (!current && guard.lateFailureChanges) std::rethrow_exception(changedError());
        std::rethrow_exception(failure);
    }
    if (!current && guard.late == Guard::Late::changed) std::rethrow_exception(changedError());
    if (!current && guard.late == Guard::Late::cancelled) std::rethrow_exception(guarded::cancellation());
    // Reached by current answers and by late ones under `Guard::Late::kept`.
    co_return std::move(*answer);
}

}  // namespace tarnel
