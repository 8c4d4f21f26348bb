/*
 * Decides whether the session can make sales orders and builds the access for them only when
 * nothing stands against it.
 */
#include "app/models/session/SalesOrderAccess.h"

#include "app/models/session/PlanwrightPaymentModel.h"
#include "core/planwright/PlanwrightError.h"

namespace tarnel {

std::optional<std::string> salesOrdersMessage(const PlanwrightPaymentModel& session)
{
    // The first test that fails gives the sentence, so the order matters: a demo session hears
    // about demo data, not about signing in.
    if (session.isDemo()) return "Sales orders are not available with demo data.";
    if (session.isPreview()) return "PR previews don't make sales orders.";
    if (!session.zoho() || !session.organization()) return std::string(PlanwrightPaymentModel::signInFirst);
    if (!session.isConnected()) return "Sign in to the Planwright in Settings → Brimmoral account to make sales orders.";
    if (!session.hasSalesOrders()) return std::string(PlanwrightError::noSalesOrders);
    if (!session.account()) return session.checkingMessage();
    return session.organizationProblem();
}

std::optional<ServerAccess> salesOrderAccess(const PlanwrightPaymentModel& session)
{
    // The message never tests the client, so it is tested here before it goes into the access.
    if (salesOrdersMessage(session) || !session.client() || !session.organization()) return std::nullopt;
    return ServerAccess{session.client(), session.organization()->id, session.salesOrderKey()};
}

void salesOrdersSignedOut(PlanwrightPaymentModel& session, const std::shared_ptr<PlanwrightClient>& client,
                          const std::string& message)
{
    // A late failure of a replaced client is ignored. The null test matters because a null
    // `client` would equal the client of a session that has none.
    if (client && client == session.client()) session.signedOut(message);
}

}  // namespace tarnel
