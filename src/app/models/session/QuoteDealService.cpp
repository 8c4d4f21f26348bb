/*
 * Builds the two closures of the deal section, reading and changing a quote's linked deal, on top
 * of the shared record call. Both hold the session through a QPointer and look at it again on each
 * use, so a closure may outlive the session.
 */
#include "app/models/session/QuoteDealService.h"

#include "app/models/session/RecordCall.h"
#include "core/common/TarnelError.h"
#include "core/quotedeal/PlanwrightQuoteDeal.h"

#include <QPointer>

namespace tarnel {

namespace {

// A record call about the quote; with the session gone, the deal's own sentence.
QCoro::Task<QuoteDealState> dealCall(const QPointer<PlanwrightPaymentModel>& session, bool saving,
                                     std::function<QuoteDealState(PlanwrightClient&, const std::string&)> body)
{
    // Tested here first, because recordCall would answer a missing session with the general
    // sentence about editing records.
    if (!session)
        return failedTask<QuoteDealState>(std::make_exception_ptr(TarnelError(std::string(quoteDealsUnavailable))));
    // Passing false for optional makes a permission refusal count: it is kept under the quote's
    // key and blocks later quote edits too.
    return recordCall<QuoteDealState>(session, PlanwrightRecordKind::quote, saving, false, std::move(body));
}

}  // namespace

QuoteDealService quoteDealService(PlanwrightPaymentModel& session)
{
    const QPointer<PlanwrightPaymentModel> self(&session);
    QuoteDealService service;
    service.load = [self](std::string quoteID) {
        return dealCall(self, false,
                        [quoteID = std::move(quoteID)](PlanwrightClient& client, const std::string& organizationID) {
                            return PlanwrightQuoteDeal::quoteDeal(client, organizationID, quoteID);
                        });
    };
    service.change = [self](std::string quoteID, std::optional<std::string> dealID,
                            std::optional<std::string> expectedDealID) {
        // Saving is true here, so an answer arriving after the sign-in changed is reported as a
        // save's changed error, not a load's.
        return dealCall(
            self, true,
            [quoteID = std::move(quoteID), dealID = std::move(dealID),
             expectedDealID = std::move(expectedDealID)](PlanwrightClient& client, const std::string& organizationID) {
                return PlanwrightQuoteDeal::changeQuoteDeal(client, organizationID, quoteID, dealID, expectedDealID);
            });
    };
    return service;
}

}  // namespace tarnel
