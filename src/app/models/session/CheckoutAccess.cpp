/*
 * Decides from the session's state whether a checkout may reach the server, and with what.
 * `checkoutAccess` builds on `checkoutMessage`, so a reason shown to the user also withholds the
 * access.
 */
#include "app/models/session/CheckoutAccess.h"

#include "app/models/session/PlanwrightPaymentModel.h"
#include "app/models/session/SalesOrderAccess.h"

namespace tarnel {

std::optional<std::string> checkoutMessage(const PlanwrightPaymentModel& session)
{
    if (session.isDemo()) return std::nullopt;
    if (session.isPreview()) return "PR previews don't take payments.";
    return session.setupProblem(true);
}

std::optional<ServerAccess> checkoutAccess(const PlanwrightPaymentModel& session)
{
    // Demo mode needs its own test, because `checkoutMessage` gives none there too: without it a
    // demo checkout could be handed a real client.
    if (session.isDemo() || checkoutMessage(session) || !session.client() || !session.organization())
        return std::nullopt;
    return ServerAccess{session.client(), session.organization()->id, session.salesOrderKey()};
}

void checkoutSignedOut(PlanwrightPaymentModel& session, const std::shared_ptr<PlanwrightClient>& client,
                       const std::string& message)
{
    // The same rule as a sales order's: only the session's current client can end its sign-in.
    salesOrdersSignedOut(session, client, message);
}

}  // namespace tarnel
