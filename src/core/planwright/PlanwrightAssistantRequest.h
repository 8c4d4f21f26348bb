#pragma once

#include "core/assistant/AssistRequest.h"
#include "core/common/Json.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarnel {

// One request to the Planwright assistant endpoint; each member is sent under its own name.
struct PlanwrightAssistantRequest {
    struct Message {
        std::string role;
        std::string content;
        friend bool operator==(const Message&, const Message&) = default;
    };

    std::string task;
    std::string instructions;
    std::string catalog;
    std::vector<Message> messages;
    std::shared_ptr<const Json> schema;  // a JSON object; shared and never changed
    std::optional<AssistImage> image;

    // The JSON body: "image" only with a picture; "stream" is the sender's to add.
    Json body() const;
};

}  // namespace tarnel
