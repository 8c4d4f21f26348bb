#include "support/ZohoRelayAnswer.h"

#include <nlohmann/json.hpp>

namespace tarnel::testing {

Answer zohoRelayAnswer(int status, const Json& body)
{
    Json inner = Json::object();
    inner["status"] = status;
    inner["body"] = body;
    Json envelope = Json::object();
    envelope["zoho"] = std::move(inner);
    return Answer::json(200, writeJson(envelope));
}

}  // namespace tarnel::testing
