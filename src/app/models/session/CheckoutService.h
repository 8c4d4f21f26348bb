#pragma once

#include "app/models/Blocking.h"
#include "app/models/session/ServerAccess.h"
#include "core/checkout/PlanwrightCheckoutEndpoints.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QObject;

namespace tarnel {

class PlanwrightClient;
class PlanwrightPaymentModel;

// What the checkout model asks of the session: demo mode, why checkout cannot be used, the access
// of each request, the sign-in key and account reads its answers are checked against, and the four
// checkout requests, each run on the network pool with the client of the access it is given. A
// still-current check handed in is answered on the GUI thread.
struct CheckoutService {
    using StillCurrent = std::function<bool()>;

    std::function<bool()> isDemo;
    std::function<bool()> isPreview;
    std::function<std::optional<std::string>()> message;
    std::function<std::optional<ServerAccess>()> access;
    // "demo" is the model's; this is the session's key of the current sign-in.
    std::function<std::string()> signInKey;
    std::function<std::int64_t()> accountChecks;
    // The server ended the sign-in of `client`.
    std::function<void(const std::shared_ptr<PlanwrightClient>& client, const std::string& message)> signedOut;
    // Calls `changed` after each change of the session, on a later turn of the GUI thread, for as
    // long as `receiver` lives.
    std::function<void(QObject* receiver, std::function<void()> changed)> watch;

    std::function<blocking::ThreadPoolCall<RegisterCheckoutList>(const ServerAccess& access,
                                                                 std::optional<std::string> estimateID,
                                                                 std::optional<long long> before)>
        checkouts;
    std::function<blocking::ThreadPoolCall<PlanwrightCheckoutEndpoints::Started>(
        const ServerAccess& access, std::string estimateID, std::string operationKey, StillCurrent stillCurrent)>
        start;
    std::function<blocking::ThreadPoolCall<std::optional<CheckoutStart>>(const ServerAccess& access,
                                                                         std::string operationKey)>
        startStatus;
    std::function<blocking::ThreadPoolCall<RegisterCheckout>(const ServerAccess& access, RegisterCheckoutAction action,
                                                             std::string id, StillCurrent stillCurrent)>
        act;
};

// A new service each time; its closures do not keep the session alive.
CheckoutService checkoutService(PlanwrightPaymentModel& session);

}  // namespace tarnel
