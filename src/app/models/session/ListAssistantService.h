#pragma once

#include "core/assistant/ListAssistant.h"

#include <memory>

namespace tarnel {

class PlanwrightPaymentModel;

// The AI reader the views get now: the demo's in demo mode and in preview copies, the maker's AI
// through this session while the signed-in account may use it, otherwise none. Its requests go
// through the session on the main thread from whatever thread asks; the session may go first.
std::shared_ptr<ListAssistant> listAssistant(PlanwrightPaymentModel& session);

}  // namespace tarnel
