#pragma once

#include "core/checkout/CheckoutStart.h"
#include "core/checkout/RegisterCheckout.h"
#include "core/checkout/RegisterCheckoutAction.h"
#include "core/checkout/RegisterCheckoutList.h"
#include "core/planwright/PlanwrightError.h"

#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <utility>

namespace tarnel {

class PlanwrightClient;

// The in-person checkout operations of the Planwright server. Every answer is checked against what
// was asked; a failure of the request passes through `checkoutError`.
namespace PlanwrightCheckoutEndpoints {

using StillCurrent = std::function<bool()>;

// A start answered with a checkout of the right quote.
struct Started {
    RegisterCheckout checkout;
    std::optional<CheckoutStart> start;
};

inline constexpr std::string_view otherStart = "The Planwright answered about another Checkout. Try again.";
inline constexpr std::string_view notOffered =
    "The Planwright doesn't take in-person checkouts for Tarnel yet. Ask your administrator to update the "
    "planwright.";

// One page of checkouts, of one quote when `estimateID` is given, older than `before` when given.
RegisterCheckoutList checkouts(PlanwrightClient& client, std::string_view organizationID,
                               const std::optional<std::string>& estimateID, std::optional<long long> before,
                               std::stop_token stop = {});
// Starts a checkout of the quote under `operationKey`, sent once. A 4xx refusal (not 429) whose
// body has a code becomes PlanwrightError::declined with that code.
Started startCheckout(PlanwrightClient& client, std::string_view organizationID, std::string_view estimateID,
                      const std::optional<std::string>& operationKey, const StillCurrent& stillCurrent,
                      std::stop_token stop = {});
// What the server knows of the start sent under `operationKey`; none when it knows nothing.
std::optional<CheckoutStart> checkoutStartStatus(PlanwrightClient& client, std::string_view organizationID,
                                                 std::string_view operationKey, std::stop_token stop = {});
// Checks or cancels a checkout; returns it as the server left it.
RegisterCheckout checkoutAction(PlanwrightClient& client, RegisterCheckoutAction action, std::string_view id,
                                const StillCurrent& stillCurrent, std::stop_token stop = {});

// The error to report for a failed request: a server without checkouts gets `notOffered`.
PlanwrightError checkoutError(const PlanwrightError& error);

}  // namespace PlanwrightCheckoutEndpoints

}  // namespace tarnel
