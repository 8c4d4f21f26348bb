/*
 * Wraps the session's checkout state and the checkout requests in closures. The first group reads
 * the session through a weak pointer at each call; the requests know only the `ServerAccess`
 * handed to them and run on the thread pool. Between the two, the caller carries the access, and
 * reports an ended sign-in back through `signedOut` with the client it used.
 */
#include "app/models/session/CheckoutService.h"

#include "app/models/ModelThread.h"
#include "app/models/session/CheckoutAccess.h"
#include "app/models/session/PlanwrightPaymentModel.h"
#include "app/models/session/SessionWatch.h"
#include "core/planwright/PlanwrightClient.h"

#include <QPointer>

namespace tarnel {

CheckoutService checkoutService(PlanwrightPaymentModel& session)
{
    const QPointer<PlanwrightPaymentModel> self(&session);
    CheckoutService service;
    // A session that is gone reads as neither demo nor preview, so a caller can't rely on these
    // two to stop it: `message` then asks for a sign-in and `access` gives none.
    service.isDemo = [self] { return self && self->isDemo(); };
    service.isPreview = [self] { return self && self->isPreview(); };
    service.message = [self]() -> std::optional<std::string> {
        if (!self) return std::string(PlanwrightPaymentModel::signInFirst);
        return checkoutMessage(*self);
    };
    service.access = [self]() -> std::optional<ServerAccess> {
        if (!self) return std::nullopt;
        return checkoutAccess(*self);
    };
    // A gone session gives an empty key, which differs from the key of any request started under a
    // non-empty one.
    service.signInKey = [self] { return self ? self->salesOrderKey() : std::string(); };
    service.accountChecks = [self]() -> std::int64_t { return self ? self->accountChecks() : 0; };
    service.signedOut = [self](const std::shared_ptr<PlanwrightClient>& client, const std::string& message) {
        if (self) checkoutSignedOut(*self, client, message);
    };
    service.watch = [self](QObject* receiver, std::function<void()> changed) {
        watchSession(self, receiver, std::move(changed));
    };
    service.checkouts = [](const ServerAccess& access, std::optional<std::string> estimateID,
                           std::optional<long long> before) {
        // The client and organization id are copied because `access` is a reference that need not
        // outlive the call. `estimateID` and `before` go on as given, none included.
        return startOnThreadPool([client = access.client, organizationID = access.organizationID,
                                  estimateID = std::move(estimateID), before] {
            return PlanwrightCheckoutEndpoints::checkouts(*client, organizationID, estimateID, before);
        });
    };
    service.start = [](const ServerAccess& access, std::string estimateID, std::string operationKey,
                       CheckoutService::StillCurrent stillCurrent) {
        // The caller supplies `operationKey`, and `startStatus` takes one too: keeping the key of
        // a start lets the caller ask later what became of it, even when no answer came back. The
        // check is wrapped before the closure leaves the GUI thread, as the endpoint calls it from
        // the pool.
        return startOnThreadPool([client = access.client, organizationID = access.organizationID,
                                  estimateID = std::move(estimateID), operationKey = std::move(operationKey),
                                  check = answeredOnGuiThread(std::move(stillCurrent))] {
            return PlanwrightCheckoutEndpoints::startCheckout(*client, organizationID, estimateID, operationKey, check);
        });
    };
    service.startStatus = [](const ServerAccess& access, std::string operationKey) {
        return startOnThreadPool([client = access.client, organizationID = access.organizationID,
                                  operationKey = std::move(operationKey)] {
            return PlanwrightCheckoutEndpoints::checkoutStartStatus(*client, organizationID, operationKey);
        });
    };
    service.act = [](const ServerAccess& access, RegisterCheckoutAction action, std::string id,
                     CheckoutService::StillCurrent stillCurrent) {
        // Unlike the other requests, this one carries no organization id: the action and the
        // checkout's `id` are all the endpoint is given beside the client and the check.
        return startOnThreadPool([client = access.client, action, id = std::move(id),
                                  check = answeredOnGuiThread(std::move(stillCurrent))] {
            return PlanwrightCheckoutEndpoints::checkoutAction(*client, action, id, check);
        });
    };
    return service;
}

}  // namespace tarnel
