/*
 * Connects the sales-order model to the session and to the two server calls. Questions about the
 * session go through a shared guarded pointer, while the server calls run on the thread pool and
 * use only the access they are given. A request therefore starts with `access`, runs without
 * touching the session, and reports a lost sign-in or grant back through `signedOut` or
 * `notAllowed`.
 */
#include "app/models/session/SalesOrderService.h"

#include "app/models/session/PlanwrightPaymentModel.h"
#include "app/models/session/SalesOrderAccess.h"
#include "app/models/session/SessionWatch.h"
#include "core/planwright/PlanwrightClient.h"
#include "core/planwright/PlanwrightSalesOrderEndpoints.h"

#include <QPointer>

namespace tarnel {

SalesOrderService salesOrderService(PlanwrightPaymentModel& session)
{
    const QPointer<PlanwrightPaymentModel> self(&session);
    SalesOrderService service;
    // This is the same value `salesOrderAccess` puts into the access. An access taken under "3|1"
    // no longer matches once this answers "3|2".
    service.signInKey = [self] { return self ? self->salesOrderKey() : std::string(); };
    service.isDemo = [self] { return self && self->isDemo(); };
    service.isPreview = [self] { return self && self->isPreview(); };
    service.message = [self]() -> std::optional<std::string> {
        if (!self) return std::string(PlanwrightPaymentModel::signInFirst);
        return salesOrdersMessage(*self);
    };
    service.access = [self]() -> std::optional<ServerAccess> {
        if (!self) return std::nullopt;
        return salesOrderAccess(*self);
    };
    service.signedOut = [self](const std::shared_ptr<PlanwrightClient>& client, const std::string& message) {
        if (self) salesOrdersSignedOut(*self, client, message);
    };
    service.notAllowed = [self](const std::shared_ptr<PlanwrightClient>& client) {
        if (self) self->salesOrdersNotAllowed(client);
    };
    // The guarded pointer is handed on as it is; `watchSession` does nothing when the session is
    // gone.
    service.watch = [self](QObject* receiver, std::function<void()> changed) {
        watchSession(self, receiver, std::move(changed));
    };
    // Any number of fraction digits: the charge is rounded to cents when it is sent.
    service.amount = [](std::string_view text) { return PlanwrightPaymentModel::amount(text, 34); };
    service.addresses = [self]() -> AddressSuggesterService {
        // Without a session the caller gets a default-constructed service, not an error.
        if (!self) return {};
        return addressService(*self);
    };
    service.pipeline = [](const ServerAccess& access) {
        return startOnThreadPool(
            [access] { return PlanwrightSalesOrderEndpoints::salesOrders(*access.client, access.organizationID); });
    };
    service.salesOrder = [](const ServerAccess& access, SalesOrderAction action) {
        // The action is moved into the closure and so lives as long as the call, whatever the
        // caller does with its own.
        return startOnThreadPool([access, action = std::move(action)] {
            return PlanwrightSalesOrderEndpoints::salesOrder(*access.client, action, access.organizationID);
        });
    };
    return service;
}

}  // namespace tarnel
