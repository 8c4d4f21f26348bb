/*
 * Fetches the account with a single GET under the payments scope and default send options, then
 * hands the answer to the tolerant PlanwrightAccount::read.
 */
#include "core/planwright/PlanwrightAccountEndpoints.h"

#include "core/planwright/PlanwrightClient.h"

#include <nlohmann/json.hpp>

namespace tarnel::PlanwrightAccountEndpoints {

PlanwrightAccount account(PlanwrightClient& client, std::stop_token stop)
{
    return PlanwrightAccount::read(
        client.send("GET", "/api/tarnel/account", PlanwrightScope::payments, PlanwrightClient::SendOptions{}, stop));
}

}  // namespace tarnel::PlanwrightAccountEndpoints
