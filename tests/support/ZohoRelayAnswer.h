#pragma once

#include "core/common/Json.h"
#include "support/LoopbackServer.h"

namespace tarnel::testing {

// Where the Planwright server relays Zoho's requests.
inline constexpr const char* zohoRelayPath = "/api/tarnel/zoho";

// Zoho's answer with `status` and `body` inside the relay's envelope.
Answer zohoRelayAnswer(int status, const Json& body);

}  // namespace tarnel::testing
