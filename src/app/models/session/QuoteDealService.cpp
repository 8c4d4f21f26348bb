#include "app/models/session/QuoteDealService.h"

#include "app/models/session/GuardedRequest.h"
#include "core/common/TarnelError.h"
#include "core/quotedeal/PlanwrightQuoteDeal.h"
#include "core/records/RecordEditError.h"

#include <QPointer>

namespace tarnel {

namespace {

std::exception_ptr dealRefusal(std::string sentence)
{
    return std::make_exception_ptr(TarnelError(std::move(sentence)));
}

// A record call about a quote: refused without sending by the edit gate or in demo mode, sent
// under the current sign-in and organization otherwise.
QCoro::Task<QuoteDealState> dealCall(const QPointer<PlanwrightPaymentModel>& session,
                                     std::function<QuoteDealState(PlanwrightClient&, const std::string&)> body,
                                     PlanwrightPaymentModel::GuardedRules rules)
{
    if (!session) return failedTask<QuoteDealState>(dealRefusal(std::string(quoteDealsUnavailable)));
    if (!session->isDemo()) {
        if (auto refused = session->planwrightEditMessage("quotes"))
            return failedTask<QuoteDealState>(dealRefusal(*refused));
    }
    if (session->isDemo() || !session->organization())
        return failedTask<QuoteDealState>(dealRefusal("Demo records are edited on this computer only."));
    auto call = [body = std::move(body), organizationID = session->organization()->id](PlanwrightClient& client) {
        return body(client, organizationID);
    };
    rules.late = PlanwrightPaymentModel::LateAnswer::changed;
    rules.watchesOrganization = true;
    rules.lateFailure = PlanwrightPaymentModel::GuardedRules::LateFailure::changes;
    return guardedRequest<QuoteDealState>(*session, std::move(call), std::move(rules));
}

}  // namespace

QuoteDealService quoteDealService(PlanwrightPaymentModel& session)
{
    const QPointer<PlanwrightPaymentModel> self(&session);
    QuoteDealService service;
    service.load = [self](std::string quoteID) {
        PlanwrightPaymentModel::GuardedRules rules;
        rules.changed =
            "The Planwright sign-in or Zoho organization changed while the quote was being opened. Open it again.";
        return dealCall(
            self,
            [quoteID = std::move(quoteID)](PlanwrightClient& client, const std::string& organizationID) {
                return PlanwrightQuoteDeal::quoteDeal(client, organizationID, quoteID);
            },
            std::move(rules));
    };
    service.change = [self](std::string quoteID, std::optional<std::string> dealID,
                            std::optional<std::string> expectedDealID) {
        PlanwrightPaymentModel::GuardedRules rules;
        // The change may have reached Zoho: the deal must be read again before another change.
        rules.changedError = std::make_exception_ptr(RecordEditError::uncertain(
            "The Planwright sign-in or Zoho organization changed while the quote was being saved. Reopen the quote "
            "to see what Zoho has before saving again."));
        return dealCall(
            self,
            [quoteID = std::move(quoteID), dealID = std::move(dealID),
             expectedDealID = std::move(expectedDealID)](PlanwrightClient& client, const std::string& organizationID) {
                return PlanwrightQuoteDeal::changeQuoteDeal(client, organizationID, quoteID, dealID, expectedDealID);
            },
            std::move(rules));
    };
    return service;
}

}  // namespace tarnel
