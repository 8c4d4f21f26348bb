#pragma once

#include "app/models/Blocking.h"
#include "app/models/session/SquareAccess.h"
#include "core/square/PlanwrightSquareEndpoints.h"
#include "core/square/SquareOperationStatus.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QObject;

namespace tarnel {

class PlanwrightClient;
class PlanwrightPaymentModel;

// What the Square sales model asks of the session: demo mode, why Square sales cannot be shown,
// the access of each request, the keys its answers are checked against, and the six Square
// requests, each run on the network pool with the client and lease of the access it is given.
struct SquareSalesService {
    std::function<bool()> isDemo;
    std::function<bool()> isPreview;
    std::function<std::optional<std::string>()> message;
    std::function<std::optional<std::string>()> accountProblem;
    std::function<std::optional<SquareAccess>()> access;
    // The session's key of the current sign-in and the organization whose holds are current.
    std::function<std::string()> signInKey;
    std::function<std::optional<std::string>()> organizationID;
    // The server ended the sign-in of `client`.
    std::function<void(const std::shared_ptr<PlanwrightClient>& client, const std::string& message)> signedOut;
    // Calls `changed` after each change of the session, on a later turn of the GUI thread, for as
    // long as `receiver` lives.
    std::function<void(QObject* receiver, std::function<void()> changed)> watch;

    std::function<blocking::ThreadPoolCall<SquareSalesPage>(const SquareAccess& access,
                                                            std::optional<std::string> before)>
        sales;
    std::function<blocking::ThreadPoolCall<SquareReviewPage>(const SquareAccess& access, bool resolved,
                                                             std::optional<std::string> before)>
        review;
    std::function<blocking::ThreadPoolCall<std::optional<SquareHealth>>(const SquareAccess& access)> health;
    std::function<blocking::ThreadPoolCall<PlanwrightSquareEndpoints::Claimed>(
        const SquareAccess& access, std::string paymentID, std::string customerID,
        SquareReviewRequest::Target target, SquareOperationFields fields)>
        claim;
    std::function<blocking::ThreadPoolCall<PlanwrightSquareEndpoints::Acted>(
        const SquareAccess& access, SquareReviewRequest request, SquareOperationFields fields)>
        act;
    std::function<blocking::ThreadPoolCall<SquareOperationStatus>(const SquareAccess& access, std::string key)>
        operation;
};

// A new service each time; its closures do not keep the session alive.
SquareSalesService squareSalesService(PlanwrightPaymentModel& session);

}  // namespace tarnel
