#pragma once

#include "app/models/Blocking.h"
#include "app/models/session/GuardedRequest.h"
#include "app/models/session/PlanwrightPaymentModel.h"
#include "core/common/TarnelError.h"
#include "core/records/RecordEditGate.h"

#include <QPointer>

#include <functional>
#include <string>
#include <utility>

namespace tarnel {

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
    const auto refusal = [](std::string_view sentence) {
        return std::make_exception_ptr(TarnelError(std::string(sentence)));
    };
    if (!session) return failedTask<Result>(refusal(RecordEditGate::unavailable));
    if (auto refused = session->recordEditMessage(kind)) return failedTask<Result>(refusal(*refused));
    if (session->isDemo()) return failedTask<Result>(refusal(RecordEditGate::demoRefusal));
    // The gate has made sure that a client and an organization are there.
    auto call = [body = std::move(body), organizationID = session->organization()->id](PlanwrightClient& client) {
        return body(client, organizationID);
    };
    PlanwrightPaymentModel::GuardedRules rules;
    rules.late = PlanwrightPaymentModel::LateAnswer::changed;
    rules.changedError = RecordEditGate::changedError(kind, saving);
    rules.watchesOrganization = true;
    rules.lateFailure = PlanwrightPaymentModel::GuardedRules::LateFailure::changes;
    if (!optional) rules.keepsRecordScopeRefusal = RecordEditGate::refusalKey(kind, receipts);
    return guardedRequest<Result>(*session, std::move(call), std::move(rules));
}

}  // namespace tarnel
