#pragma once

#include "app/models/Blocking.h"
#include "app/models/session/ServerAccess.h"
#include "core/cashreports/CashReport.h"
#include "core/cashreports/PlanwrightCashReportEndpoints.h"
#include "core/common/Date.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QObject;

namespace tarnel {

class PlanwrightClient;
class PlanwrightPaymentModel;

// What the cash report model asks of the session: demo mode, the checkout access of each request,
// the sign-in key answers are checked against, and the five Form 8300 requests, each run on the
// network pool with the client of the access it is given. A still-current check handed in is
// answered on the GUI thread.
struct CashReportService {
    using StillCurrent = std::function<bool()>;
    using Voluntary = PlanwrightCashReportEndpoints::Voluntary;

    std::function<bool()> isDemo;
    std::function<std::optional<ServerAccess>()> access;
    std::function<std::string()> signInKey;
    // The server ended the sign-in of `client`.
    std::function<void(const std::shared_ptr<PlanwrightClient>& client, const std::string& message)> signedOut;
    // Calls `changed` after each change of the session, on a later turn of the GUI thread, for as
    // long as `receiver` lives.
    std::function<void(QObject* receiver, std::function<void()> changed)> watch;

    std::function<blocking::ThreadPoolCall<CashReport::Status>(const ServerAccess& access, std::string checkoutID)>
        status;
    std::function<blocking::ThreadPoolCall<CashReport::Status>(
        const ServerAccess& access, std::string checkoutID, std::optional<Voluntary> voluntary, StillCurrent stillCurrent)>
        open;
    std::function<blocking::ThreadPoolCall<CashReport::Intake>(const ServerAccess& access, std::string id)> intake;
    std::function<blocking::ThreadPoolCall<CashReport::Summary>(const ServerAccess& access, std::string id,
                                                                long long version, CashReport::Details details,
                                                                Date today, StillCurrent stillCurrent)>
        save;
    std::function<blocking::ThreadPoolCall<CashReport::Summary>(const ServerAccess& access, std::string id,
                                                                long long version, StillCurrent stillCurrent)>
        submit;
};

// A new service each time; its closures do not keep the session alive.
CashReportService cashReportService(PlanwrightPaymentModel& session);

}  // namespace tarnel
