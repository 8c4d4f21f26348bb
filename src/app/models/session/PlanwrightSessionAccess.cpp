// The access checks that feature models ask before they call the Planwright server.

#include "app/models/ModelThread.h"
#include "app/models/session/PlanwrightPaymentModel.h"
#include "core/planwright/PlanwrightClient.h"
#include "core/planwright/PlanwrightError.h"

#include <QPointer>

namespace tarnel {

namespace {

constexpr std::string_view checking = "Checking your Planwright sign-in…";
constexpr std::string_view signInFirst = "Sign in to Brimmoral in Settings first.";
constexpr std::string_view demoLinks = "Square payment links are not available with demo data.";
constexpr std::string_view previewLinks = "PR previews don't make payment links.";
constexpr std::string_view signInForPayments =
    "Sign in to the Planwright in Settings → Brimmoral account to request payments.";

}  // namespace

std::string PlanwrightPaymentModel::salesOrderKey() const { return generation_.text() + "|" + signInVersion_.text(); }

std::optional<std::string> PlanwrightPaymentModel::checkingMessage() const
{
    if (isLoadingAccount_) return std::string(checking);
    if (settingsMessage_) return settingsMessage_;
    return std::string(checking);
}

std::optional<std::string> PlanwrightPaymentModel::organizationProblem() const
{
    if (!account_ || !organization_) return std::nullopt;
    if (!account_->booksOrganizationID)
        return "Connect Zoho Books in the Planwright, then choose Refresh in Settings → Brimmoral account.";
    if (*account_->booksOrganizationID == organization_->id) return std::nullopt;
    const std::string& chosen = organization_->name;
    return "Your Planwright Zoho Books connection uses " +
           account_->booksOrganizationName.value_or("another organization") + ", not " + chosen + ". Choose " + chosen +
           " in the planwright, then choose Refresh in Settings → Brimmoral account.";
}

std::optional<std::string> PlanwrightPaymentModel::setupProblem(bool square) const
{
    if (isDemo_) return std::string(demoLinks);
    if (isPreview()) return std::string(previewLinks);
    if (!zoho_ || !organization_) return std::string(signInFirst);
    if (!isConnected()) return std::string(signInForPayments);
    if (!account_) return checkingMessage();
    if (square) {
        if (!account_->configured)
            return "The Planwright isn't set up for Square payments yet. Ask your administrator to add its Square "
                   "settings.";
        if (!isAccountCurrent_ || isLoadingAccount_) return checkingMessage();
    }
    return organizationProblem();
}

std::optional<std::string> PlanwrightPaymentModel::shopifyOrdersMessage() const
{
    if (isDemo_) return std::nullopt;
    if (isPreview()) return "PR previews don't read Shopify orders.";
    if (!zoho_ || !organization_) return std::string(signInFirst);
    if (!isConnected()) return "Sign in to the Planwright in Settings → Brimmoral account to see Shopify orders.";
    if (!client_->holdsPayments()) return std::string(PlanwrightError::noShopifyOrders);
    if (!account_) return checkingMessage();
    if (!isAccountCurrent_ || isLoadingAccount_) return checkingMessage();
    return organizationProblem();
}

std::optional<std::string> PlanwrightPaymentModel::salesOrdersMessage() const
{
    if (isDemo_) return "Sales orders are not available with demo data.";
    if (isPreview()) return "PR previews don't make sales orders.";
    if (!zoho_ || !organization_) return std::string(signInFirst);
    if (!isConnected()) return "Sign in to the Planwright in Settings → Brimmoral account to make sales orders.";
    if (!hasSalesOrders_) return std::string(PlanwrightError::noSalesOrders);
    if (!account_) return checkingMessage();
    return organizationProblem();
}

std::optional<std::string> PlanwrightPaymentModel::squareSalesMessage() const
{
    if (isDemo_) return std::nullopt;
    if (isPreview()) return "PR previews don't show Square sales.";
    if (!zoho_ || !organization_) return std::string(signInFirst);
    if (!isConnected()) return "Sign in to the Planwright in Settings → Brimmoral account to see Square sales.";
    if (!account_) return checkingMessage();
    if (!account_->configured)
        return "The Planwright isn't set up for Square yet. Ask your administrator to add its Square settings.";
    return organizationProblem();
}

std::optional<std::string> PlanwrightPaymentModel::checkoutMessage() const
{
    if (isDemo_) return std::nullopt;
    if (isPreview()) return "PR previews don't take payments.";
    return setupProblem(true);
}

std::optional<std::string> PlanwrightPaymentModel::squareAccountProblem() const
{
    if (isDemo_ || isLoadingAccount_ || isAccountCurrent_ || !account_ || !accountReadFailed_) return std::nullopt;
    if (settingsMessage_) return settingsMessage_;
    return "Tarnel couldn't check your Planwright sign-in. Choose Refresh in Settings → Brimmoral account.";
}

std::optional<std::string> PlanwrightPaymentModel::squareKey() const
{
    if (isDemo_ || squareSalesMessage() || !isAccountCurrent_ || isLoadingAccount_ || !client_ || !organization_)
        return std::nullopt;
    return salesOrderKey();
}

std::optional<std::string> PlanwrightPaymentModel::planwrightEditMessage(std::string_view noun) const
{
    if (isPreview()) return "PR previews don't edit Zoho " + std::string(noun) + ".";
    if (!zoho_ || !organization_) return std::string(signInFirst);
    if (!isConnected() || !client_)
        return "Sign in to the Planwright in Settings → Brimmoral account to edit " + std::string(noun) + ".";
    // Only an account read for this sign-in, and not being read again, can be trusted.
    if (account_ && isAccountCurrent_ && !isLoadingAccount_) {
        return organizationProblem();
    }
    return checkingMessage();
}

std::optional<std::string> PlanwrightPaymentModel::customerEditMessage() const
{
    if (isDemo_) return std::nullopt;  // demo customers are edited on this computer
    if (customerEditSignIn_) return customerEditSignIn_;
    return planwrightEditMessage("customers");
}

std::optional<std::string> PlanwrightPaymentModel::recordEditMessage(PlanwrightRecordKind kind) const
{
    if (isDemo_) return std::nullopt;
    if (auto kept = RecordEditGate::keptRefusal(kind, {recordEditSignIn_, moneyEditSignIn_, receiptEditSignIn_}))
        return kept;
    return planwrightEditMessage(RecordKind::plural(kind));
}

std::optional<PlanwrightPaymentModel::ServerAccess> PlanwrightPaymentModel::checkoutAccess() const
{
    if (isDemo_ || checkoutMessage() || !client_ || !organization_) return std::nullopt;
    return ServerAccess{client_, organization_->id, salesOrderKey()};
}

std::optional<PlanwrightPaymentModel::ServerAccess> PlanwrightPaymentModel::shopifyOrdersAccess() const
{
    if (isDemo_ || shopifyOrdersMessage() || !client_ || !organization_) return std::nullopt;
    return ServerAccess{client_, organization_->id, salesOrderKey()};
}

std::optional<PlanwrightPaymentModel::ServerAccess> PlanwrightPaymentModel::salesOrderAccess() const
{
    if (salesOrdersMessage() || !client_ || !organization_) return std::nullopt;
    return ServerAccess{client_, organization_->id, salesOrderKey()};
}

std::optional<PlanwrightPaymentModel::SquareAccess> PlanwrightPaymentModel::squareAccess()
{
    auto key = squareKey();
    if (!key || !client_ || !organization_) return std::nullopt;
    renewSquareLease();
    return SquareAccess{client_, organization_->id, *key, squareLease_};
}

std::optional<PlanwrightPaymentModel::PackageAccess> PlanwrightPaymentModel::packageAccess() const
{
    if (packageMessage() || !client_ || !zoho_ || !organization_) return std::nullopt;
    return PackageAccess{client_, zoho_, *organization_, generation_};
}

std::optional<std::string> PlanwrightPaymentModel::squareOrganizationID() const
{
    if (!isConnected() || !organization_) return std::nullopt;
    return organization_->id;
}

std::function<bool()> PlanwrightPaymentModel::stillCurrent(std::shared_ptr<PlanwrightClient> client, Generation version)
{
    QPointer<PlanwrightPaymentModel> self(this);
    std::weak_ptr<PlanwrightClient> weakClient = client;
    return [self, weakClient, version] {
        bool current = false;
        auto ask = [&] {
            current = self && self->client_ && self->client_ == weakClient.lock() && self->generation_ == version;
        };
        askOnGuiThread(ask);
        return current;
    };
}

void PlanwrightPaymentModel::salesOrdersNotAllowed(const std::shared_ptr<PlanwrightClient>& client)
{
    if (client && client == client_) setGrant(hasSalesOrders_, false);
}

void PlanwrightPaymentModel::salesOrdersSignedOut(const std::shared_ptr<PlanwrightClient>& client,
                                                  const std::string& message)
{
    if (client && client == client_) signedOut(message);
}

void PlanwrightPaymentModel::squareSignedOut(const std::shared_ptr<PlanwrightClient>& client,
                                             const std::string& message)
{
    salesOrdersSignedOut(client, message);
}

}  // namespace tarnel
