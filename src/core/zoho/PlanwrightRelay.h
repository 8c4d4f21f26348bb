#pragma once

#include "core/zoho/ZohoRelay.h"

#include <functional>
#include <stop_token>
#include <string_view>

namespace tarnel {

class PlanwrightClient;

// The Planwright server's Zoho relay: the server makes the Zoho call with the organization's Zoho
// connection and sends back Zoho's status, Retry-After and body.
namespace PlanwrightRelay {

inline constexpr std::string_view endpointPath = "/api/tarnel/zoho";

// One relayed call. A read ("GET") travels as a GET with the request in the query and may be
// answered with a PDF; any other method is a write, sent once as a POST with a JSON body.
// `stillCurrent` is asked just before the request goes out. Throws what the client's send throws;
// a write says "uncertain" whenever it may have reached Zoho.
ZohoRelayResponse zoho(PlanwrightClient& client, const ZohoRelayRequest& request,
                       std::function<bool()> stillCurrent = {}, std::stop_token stop = {});

}  // namespace PlanwrightRelay

}  // namespace tarnel
