#pragma once

#include "core/common/Decimal.h"
#include "core/records/PaymentEditInput.h"
#include "core/records/PaymentEditView.h"

#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

namespace tarnel {

class PlanwrightClient;

// Reading a Books customer payment for editing and saving it once, through the Planwright server.
namespace PlanwrightPaymentEdit {

PaymentEditView paymentForEditing(PlanwrightClient& client, std::string_view organizationID, std::string_view id,
                                  std::stop_token stop = {});
// Checked locally against `amount` first; sent once, never again. An outcome that can't be known is
// RecordEditError::uncertain, a conflict RecordEditError::changedElsewhere.
PaymentEditView savePayment(PlanwrightClient& client, std::string_view organizationID, std::string_view id,
                            const std::optional<std::string>& version, const std::optional<Decimal>& amount,
                            const PaymentEditInput& input, std::stop_token stop = {});

}  // namespace PlanwrightPaymentEdit

}  // namespace tarnel
