/*
 * Splits the pickup model's needs in two. Closures about the session hold a guarded pointer and
 * fall back when it has gone: both mode tests say false, access is none and notices are dropped.
 * The two requests hold no session at all; they run on the thread pool with the client and
 * organization of the access handed in, and checking an answer against the current sign-in is left
 * to the caller.
 */
#include "app/models/session/PickupService.h"

#include "app/models/session/PlanwrightPaymentModel.h"
#include "app/models/session/SalesOrderAccess.h"
#include "app/models/session/SessionWatch.h"
#include "core/pickups/PlanwrightPickupEndpoints.h"
#include "core/planwright/PlanwrightClient.h"

#include <QPointer>

namespace tarnel {

PickupService pickupService(PlanwrightPaymentModel& session)
{
    const QPointer<PlanwrightPaymentModel> self(&session);
    PickupService service;
    service.isDemo = [self] { return self && self->isDemo(); };
    service.isPreview = [self] { return self && self->isPreview(); };
    service.salesOrdersMessage = [self]() -> std::optional<std::string> {
        // A missing session reads as signed out, so the model has a message to show instead of
        // taking none as leave to go on.
        if (!self) return std::string(PlanwrightPaymentModel::signInFirst);
        return salesOrdersMessage(*self);
    };
    service.access = [self]() -> std::optional<ServerAccess> {
        if (!self) return std::nullopt;
        return salesOrderAccess(*self);
    };
    service.salesOrderKey = [self] { return self ? self->salesOrderKey() : std::string(); };
    service.signedOut = [self](const std::shared_ptr<PlanwrightClient>& client, const std::string& message) {
        if (self) salesOrdersSignedOut(*self, client, message);
    };
    service.notAllowed = [self](const std::shared_ptr<PlanwrightClient>& client) {
        if (self) self->salesOrdersNotAllowed(client);
    };
    service.watch = [self](QObject* receiver, std::function<void()> changed) {
        watchSession(self, receiver, std::move(changed));
    };
    service.schedule = [](const ServerAccess& access) {
        // Copies the client and organization out of access, which is only a reference and may be
        // gone before the pool runs the closure. access.client must be set, as it is dereferenced
        // without a test.
        return startOnThreadPool([client = access.client, organizationID = access.organizationID] {
            return PlanwrightPickupEndpoints::pickups(*client, organizationID);
        });
    };
    service.act = [](const ServerAccess& access, PickupAction action, Pickup pickup,
                     std::optional<std::string> reason) {
        return startOnThreadPool([client = access.client, organizationID = access.organizationID, action,
                                  pickup = std::move(pickup), reason = std::move(reason)] {
            return PlanwrightPickupEndpoints::pickup(*client, action, pickup, reason, organizationID);
        });
    };
    return service;
}

}  // namespace tarnel
