/*
 * Builds the closures the customer editor works through, each holding a guarded pointer to the
 * session or taken over from the address service. Loads and saves go through customerCall, which
 * turns a refusal into an already failed task, fixes the organization the request is for and sets
 * how a late answer ends. A load supplies a sentence for that late ending, a save an error of its
 * own.
 */
#include "app/models/session/CustomerEditService.h"

#include "app/models/session/AddressService.h"
#include "app/models/session/GuardedRequest.h"
#include "core/common/TarnelError.h"
#include "core/planwright/PlanwrightCustomerEndpoints.h"

#include <QPointer>

namespace tarnel {

namespace {

std::exception_ptr editRefusal(std::string sentence)
{
    return std::make_exception_ptr(TarnelError(std::move(sentence)));
}

// Refuses without sending, or sends under the current sign-in and organization.
template <class Result>
QCoro::Task<Result> customerCall(const QPointer<PlanwrightPaymentModel>& session,
                                 std::function<Result(PlanwrightClient&, const std::string&)> body,
                                 PlanwrightPaymentModel::GuardedRules rules)
{
    // An ordinary function, not a coroutine, so these tests run when the editor calls, not when it
    // awaits the task. The session test comes first because the next lines dereference it; the
    // gate's sentence wins over the demo one.
    if (!session) return failedTask<Result>(editRefusal(std::string(customerEditingUnavailable)));
    if (auto refused = session->customerEditMessage()) return failedTask<Result>(editRefusal(*refused));
    if (session->isDemo()) return failedTask<Result>(editRefusal("Demo customers are edited on this computer only."));
    // The gate has made sure that a client and an organization are there.
    auto call = [body = std::move(body), organizationID = session->organization()->id](PlanwrightClient& client) {
        // The ID was taken when the request was made, so a switch of organization while it waits
        // does not send it to the new one.
        return body(client, organizationID);
    };
    // Set after the caller filled in its rules, so load and save choose only the sentence or
    // error. An answer arriving after a change ends as that error even when the server call
    // succeeded.
    rules.late = PlanwrightPaymentModel::LateAnswer::changed;
    rules.watchesOrganization = true;
    rules.lateFailure = PlanwrightPaymentModel::GuardedRules::LateFailure::changes;
    rules.keepsEditScopeRefusal = true;
    return guardedRequest<Result>(*session, std::move(call), std::move(rules));
}

}  // namespace

CustomerEditService customerEditService(PlanwrightPaymentModel& session)
{
    const QPointer<PlanwrightPaymentModel> self(&session);
    CustomerEditService service;
    service.blocker = [self]() -> std::optional<std::string> {
        if (!self) return std::string(customerEditingUnavailable);
        return self->customerEditMessage();
    };
    service.load = [self](std::string id) {
        PlanwrightPaymentModel::GuardedRules rules;
        rules.changed = "The Planwright sign-in or Zoho organization changed while the customer was being opened. "
                        "Open it again.";
        return customerCall<CustomerEditLoad>(
            self,
            [id = std::move(id)](PlanwrightClient& client, const std::string& organizationID) {
                return PlanwrightCustomerEndpoints::customerForEditing(client, organizationID, id);
            },
            std::move(rules));
    };
    service.save = [self](std::string id, std::optional<std::string> updatedAt, CustomerEditFields fields) {
        PlanwrightPaymentModel::GuardedRules rules;
        // The save may have reached Books: the editor must read the customer again before saving.
        rules.changedError = std::make_exception_ptr(CustomerEditError::uncertain(
            "The Planwright sign-in or Zoho organization changed while the customer was being saved. Reopen the "
            "customer to see what Zoho has before saving again."));
        return customerCall<CustomerEditSave>(
            self,
            [id = std::move(id), updatedAt = std::move(updatedAt),
             fields = std::move(fields)](PlanwrightClient& client, const std::string& organizationID) {
                return PlanwrightCustomerEndpoints::saveCustomer(client, organizationID, id, updatedAt, fields);
            },
            std::move(rules));
    };
    // The editor's addresses come through the same requests as every other form's.
    const AddressSuggesterService addresses = addressService(session);
    service.suggest = addresses.suggest;
    service.place = addresses.place;
    return service;
}

}  // namespace tarnel
