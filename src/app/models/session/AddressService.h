#pragma once

#include "app/models/AddressSuggesterService.h"

namespace tarnel {

class PlanwrightPaymentModel;

// The address suggester's service: asks only while the session is signed in, outside demo mode and
// PR previews. A suggestion of an earlier sign-in ends as a cancellation, neither shown nor filled
// in. A new service each time; its closures do not keep the session alive, and once it is gone
// every request ends as a cancellation.
AddressSuggesterService addressService(PlanwrightPaymentModel& session);

}  // namespace tarnel
