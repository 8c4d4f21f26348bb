/*
 * Forwards each transport and messenger call to the matching Planwright function, adding the
 * shared client and the stillCurrent check. It keeps no state between calls and lets errors pass
 * through unchanged.
 */
#include "core/zoho/PlanwrightRelayTransport.h"

#include "core/messages/PlanwrightTextEndpoints.h"
#include "core/planwright/PlanwrightClient.h"
#include "core/zoho/PlanwrightRelay.h"

namespace tarnel {

// The client must not be null, because each method dereferences it unchecked.
PlanwrightRelayTransport::PlanwrightRelayTransport(std::shared_ptr<PlanwrightClient> client,
                                                   std::function<bool()> stillCurrent)
    : client_(std::move(client)), stillCurrent_(std::move(stillCurrent))
{
}

ZohoRelayResponse PlanwrightRelayTransport::zoho(const ZohoRelayRequest& request, std::stop_token stop)
{
    // stillCurrent_ is passed as a copy and not moved, so the next call still has it.
    return PlanwrightRelay::zoho(*client_, request, stillCurrent_, stop);
}

std::string PlanwrightRelayTransport::sendText(const std::string& to, const std::string& message, std::stop_token stop)
{
    return PlanwrightTextEndpoints::sendText(*client_, to, message, stillCurrent_, stop);
}

DocumentLink PlanwrightRelayTransport::documentLink(DocumentKind kind, const std::string& id,
                                                    const std::string& organizationID, std::stop_token stop)
{
    return PlanwrightTextEndpoints::documentLink(*client_, kind, id, organizationID, stillCurrent_, stop);
}

}  // namespace tarnel
