#pragma once

#include "core/common/Error.h"

#include <memory>
#include <string>
#include <string_view>

namespace tarnel {

// The one error of the Planwright client; `what()` is the sentence the staff see.
class PlanwrightError : public Error {
public:
    enum class Case { signedOut, notOffered, refused, declined, unavailable, streamed, unsupported };

    static PlanwrightError signedOut(std::string_view message);
    static PlanwrightError notOffered(std::string_view message);
    static PlanwrightError refused(std::string_view message, int status);
    static PlanwrightError declined(std::string_view message, std::string_view code, int status);
    static PlanwrightError unavailable(std::string_view message);
    static PlanwrightError streamed(PlanwrightError inner);
    static PlanwrightError unsupported();

    Case errorCase() const { return case_; }
    // The message of this case itself; empty for `streamed` and `unsupported`.
    const std::string& message() const { return message_; }
    // The error a `streamed` error holds; null for every other case.
    const PlanwrightError* inner() const { return inner_.get(); }

    // What the staff are shown; a `streamed` error shows its inner error's.
    const std::string& errorDescription() const { return sentence(); }
    // The code of a `declined` error, looked up through `streamed`; otherwise empty.
    const std::string& code() const;
    // The status of a `refused` or `declined` error, looked up through `streamed`; otherwise 0.
    int status() const;
    // True for the `streamed` case only; the inner error is not looked into.
    bool streamed() const { return case_ == Case::streamed; }
    // The error as it reads after a streamed answer began; never wraps twice.
    PlanwrightError afterStreamStarted() const;

    friend bool operator==(const PlanwrightError& left, const PlanwrightError& right);

    // The client's fixed sentences, one per situation.
    static constexpr std::string_view awaitingRenewal =
        "Tarnel reads the salespeople once your Planwright sign-in is refreshed.";
    static constexpr std::string_view replaced =
        "Another Brimmoral sign-in took the place of the one this began with, so nothing was sent. Try again.";
    static constexpr std::string_view brokeOff =
        "The connection to the Planwright broke off before Brimmoral's AI finished. Try again.";
    static constexpr std::string_view noAssistant =
        "This Brimmoral sign-in doesn't include Brimmoral's AI. Sign in to Brimmoral again in Settings.";
    static constexpr std::string_view shopifyOrdersSignedOut =
        "The Planwright didn't accept this sign-in for Shopify orders. Sign in again in Settings → Brimmoral "
        "account if it keeps happening.";
    static constexpr std::string_view noShopifyOrders =
        "This Brimmoral sign-in can't show Shopify orders. Sign in to the Planwright again in Settings → "
        "Brimmoral account to see them.";
    static constexpr std::string_view noCustomers =
        "This Brimmoral sign-in can't edit customers. Sign in to the Planwright again in Settings → Brimmoral "
        "account to edit them.";
    static constexpr std::string_view noRecords =
        "This Brimmoral sign-in can't edit quotes or sales orders. Sign in to the Planwright again in Settings "
        "→ Brimmoral account to edit them.";
    static constexpr std::string_view noCheckouts =
        "This Brimmoral sign-in can't use in-person checkout. Sign in to the Planwright again in Settings → "
        "Brimmoral account to use it.";
    static constexpr std::string_view noRefunds =
        "This Brimmoral sign-in can't refund or exchange. Sign in to the Planwright again in Settings → "
        "Brimmoral account to use refunds.";
    static constexpr std::string_view checkoutsSignedOut =
        "The Planwright didn't take this sign-in for in-person checkout. If this keeps happening, sign in again "
        "in Settings → Brimmoral account.";
    static constexpr std::string_view refundsSignedOut =
        "The Planwright didn't take this sign-in for refunds. If this keeps happening, sign in again in "
        "Settings → Brimmoral account.";
    static constexpr std::string_view noSalesOrders =
        "This Brimmoral sign-in doesn't allow sales orders. Sign in again in Settings → Brimmoral account and "
        "allow sales orders.";
    static constexpr std::string_view noDesigns =
        "This Brimmoral sign-in can't list designs. Sign in again in Settings → Brimmoral account to see the "
        "designs behind a quote.";
    static constexpr std::string_view noChatGPT =
        "This Brimmoral sign-in doesn't include ChatGPT control. Sign in to Brimmoral again in Settings.";
    static constexpr std::string_view noSquareScope =
        "This Brimmoral sign-in can't claim or review Square sales. Sign in to the Planwright again in "
        "Settings → Brimmoral account to use them.";
    static constexpr std::string_view noSquare =
        "The Planwright doesn't keep Square sales for Tarnel yet. Ask your administrator to update the "
        "Planwright.";
    static constexpr std::string_view noAddresses =
        "This Brimmoral sign-in can't suggest addresses right now. Type the address.";
    static constexpr std::string_view noZoho =
        "Your Brimmoral sign-in doesn't let Tarnel reach Zoho yet. Sign in to Brimmoral again in Settings.";
    static constexpr std::string_view noLeadloomCapture =
        "Sign in again to send to Leadloom: this Brimmoral sign-in was approved before Tarnel sent captures. "
        "Choose Sign in again in Settings → Brimmoral account.";

    // A stream that could not be read, as it is thrown wherever that happens.
    static const PlanwrightError& unreadableStream();

private:
    PlanwrightError(Case errorCase, std::string message, std::string code, int status,
                    std::shared_ptr<const PlanwrightError> inner);

    Case case_;
    std::string message_;
    std::string code_;
    int status_ = 0;
    // Shared and never changed, so copies still behave as values.
    std::shared_ptr<const PlanwrightError> inner_;
};

}  // namespace tarnel
