#include "app/models/session/QuoteServerService.h"

#include "app/models/Blocking.h"
#include "app/models/PlanwrightPaymentModel.h"
#include "core/common/TarnelError.h"

#include <QPointer>

namespace tarnel {

QuoteServerService quoteServerService(PlanwrightPaymentModel& session)
{
    const QPointer<PlanwrightPaymentModel> self(&session);
    QuoteServerService service;
    service.estimateShipping = [self](std::string destination) {
        if (!self)
            return failedTask<ShippingEstimate>(
                std::make_exception_ptr(TarnelError("Shipping by the mile isn't available right now.")));
        return self->estimateShipping(std::move(destination));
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
