#include "app/models/session/CheckoutAccess.h"

#include "app/models/session/PlanwrightPaymentModel.h"

namespace tarnel {

std::optional<std::string> checkoutMessage(const PlanwrightPaymentModel& session)
{
    if (session.isDemo()) return std::nullopt;
    if (session.isPreview()) return "PR previews don't take payments.";
    return session.setupProblem(true);
}

std::optional<ServerAccess> checkoutAccess(const PlanwrightPaymentModel& session)
{
    if (session.isDemo() || checkoutMessage(session) || !session.client() || !session.organization())
        return std::nullopt;
    return ServerAccess{session.client(), session.organization()->id, session.salesOrderKey()};
}

}  // namespace tarnel
