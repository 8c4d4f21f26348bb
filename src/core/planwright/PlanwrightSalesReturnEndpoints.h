#pragma once

#include "core/records/SalesReturnEditInput.h"
#include "core/records/SalesReturnEditView.h"

#include <stop_token>
#include <string>
#include <string_view>

namespace tarnel {

class PlanwrightClient;

// Reading a sales return for editing and saving it once, through the Planwright server.
namespace PlanwrightSalesReturnEndpoints {

inline constexpr std::string_view salesReturnPath = "/api/tarnel/sales-returns";
inline constexpr std::string_view noReceipts =
    "This Brimmoral sign-in can't correct return receipts. Sign in to Brimmoral again in Settings → Brimmoral "
    "account to correct them.";

// The currency is not on the wire; the view keeps the caller's.
SalesReturnEditView salesReturnForEditing(PlanwrightClient& client, std::string_view organizationID,
                                          std::string_view id, const std::string& currency, std::stop_token stop = {});
// Sent once, never again. A failure whose outcome can't be known is RecordEditError::uncertain, a
// conflict RecordEditError::changedElsewhere; a missing receipt permission, when receipts are
// carried, the PlanwrightError with `noReceipts`. The saved view keeps the sent `receiptsAllowed`.
SalesReturnEditView saveSalesReturn(PlanwrightClient& client, std::string_view organizationID,
                                    const SalesReturnEditView& view, const SalesReturnEditInput& input,
                                    std::stop_token stop = {});

}  // namespace PlanwrightSalesReturnEndpoints

}  // namespace tarnel
