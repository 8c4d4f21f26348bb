#pragma once

#include "app/models/Blocking.h"
#include "app/models/session/ServerAccess.h"
#include "core/pickups/Pickup.h"
#include "core/pickups/PickupScheduleList.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QObject;

namespace tarnel {

class PlanwrightClient;
class PlanwrightPaymentModel;

// What the pickup model asks of the session: demo and preview builds, the sales-order message and
// access, the sign-in key answers are checked against, what a refused sign-in or grant tells the
// session, and the two pickup requests, each run on the network pool with the access it is given.
struct PickupService {
    std::function<bool()> isDemo;
    std::function<bool()> isPreview;
    std::function<std::optional<std::string>()> salesOrdersMessage;
    std::function<std::optional<ServerAccess>()> access;
    std::function<std::string()> salesOrderKey;
    // The server ended the sign-in of `client`, or said it lacks the sales-order grant.
    std::function<void(const std::shared_ptr<PlanwrightClient>& client, const std::string& message)> signedOut;
    std::function<void(const std::shared_ptr<PlanwrightClient>& client)> notAllowed;
    // Calls `changed` after each change of the session, on a later turn of the GUI thread, for as
    // long as `receiver` lives.
    std::function<void(QObject* receiver, std::function<void()> changed)> watch;

    std::function<blocking::ThreadPoolCall<PickupScheduleList>(const ServerAccess& access)> schedule;
    std::function<blocking::ThreadPoolCall<Pickup>(const ServerAccess& access, PickupAction action, Pickup pickup,
                                                   std::optional<std::string> reason)>
        act;
};

// A new service each time; its closures do not keep the session alive.
PickupService pickupService(PlanwrightPaymentModel& session);

}  // namespace tarnel
