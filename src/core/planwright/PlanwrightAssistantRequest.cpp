/*
 * Builds the JSON body of one assistant request, keeping the messages in their order.
 */
#include "core/planwright/PlanwrightAssistantRequest.h"

#include <nlohmann/json.hpp>

namespace tarnel {

Json PlanwrightAssistantRequest::body() const
{
    Json json = Json::object();
    json["task"] = task;
    json["instructions"] = instructions;
    json["catalog"] = catalog;
    json["messages"] = Json::array();
    for (const Message& message : messages) {
        json["messages"].push_back({{"role", message.role}, {"content", message.content}});
    }
    // A missing schema is still sent, as an empty object, while a missing image leaves its key
    // out.
    json["schema"] = schema ? *schema : Json::object();
    if (image) json["image"] = {{"mediaType", image->mediaType}, {"data", image->data}};
    return json;
}

}  // namespace tarnel
