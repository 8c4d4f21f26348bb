/*
 * Builds a table of closures through which a caller reaches the session without owning it. One
 * group reads or notifies the session and falls back to a fixed answer once it is gone. The other
 * group leaves the session alone: each closure copies the access it is handed into a task and
 * starts one endpoint call on the thread pool. A caller therefore asks for an access first and
 * passes it to the request.
 */
#include "app/models/session/SquareSalesService.h"

#include "app/models/session/PlanwrightPaymentModel.h"
#include "app/models/session/SessionWatch.h"
#include "core/planwright/PlanwrightClient.h"

#include <QPointer>

namespace tarnel {

namespace SquareEndpoints = PlanwrightSquareEndpoints;

SquareSalesService squareSalesService(PlanwrightPaymentModel& session)
{
    // A QPointer turns null when the session is destroyed, so a closure can test it at each call.
    // Capturing the reference instead would leave it dangling in a service that outlives the
    // session.
    const QPointer<PlanwrightPaymentModel> self(&session);
    SquareSalesService service;
    service.isDemo = [self] { return self && self->isDemo(); };
    service.isPreview = [self] { return self && self->isPreview(); };
    // A session that is gone gives the sign-in sentence and not an empty optional, which would
    // read as nothing standing in the way.
    service.message = [self]() -> std::optional<std::string> {
        if (!self) return std::string(PlanwrightPaymentModel::signInFirst);
        return squareSalesMessage(*self);
    };
    service.accountProblem = [self]() -> std::optional<std::string> {
        if (!self) return std::nullopt;
        return squareAccountProblem(*self);
    };
    service.access = [self]() -> std::optional<SquareAccess> {
        if (!self) return std::nullopt;
        return squareAccess(*self);
    };
    // The key is read at each call, not when the service is built, so it follows the current
    // sign-in.
    service.signInKey = [self] { return self ? self->salesOrderKey() : std::string(); };
    service.organizationID = [self]() -> std::optional<std::string> {
        if (!self) return std::nullopt;
        return squareOrganizationID(*self);
    };
    service.signedOut = [self](const std::shared_ptr<PlanwrightClient>& client, const std::string& message) {
        if (self) squareSignedOut(*self, client, message);
    };
    service.watch = [self](QObject* receiver, std::function<void()> changed) {
        watchSession(self, receiver, std::move(changed));
    };
    service.sales = [](const SquareAccess& access, std::optional<std::string> before) {
        // The task may run after this call has returned, so it owns copies of the access and the
        // other arguments; a captured reference could have ended by then.
        return startOnThreadPool([access, before = std::move(before)] {
            return SquareEndpoints::squareSales(*access.client, access.organizationID, before, access.lease);
        });
    };
    service.review = [](const SquareAccess& access, bool resolved, std::optional<std::string> before) {
        return startOnThreadPool([access, resolved, before = std::move(before)] {
            return SquareEndpoints::squareReview(*access.client, access.organizationID, resolved, before, access.lease);
        });
    };
    service.health = [](const SquareAccess& access) {
        return startOnThreadPool(
            [access] { return SquareEndpoints::squareImportHealth(*access.client, access.organizationID, access.lease); });
    };
    service.claim = [](const SquareAccess& access, std::string paymentID, std::string customerID,
                       SquareReviewRequest::Target target, SquareOperationFields fields) {
        // The parameters arrive by value, so moving them into the task spares a second copy and
        // leaves the caller's own strings as they were.
        return startOnThreadPool([access, paymentID = std::move(paymentID), customerID = std::move(customerID),
                                  target = std::move(target), fields = std::move(fields)] {
            return SquareEndpoints::claimSquareSale(*access.client, access.organizationID, paymentID, customerID, target,
                                              access.lease, fields);
        });
    };
    service.act = [](const SquareAccess& access, SquareReviewRequest request, SquareOperationFields fields) {
        return startOnThreadPool([access, request = std::move(request), fields = std::move(fields)] {
            return SquareEndpoints::actOnSquareReview(*access.client, access.organizationID, request, access.lease, fields);
        });
    };
    service.operation = [](const SquareAccess& access, std::string key) {
        return startOnThreadPool([access, key = std::move(key)] {
            return SquareEndpoints::squareOperation(*access.client, access.organizationID, key, access.lease);
        });
    };
    return service;
}

}  // namespace tarnel
