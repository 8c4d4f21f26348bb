/*
 * Gives out access only when the setup check has no message and both clients and the organization
 * are present, so whoever receives a PackageAccess needs no null tests for its clients.
 */
#include "app/models/session/PackageAccess.h"

#include "app/models/session/PlanwrightPaymentModel.h"

namespace tarnel {

std::optional<std::string> packageMessage(const PlanwrightPaymentModel& session)
{
    return session.setupProblem(false);
}

std::optional<PackageAccess> packageAccess(const PlanwrightPaymentModel& session)
{
    if (packageMessage(session) || !session.client() || !session.zoho() || !session.organization())
        return std::nullopt;
    return PackageAccess{session.client(), session.zoho(), *session.organization(), session.generation()};
}

}  // namespace tarnel
