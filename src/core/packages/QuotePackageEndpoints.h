#pragma once

#include "core/common/Json.h"
#include "core/packages/QuotePackage.h"
#include "core/planwright/PlanwrightPaymentLink.h"

#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

class PlanwrightClient;

// The Planwright's side of quote packages: what can be packaged, gift cards, and the combined link.
namespace QuotePackageEndpoints {

// What the server says about a package of these quotes (in package order).
QuotePackageContext quotePackage(PlanwrightClient& client, std::string_view organizationID,
                                 std::string_view customerID, const std::vector<std::string>& estimateIDs,
                                 std::stop_token stop = {});
// The gift card of the typed number, as a credit the package can deduct.
QuotePackageDeposit giftCard(PlanwrightClient& client, std::string_view organizationID, std::string_view customerID,
                             const std::vector<std::string>& estimateIDs, std::string_view number,
                             std::stop_token stop = {});
// Asks for the combined link of a package plan; `stillCurrent` is asked just before sending.
// Sent once: a lost answer is reported as uncertain.
PlanwrightPaymentLink createCombinedLink(PlanwrightClient& client, std::string_view organizationID,
                                         std::string_view customerID, const QuotePackagePlan& plan,
                                         std::function<bool()> stillCurrent, std::stop_token stop = {});
// One credit entry of an answer (credit note, unused payment or gift card); nothing when it breaks a rule.
std::optional<QuotePackageDeposit> credit(const Json& json);

}  // namespace QuotePackageEndpoints

}  // namespace tarnel
