// The pieces of the access checks that feature models ask before they call the Planwright server.

#include "app/models/ModelThread.h"
#include "app/models/StaleGuard.h"
#include "app/models/session/PlanwrightPaymentModel.h"
#include "core/planwright/PlanwrightClient.h"
#include "core/planwright/PlanwrightError.h"

namespace tarnel {

namespace {

constexpr std::string_view checking = "Checking your Planwright sign-in…";
constexpr std::string_view demoLinks = "Square payment links are not available with demo data.";
constexpr std::string_view previewLinks = "PR previews don't make payment links.";
constexpr std::string_view signInForPayments =
    "Sign in to the Planwright in Settings → Brimmoral account to request payments.";

}  // namespace

// Joins the two stamps with a bar, so a change in the text of either one gives another key.
std::string PlanwrightPaymentModel::salesOrderKey() const { return generation_.text() + "|" + signInVersion_.text(); }

std::shared_ptr<PlanwrightLease> PlanwrightPaymentModel::squareLease()
{
    // The renewal comes first because it may change squareLease_; callers share ownership of
    // whatever lease it leaves there.
    renewSquareLease();
    return squareLease_;
}

// Has an answer on each path, so callers can return it directly as a refusal. A running read comes
// before settingsMessage_, which keeps the text of an earlier failure from showing while a new
// read is under way.
std::optional<std::string> PlanwrightPaymentModel::checkingMessage() const
{
    if (isLoadingAccount_) return std::string(checking);
    if (settingsMessage_) return settingsMessage_;
    return std::string(checking);
}

// Nullopt here means either a match or nothing to compare, so callers must rule out a missing
// account or organization first, as setupProblem and planwrightEditMessage do.
std::optional<std::string> PlanwrightPaymentModel::organizationProblem() const
{
    if (!account_ || !organization_) return std::nullopt;
    if (!account_->booksOrganizationID)
        return "Connect Zoho Books in the Planwright, then choose Refresh in Settings → Brimmoral account.";
    // Ids decide and names only fill the text: id 7 against id 9 is refused even when both
    // organizations have the same name.
    if (*account_->booksOrganizationID == organization_->id) return std::nullopt;
    const std::string& chosen = organization_->name;
    return "Your Planwright Zoho Books connection uses " +
           account_->booksOrganizationName.value_or("another organization") + ", not " + chosen + ". Choose " + chosen +
           " in the planwright, then choose Refresh in Settings → Brimmoral account.";
}

// The first obstacle found is the one reported, so the order runs from what rules payments out
// (demo, preview) to what the user can mend.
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
        // Only Square needs an account read that is current and not being repeated; other payments
        // go on to the organization check with an older one.
        if (!isAccountCurrent_ || isLoadingAccount_) return checkingMessage();
    }
    return organizationProblem();
}

// Has no demo check of its own; the three callers below deal with demo data before they come here.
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
    // A scope refusal kept by noticeFailure goes first, because the general checks below could
    // pass although the server has already refused such edits.
    if (customerEditSignIn_) return customerEditSignIn_;
    return planwrightEditMessage("customers");
}

std::optional<std::string> PlanwrightPaymentModel::recordEditMessage(PlanwrightRecordKind kind) const
{
    if (isDemo_) return std::nullopt;
    if (auto kept = RecordEditGate::keptRefusal(kind, editSignIns())) return kept;
    return planwrightEditMessage(RecordKind::plural(kind));
}

std::optional<std::string> PlanwrightPaymentModel::catalogEditMessage() const
{
    if (isDemo_) return std::nullopt;
    if (auto kept = RecordEditGate::catalogRefusal(editSignIns())) return kept;
    return planwrightEditMessage("items and packages");
}

RecordEditSignIns PlanwrightPaymentModel::editSignIns() const
{
    // The values are matched by position, so this order must follow that of RecordEditSignIns.
    return {recordEditSignIn_, moneyEditSignIn_, receiptEditSignIn_, catalogEditSignIn_};
}

// The returned question may be asked off the GUI thread; askOnGuiThread takes the reading of
// client_ there. The weak pointer keeps the question from prolonging the client's life.
std::function<bool()> PlanwrightPaymentModel::stillCurrent(std::shared_ptr<PlanwrightClient> client)
{
    const StaleGuard<PlanwrightPaymentModel> guard(this);
    std::weak_ptr<PlanwrightClient> weakClient = client;
    return [guard, weakClient] {
        bool current = false;
        // The guard is tested before it is followed. client_ must also be set, since after a
        // sign-out an expired weak pointer gives null, and null would equal an empty client_.
        auto ask = [&] { current = !guard.stale() && guard->client_ && guard->client_ == weakClient.lock(); };
        askOnGuiThread(ask);
        return current;
    };
}

void PlanwrightPaymentModel::salesOrdersNotAllowed(const std::shared_ptr<PlanwrightClient>& client)
{
    // A late refusal from a replaced client must not take the grant from the present one. The null
    // test stops an empty client from matching an empty client_.
    if (client && client == client_) setGrant(hasSalesOrders_, false);
}

}  // namespace tarnel
