#pragma once

#include "app/models/Blocking.h"
#include "app/models/session/AddressService.h"
#include "app/models/session/ServerAccess.h"
#include "core/common/Decimal.h"
#include "core/salesorders/SalesOrderAction.h"
#include "core/salesorders/SalesOrderPipeline.h"
#include "core/salesorders/SalesOrderView.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class QObject;

namespace tarnel {

class PlanwrightClient;
class PlanwrightPaymentModel;

// What the sales-order model asks of the session: its sign-in key, why sales orders cannot be made,
// the access of each request, what a lost sign-in or grant implies, typed amounts, address
// suggestions, and the client's two sales-order calls, run on the network pool.
struct SalesOrderService {
    std::function<std::string()> signInKey;
    std::function<bool()> isDemo;
    std::function<bool()> isPreview;
    std::function<std::optional<std::string>()> message;
    std::function<std::optional<ServerAccess>()> access;
    std::function<void(const std::shared_ptr<PlanwrightClient>& client, const std::string& message)> signedOut;
    std::function<void(const std::shared_ptr<PlanwrightClient>& client)> notAllowed;
    // Calls `changed` after each change of the session, on a later turn of the GUI thread, for as
    // long as `receiver` lives.
    std::function<void(QObject* receiver, std::function<void()> changed)> watch;
    std::function<std::optional<Decimal>(std::string_view text)> amount;
    std::function<AddressSuggesterService()> addresses;

    std::function<blocking::ThreadPoolCall<SalesOrderPipeline>(const ServerAccess& access)> pipeline;
    std::function<blocking::ThreadPoolCall<SalesOrderView>(const ServerAccess& access, SalesOrderAction action)>
        salesOrder;
};

// A new service each time; its closures do not keep the session alive.
SalesOrderService salesOrderService(PlanwrightPaymentModel& session);

}  // namespace tarnel
