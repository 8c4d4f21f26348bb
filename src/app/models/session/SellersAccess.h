#pragma once

#include "app/models/sellers/SellersSession.h"

namespace tarnel {

class PlanwrightPaymentModel;

// The session as the store of the quotes' sellers reads it. Its closures do not keep the session alive.
SellersSession sellersSession(PlanwrightPaymentModel& session);

}  // namespace tarnel
