#pragma once

#include "app/models/Blocking.h"
#include "app/models/session/ServerAccess.h"
#include "core/common/Json.h"
#include "core/refunds/PlanwrightRefundEndpoints.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QObject;

namespace tarnel {

class PlanwrightClient;
class PlanwrightPaymentModel;

// What the refund model asks of the session: demo mode, why refunds cannot reach the server, the
// access of each request, the sign-in key and account e-mail its state belongs to, and the five
// refund requests, each run on the network pool with the client of the access it is given. A
// still-current check handed in is answered on the GUI thread.
struct RefundService {
    using StillCurrent = std::function<bool()>;

    std::function<bool()> isDemo;
    std::function<std::optional<std::string>()> message;
    std::function<std::optional<ServerAccess>()> access;
    std::function<std::string()> signInKey;
    // The signed-in account's e-mail as the account gives it; none without an account.
    std::function<std::optional<std::string>()> email;
    // The server ended the sign-in of `client`.
    std::function<void(const std::shared_ptr<PlanwrightClient>& client, const std::string& message)> signedOut;
    // Calls `changed` after each change of the session, on a later turn of the GUI thread, for as
    // long as `receiver` lives.
    std::function<void(QObject* receiver, std::function<void()> changed)> watch;

    // The refunds of one invoice; of every invoice when `invoiceID` is empty.
    std::function<blocking::ThreadPoolCall<RefundList>(const ServerAccess& access, std::string invoiceID)> refunds;
    std::function<blocking::ThreadPoolCall<PlanwrightRefundEndpoints::PlanAnswer>(
        const ServerAccess& access, RefundDraft draft, std::optional<RefundPlan> plan, std::string invoiceNumber)>
        plan;
    std::function<blocking::ThreadPoolCall<SquareRefund>(const ServerAccess& access, RefundDraft draft,
                                                         std::optional<RefundPlan> plan, StillCurrent stillCurrent)>
        start;
    std::function<blocking::ThreadPoolCall<SquareRefund>(const ServerAccess& access, RefundAction action,
                                                         std::string id, std::string invoiceID, Json extra,
                                                         StillCurrent stillCurrent)>
        act;
    std::function<blocking::ThreadPoolCall<HandbackAnswer>(
        const ServerAccess& access, HandbackAction action, std::string id, std::string invoiceID,
        std::string paymentID, std::string operationKey, std::optional<std::string> device,
        std::optional<std::string> note, StillCurrent stillCurrent)>
        handback;
};

// A new service each time; its closures do not keep the session alive.
RefundService refundService(PlanwrightPaymentModel& session);

}  // namespace tarnel
