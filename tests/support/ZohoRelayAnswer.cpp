/*
 * Builds both ends of a relayed Zoho exchange: the server's wrapped answer and the client that
 * asks for it.
 */
#include "support/ZohoRelayAnswer.h"

#include "core/planwright/PlanwrightTransports.h"

#include <nlohmann/json.hpp>

namespace tarnel::testing {

// The HTTP status stays 200 even for a Zoho failure: a 429 travels only as the status inside the
// envelope.
Answer zohoRelayAnswer(int status, const Json& body)
{
    Json inner = Json::object();
    inner["status"] = status;
    inner["body"] = body;
    Json envelope = Json::object();
    envelope["zoho"] = std::move(inner);
    return Answer::json(200, writeJson(envelope));
}

std::shared_ptr<PlanwrightClient> relayPlanwright(const LoopbackServer& server, Clock& signInClock)
{
    // The expiry is counted on the same clock the client gets, so moving that clock by an hour
    // reaches it.
    const PlanwrightConnection connection{server.baseURL(), "refresh-1", "access-1", signInClock.now().advanced(3600.0),
                                          true, true, true, true, true, true};
    return std::make_shared<PlanwrightClient>(connection, PlanwrightTransports::live(), nullptr,
                                              [](const std::optional<PlanwrightConnection>&) {}, nullptr, signInClock);
}

}  // namespace tarnel::testing
