#pragma once

#include "core/quotedeal/QuoteDealState.h"

#include <exception>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

namespace tarnel {

class PlanwrightClient;

// Reading and changing a Books quote's link to a Zoho CRM deal through the Planwright server.
namespace PlanwrightQuoteDeal {

QuoteDealState quoteDeal(PlanwrightClient& client, std::string_view organizationID, std::string_view quoteID,
                         std::stop_token stop = {});

// Links `dealID`, or unlinks when none; `expectedDealID` is the deal last seen linked. Sent once:
// once the request went out, a failure is RecordEditError (changed elsewhere or uncertain).
QuoteDealState changeQuoteDeal(PlanwrightClient& client, std::string_view organizationID, std::string_view quoteID,
                               const std::optional<std::string>& dealID,
                               const std::optional<std::string>& expectedDealID, std::stop_token stop = {});

// The error the deal calls show for a failure of the request itself.
std::exception_ptr quoteDealError(std::exception_ptr error);

}  // namespace PlanwrightQuoteDeal

}  // namespace tarnel
