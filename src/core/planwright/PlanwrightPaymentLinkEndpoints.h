#pragma once

#include "core/common/Decimal.h"
#include "core/planwright/PlanwrightPaymentLink.h"
#include "core/planwright/PlanwrightQuoteLinks.h"

#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <utility>

namespace tarnel {

class PlanwrightClient;

// The Square payment links the Planwright makes and keeps for quotes.
namespace PlanwrightPaymentLinkEndpoints {

// The "link" object of an answer that must hold one.
PlanwrightPaymentLink answeredLink(const Json& answer);

// Every payment link of one quote; a link of another quote fails the whole read.
PlanwrightQuoteLinks links(PlanwrightClient& client, std::string_view organizationID, std::string_view estimateID,
                           std::stop_token stop = {});
// What can still be paid on a link, before a payment-link message goes to the customer.
std::pair<PlanwrightPaymentLink, PlanwrightPayable> payable(PlanwrightClient& client, std::string_view id,
                                                            std::stop_token stop = {});
// Checks, cancels or closes a link by hand; returns the link after the action.
PlanwrightPaymentLink act(PlanwrightClient& client, PlanwrightLinkAction action, std::string_view id,
                          std::optional<std::string> note, std::stop_token stop = {});
// Asks for a new link of `amount` for the quote; the answer must be that quote's link of that
// amount (compared as decimals). Sent once: a lost answer is reported as uncertain.
PlanwrightPaymentLink createLink(PlanwrightClient& client, std::string_view organizationID,
                                 std::string_view estimateID, std::string_view customerID, const Decimal& amount,
                                 std::stop_token stop = {});

}  // namespace PlanwrightPaymentLinkEndpoints

}  // namespace tarnel
