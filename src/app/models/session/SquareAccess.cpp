/*
 * Holds the conditions under which Square sales are read, and builds the access for them. They
 * tighten in steps: `squareSalesMessage` finds a reason to refuse, `squareKey` also wants a
 * current account, and `squareAccess` adds the client, organization and lease to that key.
 */
#include "app/models/session/SquareAccess.h"

#include "app/models/session/PlanwrightPaymentModel.h"
#include "app/models/session/SalesOrderAccess.h"

namespace tarnel {

std::optional<std::string> squareSalesMessage(const PlanwrightPaymentModel& session)
{
    if (session.isDemo()) return std::nullopt;
    if (session.isPreview()) return "PR previews don't show Square sales.";
    if (!session.zoho() || !session.organization()) return std::string(PlanwrightPaymentModel::signInFirst);
    if (!session.isConnected()) return "Sign in to the Planwright in Settings → Brimmoral account to see Square sales.";
    if (!session.account()) return session.checkingMessage();
    // This can be asked only after the account test above, since the setting is part of the
    // account.
    if (!session.account()->configured)
        return "The Planwright isn't set up for Square yet. Ask your administrator to add its Square settings.";
    return session.organizationProblem();
}

std::optional<std::string> squareAccountProblem(const PlanwrightPaymentModel& session)
{
    // What remains is an older account whose latest read failed. With no account at all this stays
    // silent, and `squareSalesMessage` gives the checking sentence instead.
    if (session.isDemo() || session.isLoadingAccount() || session.isAccountCurrent() || !session.account() ||
        !session.accountReadFailed())
        return std::nullopt;
    if (session.settingsMessage()) return session.settingsMessage();
    return "Tarnel couldn't check your Planwright sign-in. Choose Refresh in Settings → Brimmoral account.";
}

std::optional<std::string> squareKey(const PlanwrightPaymentModel& session)
{
    // During a refresh of the account there may be no message and still no key, so a caller must
    // not take a missing message as leave to read.
    if (session.isDemo() || squareSalesMessage(session) || !session.isAccountCurrent() || session.isLoadingAccount() ||
        !session.client() || !session.organization())
        return std::nullopt;
    return session.salesOrderKey();
}

std::optional<SquareAccess> squareAccess(PlanwrightPaymentModel& session)
{
    auto key = squareKey(session);
    if (!key || !session.client() || !session.organization()) return std::nullopt;
    // The lease is asked for only after the key, client and organization are known to be there.
    return SquareAccess{session.client(), session.organization()->id, *key, session.squareLease()};
}

std::optional<std::string> squareOrganizationID(const PlanwrightPaymentModel& session)
{
    // This does not wait for a current account, so it can answer while `squareKey` has none.
    if (!session.isConnected() || !session.organization()) return std::nullopt;
    return session.organization()->id;
}

void squareSignedOut(PlanwrightPaymentModel& session, const std::shared_ptr<PlanwrightClient>& client,
                     const std::string& message)
{
    salesOrdersSignedOut(session, client, message);
}

}  // namespace tarnel
