#pragma once

#include "app/models/session/ServerAccess.h"

#include <memory>
#include <optional>
#include <string>

namespace tarnel {

class PlanwrightClient;
class PlanwrightPaymentModel;

// Why card and cash checkouts cannot be taken now, none when they can (also in demo mode, where
// they are taken on this computer).
std::optional<std::string> checkoutMessage(const PlanwrightPaymentModel& session);
// The server access of a checkout; none in demo mode and while `checkoutMessage` says why not.
std::optional<ServerAccess> checkoutAccess(const PlanwrightPaymentModel& session);
// The server ended the sign-in of `client` during a checkout request: a sign-out, unless the
// session has moved on to another client.
void checkoutSignedOut(PlanwrightPaymentModel& session, const std::shared_ptr<PlanwrightClient>& client,
                       const std::string& message);

}  // namespace tarnel
