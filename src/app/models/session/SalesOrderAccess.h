#pragma once

#include "app/models/session/ServerAccess.h"

#include <memory>
#include <optional>
#include <string>

namespace tarnel {

class PlanwrightClient;
class PlanwrightPaymentModel;

// Why sales orders cannot be made now, none when they can.
std::optional<std::string> salesOrdersMessage(const PlanwrightPaymentModel& session);
// The server access of a sales order; none while `salesOrdersMessage` says why not.
std::optional<ServerAccess> salesOrderAccess(const PlanwrightPaymentModel& session);
// The server ended the sign-in of `client` while a sales order was made: a sign-out, unless the
// session has moved on to another client.
void salesOrdersSignedOut(PlanwrightPaymentModel& session, const std::shared_ptr<PlanwrightClient>& client,
                          const std::string& message);

}  // namespace tarnel
