#pragma once

#include "core/customers/CustomerAddressFields.h"
#include "core/planwright/AddressSuggestion.h"

// moc cannot read the coroutine library's concepts; it needs none of its types.
#ifndef Q_MOC_RUN
#include <QCoroTask>
#endif

#include <functional>
#include <string>
#include <vector>

namespace tarnel {

class PlanwrightPaymentModel;

// What the address suggester of the customer, record and sales-order forms asks: whether
// suggestions can be asked now, the places for what was typed, and the address of a picked place.
// The typing session's token is the suggester's and passes through unchanged.
struct AddressSuggesterService {
    std::function<bool()> available;
    std::function<QCoro::Task<std::vector<AddressSuggestion>>(std::string typed, std::string session)> suggest;
    std::function<QCoro::Task<CustomerAddressFields>(std::string placeID, std::string session)> place;
};

// The address suggester's service: asks only while the session is signed in, outside demo mode and
// PR previews. A suggestion of an earlier sign-in ends as a cancellation, neither shown nor filled
// in. A new service each time; its closures do not keep the session alive, and once it is gone
// every request ends as a cancellation.
AddressSuggesterService addressService(PlanwrightPaymentModel& session);

}  // namespace tarnel
