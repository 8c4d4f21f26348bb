/*
 * Connects the Shopify orders model to the session, its sign-in upkeep and the page read. Closures
 * that use the session test a shared guarded pointer first. The read runs on the thread pool with
 * its own copies of the access, ticket and position, and turns to the GUI thread only for the
 * still-current check.
 */
#include "app/models/session/ShopifyOrdersService.h"

#include "app/models/ModelThread.h"
#include "app/models/session/PlanwrightPaymentModel.h"
#include "app/models/session/SalesOrderAccess.h"
#include "app/models/session/SessionWatch.h"
#include "app/models/session/ShopifyOrdersAccess.h"
#include "core/planwright/PlanwrightClient.h"
#include "core/planwright/RequestTicket.h"
#include "core/shopify/PlanwrightShopifyEndpoints.h"

#include <QPointer>

namespace tarnel {

ShopifyOrdersService shopifyOrdersService(PlanwrightPaymentModel& session)
{
    const QPointer<PlanwrightPaymentModel> self(&session);
    ShopifyOrdersService service;
    service.isDemo = [self] { return self && self->isDemo(); };
    service.isPreview = [self] { return self && self->isPreview(); };
    service.message = [self]() -> std::optional<std::string> {
        if (!self) return std::string(PlanwrightPaymentModel::signInFirst);
        return shopifyOrdersMessage(*self);
    };
    service.access = [self]() -> std::optional<ServerAccess> {
        if (!self) return std::nullopt;
        return shopifyOrdersAccess(*self);
    };
    service.signInKey = [self] { return self ? self->salesOrderKey() : std::string(); };
    service.accountChecks = [self] { return self ? self->accountChecks() : std::int64_t{-1}; };
    // The rule is the one for sales orders: only the session's present client can cause a
    // sign-out.
    service.signedOut = [self](const std::shared_ptr<PlanwrightClient>& client, const std::string& message) {
        if (self) salesOrdersSignedOut(*self, client, message);
    };
    service.watch = [self](QObject* receiver, std::function<void()> changed) {
        watchSession(self, receiver, std::move(changed));
    };
    service.keepSignInSaved = [self](std::shared_ptr<PlanwrightClient> client) -> QCoro::Task<> {
        // With no session there is nothing to save, and the finished task lets an awaiting caller
        // go on at once. The renewal below does the same.
        if (!self) return readyTask();
        return self->keepShopifyOrdersSignInSaved(std::move(client));
    };
    service.renewSignIn = [self](std::shared_ptr<PlanwrightClient> client) -> QCoro::Task<> {
        if (!self) return readyTask();
        return self->renewShopifyOrdersSignIn(std::move(client));
    };
    service.read = [](const ServerAccess& access, std::optional<std::string> after,
                      std::shared_ptr<RequestTicket> ticket, ShopifyOrdersService::StillCurrent stillCurrent) {
        // The check is wrapped before it enters the closure because the endpoint receives it on a
        // pool thread, while the state it looks at belongs to the GUI thread. The ticket is a
        // shared pointer, so a caller that kept its own copy refers to the same ticket as the
        // running read.
        return startOnThreadPool([access, after = std::move(after), ticket = std::move(ticket),
                                  check = answeredOnGuiThread(std::move(stillCurrent))] {
            return PlanwrightShopifyEndpoints::shopifyOrders(*access.client, access.organizationID, after, ticket,
                                                             check);
        });
    };
    return service;
}

}  // namespace tarnel
