/*
 * Decides whether Shopify orders can be read from the server and builds the access for it.
 */
#include "app/models/session/ShopifyOrdersAccess.h"

#include "app/models/session/PlanwrightPaymentModel.h"
#include "core/planwright/PlanwrightClient.h"
#include "core/planwright/PlanwrightError.h"

namespace tarnel {

std::optional<std::string> shopifyOrdersMessage(const PlanwrightPaymentModel& session)
{
    if (session.isDemo()) return std::nullopt;
    if (session.isPreview()) return "PR previews don't read Shopify orders.";
    if (!session.zoho() || !session.organization()) return std::string(PlanwrightPaymentModel::signInFirst);
    if (!session.isConnected()) return "Sign in to the Planwright in Settings → Brimmoral account to see Shopify orders.";
    if (!session.client()->holdsPayments()) return std::string(PlanwrightError::noShopifyOrders);
    if (!session.account()) return session.checkingMessage();
    // An account may be there and still be outdated or under a new read. It counts as being
    // checked until then, so no orders are read on the strength of an old account.
    if (!session.isAccountCurrent() || session.isLoadingAccount()) return session.checkingMessage();
    return session.organizationProblem();
}

std::optional<ServerAccess> shopifyOrdersAccess(const PlanwrightPaymentModel& session)
{
    // Demo mode has no message, so the message alone would let it through; it needs its own test
    // to get no access.
    if (session.isDemo() || shopifyOrdersMessage(session) || !session.client() || !session.organization())
        return std::nullopt;
    return ServerAccess{session.client(), session.organization()->id, session.salesOrderKey()};
}

}  // namespace tarnel
