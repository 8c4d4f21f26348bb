#pragma once

#include "app/models/Blocking.h"
#include "app/models/session/ServerAccess.h"
#include "core/shopify/ShopifyOrder.h"

#include <QCoroTask>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QObject;

namespace tarnel {

class PlanwrightClient;
class PlanwrightPaymentModel;
class RequestTicket;

// What the Shopify orders model asks of the session: demo mode, why the orders cannot be read, the
// access of a read, the keys its answers are checked against, the sign-in's save and its one
// renewal, and the page read on the network pool.
struct ShopifyOrdersService {
    using StillCurrent = std::function<bool()>;

    std::function<bool()> isDemo;
    std::function<bool()> isPreview;
    std::function<std::optional<std::string>()> message;
    std::function<std::optional<ServerAccess>()> access;
    std::function<std::string()> signInKey;
    std::function<std::int64_t()> accountChecks;
    // The server ended the sign-in of `client`.
    std::function<void(const std::shared_ptr<PlanwrightClient>& client, const std::string& message)> signedOut;
    // Calls `changed` after each change of the session, on a later turn of the GUI thread, for as
    // long as `receiver` lives.
    std::function<void(QObject* receiver, std::function<void()> changed)> watch;
    std::function<QCoro::Task<>(std::shared_ptr<PlanwrightClient> client)> keepSignInSaved;
    std::function<QCoro::Task<>(std::shared_ptr<PlanwrightClient> client)> renewSignIn;
    // `stillCurrent` is a check of the GUI thread; the service asks it there.
    std::function<blocking::ThreadPoolCall<ShopifyOrderPage>(const ServerAccess& access,
                                                             std::optional<std::string> after,
                                                             std::shared_ptr<RequestTicket> ticket,
                                                             StillCurrent stillCurrent)>
        read;
};

// A new service each time; its closures do not keep the session alive.
ShopifyOrdersService shopifyOrdersService(PlanwrightPaymentModel& session);

}  // namespace tarnel
