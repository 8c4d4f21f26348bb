#pragma once

#include "core/common/Json.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarnel {

// A picture for the AI: "image/jpeg" or "image/png", and its bytes as base64 text.
struct AssistImage {
    std::string mediaType;
    std::string data;
    friend bool operator==(const AssistImage&, const AssistImage&) = default;
};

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
