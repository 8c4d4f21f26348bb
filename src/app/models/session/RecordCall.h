#pragma once

#include "app/models/Blocking.h"
#include "app/models/session/GuardedRequest.h"
#include "app/models/session/PlanwrightPaymentModel.h"
#include "core/common/TarnelError.h"
#include "core/records/RecordEditGate.h"

#include <QPointer>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace tarnel {

// The shape every editing call of the session shares: refused with `refused` (the gate's sentence)
// or in demo mode before sending; otherwise run under the current sign-in and organization, an
// answer after either changed becoming `changedError`, a permission refusal kept under `key`.
template <class Result>
QCoro::Task<Result> editCall(PlanwrightPaymentModel& session, std::optional<std::string> refused,
                             std::exception_ptr changedError, std::optional<RecordEditGate::Key> key,
                             std::function<Result(PlanwrightClient&, const std::string&)> body)
{
    const auto refusal = [](std::string_view sentence) {
        return std::make_exception_ptr(TarnelError(std::string(sentence)));
    };
    if (refused) return failedTask<Result>(refusal(*refused));
    if (session.isDemo()) return failedTask<Result>(refusal(RecordEditGate::demoRefusal));
    // The gate has made sure that a client and an organization are there.
    auto call = [body = std::move(body), organizationID = session.organization()->id](PlanwrightClient& client) {
        return body(client, organizationID);
    };
    PlanwrightPaymentModel::GuardedRules rules;
    rules.late = PlanwrightPaymentModel::LateAnswer::changed;
    rules.changedError = std::move(changedError);
    rules.watchesOrganization = true;
    rules.lateFailure = PlanwrightPaymentModel::GuardedRules::LateFailure::changes;
    rules.keepsRecordScopeRefusal = key;
    return guardedRequest<Result>(session, std::move(call), std::move(rules));
}

// One server call about a Books record, as every record editor makes it: refused before sending by
// the edit gate and in demo mode; an answer after the sign-in or the organization changed becomes
// the changed error (for a save an uncertain outcome); a permission refusal of a required call is
// kept in its group's sign-in text (or, for a save that corrects receipts, the receipt sign-in), so
// later edits of the group are refused before sending.
template <class Result>
QCoro::Task<Result> recordCall(const QPointer<PlanwrightPaymentModel>& session, PlanwrightRecordKind kind, bool saving,
                               bool optional, std::function<Result(PlanwrightClient&, const std::string&)> body,
                               bool receipts = false)
{
    if (!session)
        return failedTask<Result>(std::make_exception_ptr(TarnelError(std::string(RecordEditGate::unavailable))));
    std::optional<RecordEditGate::Key> key;
    if (!optional) key = RecordEditGate::refusalKey(kind, receipts);
    return editCall<Result>(*session, session->recordEditMessage(kind), RecordEditGate::changedError(kind, saving), key,
                            std::move(body));
}

// One server call about an Inventory item or package ("item", "package"): the catalog edit gate
// refuses it, and a permission refusal is kept as the catalog sign-in, which blocks both.
template <class Result>
QCoro::Task<Result> catalogCall(PlanwrightPaymentModel& session, std::string_view subject, bool saving,
                                std::function<Result(PlanwrightClient&, const std::string&)> body)
{
    return editCall<Result>(session, session.catalogEditMessage(), RecordEditGate::changedError(subject, saving),
                            RecordEditGate::Key::catalogEdit, std::move(body));
}

}  // namespace tarnel
