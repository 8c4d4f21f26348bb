#pragma once

#include "core/common/Decimal.h"
#include "core/planwright/ShippingEstimate.h"
#include "core/quote/BooksQuoteRecords.h"
#include "core/quote/PriceListRateLine.h"

// moc cannot read the coroutine library's concepts; it needs none of its types.
#ifndef Q_MOC_RUN
#include <QCoroTask>
#endif

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tarnel {

class PlanwrightPaymentModel;

// What the quote asks the Planwright server: shipping by the mile, and the organization's price
// lists and their rates (none when the server offers none now: the quote then reads Books).
struct QuoteServerService {
    std::function<QCoro::Task<ShippingEstimate>(std::string destination)> estimateShipping;
    std::function<QCoro::Task<std::optional<std::vector<BooksPriceList>>>(std::string organizationID)> priceLists;
    std::function<QCoro::Task<std::optional<std::vector<std::optional<Decimal>>>>(
        std::string organizationID, std::string priceListID, std::vector<PriceListRateLine> lines)>
        priceListRates;
};

// A new service each time; its closures do not keep the session alive. Once the session is gone,
// shipping fails with a sentence and price lists are none.
QuoteServerService quoteServerService(PlanwrightPaymentModel& session);

}  // namespace tarnel
