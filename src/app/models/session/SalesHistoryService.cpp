/*
 * Builds the set of closures through which the sales history model reaches the session. Those that
 * need the session share one guarded pointer and test it on each call, so the service may outlive
 * the session and then gives fixed fallback answers. The page read takes nothing from the session:
 * it works from a `ServerAccess` handed out earlier, whose key can then be compared with
 * `signInKey` before the answer is used.
 */
#include "app/models/session/SalesHistoryService.h"

#include "app/models/session/CheckoutAccess.h"
#include "app/models/session/PlanwrightPaymentModel.h"
#include "app/models/session/SalesOrderAccess.h"
#include "app/models/session/SessionWatch.h"
#include "core/history/PlanwrightHistoryEndpoint.h"
#include "core/planwright/PlanwrightClient.h"

#include <QPointer>

namespace tarnel {

SalesHistoryService salesHistoryService(PlanwrightPaymentModel& session)
{
    const QPointer<PlanwrightPaymentModel> self(&session);
    SalesHistoryService service;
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
    service.signInKey = [self] { return self ? self->salesOrderKey() : std::string(); };
    // A session that is gone answers -1 here, as it answers an empty key above, so both can still
    // be compared.
    service.accountChecks = [self] { return self ? self->accountChecks() : std::int64_t{-1}; };
    service.signedOut = [self](const std::shared_ptr<PlanwrightClient>& client, const std::string& message) {
        if (self) salesOrdersSignedOut(*self, client, message);
    };
    service.watch = [self](QObject* receiver, std::function<void()> changed) {
        watchSession(self, receiver, std::move(changed));
    };
    service.read = [](const ServerAccess& access, SalesHistoryFilter filter, std::optional<std::int64_t> before,
                      std::string timeZone) {
        // The closure holds its own copies because the call returns before the pool has run it.
        // The copied access shares ownership of the client, which keeps it alive until the read
        // ends.
        return startOnThreadPool(
            [access, filter = std::move(filter), before, timeZone = std::move(timeZone)] {
                return PlanwrightHistoryEndpoint::salesHistory(*access.client, access.organizationID, filter, before,
                                                               timeZone);
            });
    };
    return service;
}

}  // namespace tarnel
