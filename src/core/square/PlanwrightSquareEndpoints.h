#pragma once

#include "core/planwright/PlanwrightLease.h"
#include "core/planwright/SquareOperationEcho.h"
#include "core/square/SquareClaimTarget.h"
#include "core/square/SquareExpected.h"
#include "core/square/SquareHealth.h"
#include "core/square/SquareOperationStatus.h"
#include "core/square/SquareReviewAnswer.h"
#include "core/square/SquareReviewItem.h"
#include "core/square/SquareReviewRequest.h"
#include "core/square/SquareSale.h"

#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

namespace tarnel {

class PlanwrightClient;

// The Square sales operations of the Planwright server. Input is checked before anything is sent
// (TarnelError); reads let the request's errors pass; writes pass theirs through `squareWritten`,
// and an answer that does not fit what was asked is an uncertain outcome.
namespace PlanwrightSquareEndpoints {

using Lease = std::shared_ptr<PlanwrightLease>;

// A claim answered with the sale it was asked for.
struct Claimed {
    SquareSale sale;
    std::optional<SquareOperationEcho> operation;
};

// A review action's answer.
struct Acted {
    SquareReviewAnswer answer;
    std::optional<SquareOperationEcho> operation;
};

inline constexpr std::string_view unreadableWrite =
    "The Planwright's answer couldn't be read. Tarnel couldn't tell whether the Planwright recorded it. Refresh "
    "Square sales to see where it stands before trying again.";
inline constexpr std::string_view chooseOrganization = "Choose a Zoho Books organization first.";
inline constexpr std::string_view chooseSale = "Choose the Square sale and the invoice or quote it is for.";

// Throws TarnelError(`chooseOrganization`) unless the id is 1 to 40 digits.
void checkOrganization(std::string_view organizationID);

SquareSalesPage squareSales(PlanwrightClient& client, std::string_view organizationID,
                            const std::optional<std::string>& before, const Lease& lease, std::stop_token stop = {});
Claimed claimSquareSale(PlanwrightClient& client, std::string_view organizationID, std::string_view paymentID,
                        std::string_view customerID, const SquareReviewRequest::Target& target, const Lease& lease,
                        const std::optional<SquareOperationFields>& operation, std::stop_token stop = {});
SquareReviewPage squareReview(PlanwrightClient& client, std::string_view organizationID, bool resolved,
                              const std::optional<std::string>& before, const Lease& lease, std::stop_token stop = {});
Acted actOnSquareReview(PlanwrightClient& client, std::string_view organizationID, const SquareReviewRequest& request,
                        const Lease& lease, const std::optional<SquareOperationFields>& operation,
                        std::stop_token stop = {});
// The status of the write sent under `key` (asked for in lower case).
SquareOperationStatus squareOperation(PlanwrightClient& client, std::string_view organizationID, std::string_view key,
                                      const Lease& lease, std::stop_token stop = {});
// Nothing when Square import is not set up for the organization.
std::optional<SquareHealth> squareImportHealth(PlanwrightClient& client, std::string_view organizationID,
                                               const Lease& lease, std::stop_token stop = {});

}  // namespace PlanwrightSquareEndpoints

}  // namespace tarnel
