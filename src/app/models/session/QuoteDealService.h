#pragma once

#include "core/quotedeal/QuoteDealState.h"

// moc cannot read the coroutine library's concepts; it needs none of its types.
#ifndef Q_MOC_RUN
#include <QCoroTask>
#endif

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tarnel {

class PlanwrightPaymentModel;

// What a quote's deal section asks of the server: read the link, and link a deal (none unlinks),
// naming the deal last seen linked.
struct QuoteDealService {
    std::function<QCoro::Task<QuoteDealState>(std::string quoteID)> load;
    std::function<QCoro::Task<QuoteDealState>(std::string quoteID, std::optional<std::string> dealID,
                                              std::optional<std::string> expectedDealID)>
        change;
};

inline constexpr std::string_view quoteDealsUnavailable = "Quote deals aren't available right now.";

// Both calls are record calls about a quote: the same gate, demo refusal, late answers and sign-in
// handling as editing quotes. A new service each time; its closures do not keep the session alive.
QuoteDealService quoteDealService(PlanwrightPaymentModel& session);

}  // namespace tarnel
