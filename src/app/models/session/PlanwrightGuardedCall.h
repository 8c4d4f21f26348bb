/*
 * Runs a blocking request on the thread pool and decides, back in the coroutine, what its outcome
 * means if the session changed meanwhile. Two stale guards are taken before the request starts,
 * one for the sign-in and one for the organization; the caller's Guard says which changes count
 * and whether a late answer or failure is passed on, replaced by a changed error or turned into a
 * cancellation.
 */
#pragma once

// The guarded call the session's server services share: included by the files that define them.

#include "app/models/Blocking.h"
#include "app/models/session/PlanwrightPaymentModel.h"
#include "app/models/StaleGuard.h"
#include "core/common/TarnelError.h"
#include "core/planwright/PlanwrightClient.h"
#include "core/planwright/PlanwrightError.h"
#include "core/planwright/TransportError.h"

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
    const StaleGuard<PlanwrightPaymentModel> signIn(this, {}, &PlanwrightPaymentModel::signInVersion);
    const StaleGuard<PlanwrightPaymentModel> organization(this);
    auto client = client_;
    auto work = startOnThreadPool([client, call = std::move(call)] { return call(*client); });
    auto got = co_await work;
    const std::exception_ptr failure = blocking::failure(got);
    // The order matters: endsWhen is given the session only after the sign-in guard is known not
    // to be stale. An organization change counts only where the guard asks for it.
    const bool current = !signIn.stale() && !(guard.watchesOrganization && organization.stale()) &&
                         !(guard.endsWhen && guard.endsWhen(*signIn));
    // After the await the session is reached only through self, and only while the answer is
    // current, because it may have gone during the request.
    PlanwrightPaymentModel* const self = current ? &*signIn : nullptr;
    const auto changedError = [&guard] {
        return guard.changedError ? guard.changedError : std::make_exception_ptr(TarnelError(guard.changed));
    };
    if (failure) {
        if (current) self->noticeFailure(failure, guard);
        if (!current && guard.lateFailure == Guard::LateFailure::cancels)
            std::rethrow_exception(guarded::cancellation());
        if (!current && guard.lateFailure == Guard::LateFailure::changes) std::rethrow_exception(changedError());
        std::rethrow_exception(failure);
    }
    // With neither of these two values of late, an outdated answer falls through and is returned
    // like a current one.
    if (!current && guard.late == LateAnswer::changed) std::rethrow_exception(changedError());
    if (!current && guard.late == LateAnswer::cancelled) std::rethrow_exception(guarded::cancellation());
    if constexpr (!std::is_void_v<std::invoke_result_t<Call, PlanwrightClient&>>)
        co_return std::move(blocking::value(got));
}

}  // namespace tarnel
