#pragma once

#include "core/common/Clock.h"
#include "core/common/Json.h"
#include "core/planwright/PlanwrightClient.h"
#include "support/LoopbackServer.h"

#include <memory>

namespace tarnel::testing {

// Where the Planwright server relays Zoho's requests.
inline constexpr const char* zohoRelayPath = "/api/tarnel/zoho";

// Zoho's answer with `status` and `body` inside the relay's envelope.
Answer zohoRelayAnswer(int status, const Json& body);

// A Planwright client of `server`, signed in with every grant for an hour on `signInClock`, whose
// sign-in changes are saved nowhere: the client the relay tests reach Zoho through.
std::shared_ptr<PlanwrightClient> relayPlanwright(const LoopbackServer& server, Clock& signInClock);

}  // namespace tarnel::testing
