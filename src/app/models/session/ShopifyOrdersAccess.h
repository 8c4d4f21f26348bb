#pragma once

#include "app/models/session/ServerAccess.h"

#include <optional>
#include <string>

namespace tarnel {

class PlanwrightPaymentModel;

// Why Shopify orders cannot be read now, none when they can (also in demo mode, which shows its own).
std::optional<std::string> shopifyOrdersMessage(const PlanwrightPaymentModel& session);
// The server access of the Shopify-orders reads; none in demo mode and while the message says why not.
std::optional<ServerAccess> shopifyOrdersAccess(const PlanwrightPaymentModel& session);

}  // namespace tarnel
