#pragma once

#include "app/shell/QuitCoordinator.h"

namespace tarnel {

class PlanwrightPaymentModel;

// The quit's wait for the Planwright sign-in: a token renewal that still runs is awaited and a
// renewed sign-in that could not be saved yet is saved before the application goes. Does not keep
// the session alive; once it is gone the wait ends at once.
QuitCoordinator::Wait signInSaveAtQuit(PlanwrightPaymentModel& session);

}  // namespace tarnel
