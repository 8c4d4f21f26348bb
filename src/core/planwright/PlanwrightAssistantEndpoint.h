#pragma once

#include "core/planwright/PlanwrightAssistantRequest.h"

#include <functional>
#include <stop_token>
#include <string>

namespace tarnel {

class PlanwrightClient;

// Brimmoral's AI behind the Planwright server.
namespace PlanwrightAssistantEndpoint {

// The AI's final text, as received. With `onText` and a client that can stream, the answer is
// asked for as a stream and its pieces reach `onText` while it is written.
std::string assistant(PlanwrightClient& client, const PlanwrightAssistantRequest& request,
                      std::function<void(const std::string&)> onText = {}, std::stop_token stop = {});

}  // namespace PlanwrightAssistantEndpoint

}  // namespace tarnel
