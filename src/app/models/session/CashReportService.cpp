/*
 * Builds the cash report requests on top of a checkout service made for the same session. The
 * session's state comes through the checkout's closures, while the requests touch no session: each
 * works from the `ServerAccess` its caller got from `access` and runs on the thread pool. A caller
 * takes the access first, then passes it to each request.
 */
#include "app/models/session/CashReportService.h"

#include "app/models/ModelThread.h"
#include "app/models/session/CheckoutService.h"
#include "core/planwright/PlanwrightClient.h"

namespace tarnel {

namespace CashReportEndpoints = PlanwrightCashReportEndpoints;

CashReportService cashReportService(PlanwrightPaymentModel& session)
{
    // Form 8300 requests go with the checkout's access, sign-in key and change notices.
    CheckoutService checkout = checkoutService(session);
    CashReportService service;
    // These closures are moved out of a local `CheckoutService`, whose own requests are dropped
    // with it. They hold the session weakly, so this service adds no lifetime rule of its own.
    service.isDemo = std::move(checkout.isDemo);
    service.access = std::move(checkout.access);
    service.signInKey = std::move(checkout.signInKey);
    service.signedOut = std::move(checkout.signedOut);
    service.watch = std::move(checkout.watch);
    // `access` is only a reference, so the client and the organization id are copied into the
    // closure, which may run on the pool after the caller's access is gone. The copied client also
    // keeps the request on the sign-in it was started with.
    service.status = [](const ServerAccess& access, std::string checkoutID) {
        return startOnThreadPool([client = access.client, organizationID = access.organizationID,
                                  checkoutID = std::move(checkoutID)] {
            return CashReportEndpoints::cashReportStatus(*client, organizationID, checkoutID);
        });
    };
    service.open = [](const ServerAccess& access, std::string checkoutID,
                      std::optional<CashReportService::Voluntary> voluntary, CashReportService::StillCurrent stillCurrent) {
        // `stillCurrent` is wrapped here, before the closure leaves for the pool: the endpoint
        // calls the check from a worker thread, while what it looks at belongs to the GUI thread.
        // `save` and `submit` do the same; `status` and `intake` take no check.
        return startOnThreadPool([client = access.client, organizationID = access.organizationID,
                                  checkoutID = std::move(checkoutID), voluntary = std::move(voluntary),
                                  check = answeredOnGuiThread(std::move(stillCurrent))] {
            return CashReportEndpoints::openCashReport(*client, organizationID, checkoutID, voluntary, check);
        });
    };
    service.intake = [](const ServerAccess& access, std::string id) {
        return startOnThreadPool([client = access.client, organizationID = access.organizationID, id = std::move(id)] {
            return CashReportEndpoints::cashReportIntake(*client, organizationID, id);
        });
    };
    // `today` is the caller's and is copied in, so the date stays the one of the press even if the
    // pool runs the request later.
    service.save = [](const ServerAccess& access, std::string id, long long version, CashReport::Details details,
                      Date today, CashReportService::StillCurrent stillCurrent) {
        return startOnThreadPool([client = access.client, organizationID = access.organizationID, id = std::move(id),
                                  version, details = std::move(details), today,
                                  check = answeredOnGuiThread(std::move(stillCurrent))] {
            return CashReportEndpoints::saveCashReport(*client, organizationID, id, version, details, today, check);
        });
    };
    service.submit = [](const ServerAccess& access, std::string id, long long version,
                        CashReportService::StillCurrent stillCurrent) {
        return startOnThreadPool([client = access.client, organizationID = access.organizationID, id = std::move(id),
                                  version, check = answeredOnGuiThread(std::move(stillCurrent))] {
            return CashReportEndpoints::submitCashReport(*client, organizationID, id, version, check);
        });
    };
    return service;
}

}  // namespace tarnel
