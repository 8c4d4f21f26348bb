#include "core/zoho/PlanwrightRelayTransport.h"

#include "core/planwright/PlanwrightClient.h"
#include "core/zoho/PlanwrightRelay.h"

namespace tarnel {

PlanwrightRelayTransport::PlanwrightRelayTransport(std::shared_ptr<PlanwrightClient> client,
                                                   std::function<bool()> stillCurrent)
    : client_(std::move(client)), stillCurrent_(std::move(stillCurrent))
{
}

ZohoRelayResponse PlanwrightRelayTransport::zoho(const ZohoRelayRequest& request, std::stop_token stop)
{
    return PlanwrightRelay::zoho(*client_, request, stillCurrent_, stop);
}

}  // namespace tarnel
