/*
 * Builds the refund closures by taking the sign-in ones from the checkout service and adding the
 * refund requests. Each request copies what it needs and runs on the thread pool, using the client
 * and organization of the access it was given, not the session's present ones. The requests that
 * start or advance a refund or handback also carry a check, which hops back to the GUI thread to
 * ask whether the sign-in still holds.
 */
#include "app/models/session/RefundService.h"

#include "app/models/ModelThread.h"
#include "app/models/session/CheckoutService.h"
#include "app/models/session/PlanwrightPaymentModel.h"
#include "core/planwright/PlanwrightClient.h"

#include <nlohmann/json.hpp>

#include <QPointer>

namespace tarnel {

namespace {

// The model's check, asked from the network thread the request goes out on.
PlanwrightRefundEndpoints::StillCurrent onGuiThread(RefundService::StillCurrent check)
{
    // The pool thread waits for the GUI thread's answer, since it reads the local right after. The
    // GUI thread must therefore not block on the same job, or both would wait forever. The check
    // has to hold a function, as it is called without a test.
    return [check = std::move(check)] {
        bool current = false;
        askOnGuiThread([&] { current = check(); });
        return current;
    };
}

}  // namespace

RefundService refundService(PlanwrightPaymentModel& session)
{
    // Refunds are reached as in-person checkout is: the same access, message, key and watch.
    CheckoutService checkout = checkoutService(session);
    const QPointer<PlanwrightPaymentModel> self(&session);
    RefundService service;
    // Moving is fine because the checkout service is a local whose closures are used nowhere else.
    service.isDemo = std::move(checkout.isDemo);
    service.message = std::move(checkout.message);
    service.access = std::move(checkout.access);
    service.signInKey = std::move(checkout.signInKey);
    service.signedOut = std::move(checkout.signedOut);
    service.watch = std::move(checkout.watch);
    // None covers both a lost session and a session without an account.
    service.email = [self]() -> std::optional<std::string> {
        if (!self || !self->account()) return std::nullopt;
        return self->account()->email;
    };
    // The access is a reference that may be gone when the job runs, so the client and the
    // organization are copied into the job. The session is not captured at all.
    service.refunds = [](const ServerAccess& access, std::string invoiceID) {
        return startOnThreadPool([client = access.client, organizationID = access.organizationID,
                                  invoiceID = std::move(invoiceID)] {
            // No invoice: every invoice's.
            return PlanwrightRefundEndpoints::refunds(
                *client, organizationID, invoiceID.empty() ? std::nullopt : std::optional<std::string>(invoiceID));
        });
    };
    // Planning takes no check of the sign-in, unlike starting below. The earlier plan is optional
    // and is passed on as it came.
    service.plan = [](const ServerAccess& access, RefundDraft draft, std::optional<RefundPlan> plan,
                      std::string invoiceNumber) {
        return startOnThreadPool([client = access.client, organizationID = access.organizationID,
                                  draft = std::move(draft), plan = std::move(plan),
                                  invoiceNumber = std::move(invoiceNumber)] {
            return PlanwrightRefundEndpoints::refundPlan(*client, organizationID, draft, plan, invoiceNumber);
        });
    };
    service.start = [](const ServerAccess& access, RefundDraft draft, std::optional<RefundPlan> plan,
                       RefundService::StillCurrent stillCurrent) {
        // The check is wrapped before the job is queued, but asked only when the endpoint calls
        // it. A sign-in that changes while the job waits in the pool is therefore still noticed.
        return startOnThreadPool([client = access.client, organizationID = access.organizationID,
                                  draft = std::move(draft), plan = std::move(plan),
                                  check = onGuiThread(std::move(stillCurrent))] {
            return PlanwrightRefundEndpoints::startRefund(*client, organizationID, draft, plan, check);
        });
    };
    service.act = [](const ServerAccess& access, RefundAction action, std::string id, std::string invoiceID,
                     Json extra, RefundService::StillCurrent stillCurrent) {
        // No organization goes along here: the action names its target by the refund's id and the
        // invoice.
        return startOnThreadPool([client = access.client, action, id = std::move(id), invoiceID = std::move(invoiceID),
                                  extra = std::move(extra), check = onGuiThread(std::move(stillCurrent))] {
            return PlanwrightRefundEndpoints::refundAction(*client, action, id, invoiceID, extra, check);
        });
    };
    // The operation key comes from the caller and is passed on unchanged, so whether a repeated
    // call carries the same key is the caller's decision. Device and note may be none.
    service.handback = [](const ServerAccess& access, HandbackAction action, std::string id, std::string invoiceID,
                          std::string paymentID, std::string operationKey, std::optional<std::string> device,
                          std::optional<std::string> note, RefundService::StillCurrent stillCurrent) {
        return startOnThreadPool([client = access.client, action, id = std::move(id), invoiceID = std::move(invoiceID),
                                  paymentID = std::move(paymentID), operationKey = std::move(operationKey),
                                  device = std::move(device), note = std::move(note),
                                  check = onGuiThread(std::move(stillCurrent))] {
            return PlanwrightRefundEndpoints::handbackAction(*client, action, id, invoiceID, paymentID, operationKey,
                                                             device, note, check);
        });
    };
    return service;
}

}  // namespace tarnel
