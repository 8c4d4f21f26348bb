/*
 * Turns address questions into guarded requests on the session. Both requests pass through `ask`,
 * which tests the session at each call and not when the service was made, so a service kept across
 * a sign-out refuses, and asks again after the next sign-in.
 */
#include "app/models/session/AddressService.h"

#include "app/models/session/GuardedRequest.h"
#include "core/common/TarnelError.h"
#include "core/planwright/PlanwrightAddressEndpoints.h"
#include "core/planwright/TransportError.h"

#include <QPointer>

namespace tarnel {

namespace {

constexpr const char* addressesNeedSignIn = "Addresses are suggested with a Planwright sign-in.";

bool canSuggest(const PlanwrightPaymentModel& session)
{
    return !session.isPreview() && !session.isDemo() && session.isConnected();
}

// A refusal comes back as a failed task, not as a throw, so the caller meets it where it awaits.
// The null test must stay first, as `canSuggest` dereferences the session.
template <class Result>
QCoro::Task<Result> ask(const QPointer<PlanwrightPaymentModel>& session, std::function<Result(PlanwrightClient&)> body)
{
    if (!session) return failedTask<Result>(std::make_exception_ptr(TransportError(TransportError::Code::cancelled)));
    if (!canSuggest(*session)) return failedTask<Result>(std::make_exception_ptr(TarnelError(addressesNeedSignIn)));
    return guardedRequest<Result>(*session, std::move(body), PlanwrightPaymentModel::LateAnswer::cancelled);
}

}  // namespace

AddressSuggesterService addressService(PlanwrightPaymentModel& session)
{
    const QPointer<PlanwrightPaymentModel> self(&session);
    AddressSuggesterService service;
    service.available = [self] { return self && canSuggest(*self); };
    service.suggest = [self](std::string typed, std::string typing) {
        // The strings move into the request's own closure, so they last as long as the request
        // does, beyond this call's parameters.
        return ask<std::vector<AddressSuggestion>>(
            self, [typed = std::move(typed), typing = std::move(typing)](PlanwrightClient& client) {
                return PlanwrightAddressEndpoints::addressSuggestions(client, typed, typing);
            });
    };
    service.place = [self](std::string placeID, std::string typing) {
        return ask<CustomerAddressFields>(
            self, [placeID = std::move(placeID), typing = std::move(typing)](PlanwrightClient& client) {
                return PlanwrightAddressEndpoints::address(client, placeID, typing);
            });
    };
    return service;
}

}  // namespace tarnel
