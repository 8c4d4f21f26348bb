#include "app/models/session/QuoteServerService.h"

#include "app/models/session/GuardedRequest.h"
#include "core/common/TarnelError.h"
#include "core/planwright/PlanwrightAddressEndpoints.h"

#include <QPointer>

namespace tarnel {

namespace {

QCoro::Task<ShippingEstimate> estimateShipping(const QPointer<PlanwrightPaymentModel>& session, std::string destination)
{
    if (!session)
        return failedTask<ShippingEstimate>(
            std::make_exception_ptr(TarnelError("Shipping by the mile isn't available right now.")));
    if (!session->isConnected() || session->isPreview() || session->isDemo())
        return failedTask<ShippingEstimate>(
            std::make_exception_ptr(TarnelError("Sign in to Brimmoral in Settings to work out shipping by the mile.")));
    auto call = [destination = std::move(destination)](PlanwrightClient& client) {
        return PlanwrightAddressEndpoints::shipping(client, destination);
    };
    return guardedRequest<ShippingEstimate>(
        *session, std::move(call), PlanwrightPaymentModel::LateAnswer::changed,
        "The Planwright sign-in changed while shipping was worked out. Calculate again.");
}

}  // namespace

QuoteServerService quoteServerService(PlanwrightPaymentModel& session)
{
    const QPointer<PlanwrightPaymentModel> self(&session);
    QuoteServerService service;
    service.estimateShipping = [self](std::string destination) {
        return estimateShipping(self, std::move(destination));
    };
    service.priceLists = [self](std::string organizationID) {
        if (!self) return readyTask(std::optional<std::vector<BooksPriceList>>());
        return self->priceLists(std::move(organizationID));
    };
    service.priceListRates = [self](std::string organizationID, std::string priceListID,
                                    std::vector<PriceListRateLine> lines) {
        if (!self) return readyTask(std::optional<std::vector<std::optional<Decimal>>>());
        return self->priceListRates(std::move(organizationID), std::move(priceListID), std::move(lines));
    };
    return service;
}

}  // namespace tarnel
