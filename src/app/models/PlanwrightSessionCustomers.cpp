// Customer edits through the session: loading and saving a customer on the Planwright server,
// and the service the customer editor holds.

#include "app/models/PlanwrightGuardedCall.h"
#include "app/models/session/AddressService.h"
#include "core/planwright/PlanwrightCustomerEndpoints.h"

namespace tarnel {

namespace {

constexpr std::string_view editingUnavailable = "Editing customers isn't available right now.";

}  // namespace

// Not a coroutine itself: the gates are checked at the moment of the call, and a refusal comes
// back as a failed task with nothing sent. The organization ID is copied here because the body
// runs on a pool thread, where the model's members must not be read.
template <class Body>
auto PlanwrightPaymentModel::customerCall(Body body, Guard guard)
    -> QCoro::Task<std::invoke_result_t<Body, PlanwrightClient&, const std::string&>>
{
    using Result = std::invoke_result_t<Body, PlanwrightClient&, const std::string&>;
    if (auto refused = customerEditMessage()) return failedTask<Result>(guarded::refusal(*refused));
    if (isDemo_) return failedTask<Result>(guarded::refusal("Demo customers are edited on this computer only."));
    // The gate has made sure that a client and an organization are there.
    auto call = [body = std::move(body), organizationID = organization_->id](PlanwrightClient& client) {
        return body(client, organizationID);
    };
    // These settings hold for every customer call, whatever the caller put there; callers choose
    // only the error a change leads to. A late answer and a late failure both end in that error,
    // and a new generation counts as a change even when the sign-in version has stayed the same.
    guard.late = Guard::Late::changed;
    guard.watchesGeneration = true;
    guard.lateFailureChanges = true;
    guard.refusalText = &PlanwrightPaymentModel::customerEditSignIn_;
    return guardedCall(std::move(call), std::move(guard));
}

QCoro::Task<CustomerEditLoad> PlanwrightPaymentModel::customerForEditing(std::string id)
{
    // The body owns `id`, since it runs on the pool after this function has returned.
    auto body = [id = std::move(id)](PlanwrightClient& client, const std::string& organizationID) {
        return PlanwrightCustomerEndpoints::customerForEditing(client, organizationID, id);
    };
    Guard guard;
    guard.changed = "The Planwright sign-in or Zoho organization changed while the customer was being opened. Open it "
                    "again.";
    return customerCall(std::move(body), std::move(guard));
}

QCoro::Task<CustomerEditSave> PlanwrightPaymentModel::saveCustomer(std::string id, std::optional<std::string> updatedAt,
                                                                   CustomerEditFields fields)
{
    auto body = [id = std::move(id), updatedAt = std::move(updatedAt),
                 fields = std::move(fields)](PlanwrightClient& client, const std::string& organizationID) {
        return PlanwrightCustomerEndpoints::saveCustomer(client, organizationID, id, updatedAt, fields);
    };
    // `changedError` takes the place of the plain `changed` text, so the editor can tell an
    // uncertain save from an ordinary failure. For example, if the organization changes while a
    // save is under way and the server then reports success, the editor still gets the uncertain
    // error, not the result.
    Guard guard;
    // The save may have reached Books: the editor must read the customer again before saving.
    guard.changedError = std::make_exception_ptr(CustomerEditError::uncertain(
        "The Planwright sign-in or Zoho organization changed while the customer was being saved. Reopen the customer "
        "to see what Zoho has before saving again."));
    return customerCall(std::move(body), std::move(guard));
}

// The service may outlive the model: its blocker, load and save hold a `QPointer` and look at it
// on each call. That check protects the call after it only on the model's own thread.
CustomerEditService PlanwrightPaymentModel::customerEditService()
{
    QPointer<PlanwrightPaymentModel> self(this);
    CustomerEditService service;
    // Asked anew each time, so the editor sees the present state and not the one at the time the
    // service was made.
    service.blocker = [self]() -> std::optional<std::string> {
        if (!self) return std::string(editingUnavailable);
        return self->customerEditMessage();
    };
    service.load = [self](std::string id) {
        if (!self) return failedTask<CustomerEditLoad>(guarded::refusal(std::string(editingUnavailable)));
        return self->customerForEditing(std::move(id));
    };
    service.save = [self](std::string id, std::optional<std::string> updatedAt, CustomerEditFields fields) {
        if (!self) return failedTask<CustomerEditSave>(guarded::refusal(std::string(editingUnavailable)));
        return self->saveCustomer(std::move(id), std::move(updatedAt), std::move(fields));
    };
    // The editor's addresses come through the same requests as every other form's.
    const AddressSuggesterService addresses = addressService(*this);
    // The callbacks are copied out, so the local `addresses` need not outlive this function.
    service.suggest = addresses.suggest;
    service.place = addresses.place;
    return service;
}

}  // namespace tarnel
