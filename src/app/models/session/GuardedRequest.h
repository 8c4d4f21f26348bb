#pragma once

#include "app/models/Blocking.h"
#include "app/models/session/PlanwrightPaymentModel.h"

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace tarnel {

// The session's guarded call with its answer: what `call` gives once the session let it through.
template <class Result>
QCoro::Task<Result> guardedRequest(PlanwrightPaymentModel& session, std::function<Result(PlanwrightClient&)> call,
                                   PlanwrightPaymentModel::GuardedRules rules)
{
    // Written on the network thread, read here once the call has ended.
    auto answer = std::make_shared<std::optional<Result>>();
    auto run = outcomeOf(session.runGuarded(
        [call = std::move(call), answer](PlanwrightClient& client) { answer->emplace(call(client)); },
        std::move(rules)));
    auto got = co_await run;
    if (const auto failure = blocking::failure(got)) std::rethrow_exception(failure);
    co_return std::move(**answer);
}

template <class Result>
QCoro::Task<Result> guardedRequest(PlanwrightPaymentModel& session, std::function<Result(PlanwrightClient&)> call,
                                   PlanwrightPaymentModel::LateAnswer late, std::string changed = {})
{
    PlanwrightPaymentModel::GuardedRules rules;
    rules.late = late;
    rules.changed = std::move(changed);
    return guardedRequest<Result>(session, std::move(call), std::move(rules));
}

}  // namespace tarnel
