#pragma once

#include "app/models/session/ServerAccess.h"

#include <memory>
#include <optional>
#include <string>

namespace tarnel {

class PlanwrightClient;
class PlanwrightLease;
class PlanwrightPaymentModel;

// The server access of the Square sales reads: the lease ends once the sign-in, the account or
// the organization changes.
struct SquareAccess {
    std::shared_ptr<PlanwrightClient> client;
    std::string organizationID;
    std::string key;
    std::shared_ptr<PlanwrightLease> lease;
};

// Why Square sales cannot be shown now, none when they can (also in demo mode, which shows its own).
std::optional<std::string> squareSalesMessage(const PlanwrightPaymentModel& session);
// Why the account the Square reads rely on could not be checked; none while it could or is read.
std::optional<std::string> squareAccountProblem(const PlanwrightPaymentModel& session);
// The key of the current Square lease; none while Square sales cannot be read on a current account.
std::optional<std::string> squareKey(const PlanwrightPaymentModel& session);
std::optional<SquareAccess> squareAccess(PlanwrightPaymentModel& session);
std::optional<std::string> squareOrganizationID(const PlanwrightPaymentModel& session);
// The server ended the sign-in of `client` during a Square read: a sign-out, unless the session
// has moved on to another client.
void squareSignedOut(PlanwrightPaymentModel& session, const std::shared_ptr<PlanwrightClient>& client,
                     const std::string& message);

}  // namespace tarnel
