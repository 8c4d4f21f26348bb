#pragma once

#include "core/common/Json.h"

#include <memory>
#include <optional>
#include <string>

namespace tarnel {

// A picture for the AI: "image/jpeg" or "image/png", and its bytes as base64 text.
struct AssistImage {
    std::string mediaType;
    std::string data;
    friend bool operator==(const AssistImage&, const AssistImage&) = default;
};

// One request to an AI reader of lists, pictures and quote descriptions.
struct AssistRequest {
    std::string instructions;
    std::string catalog;
    std::string message;
    std::shared_ptr<const Json> schema;  // a JSON object
    std::optional<AssistImage> image;
    std::optional<std::string> task;

    // `task` when given, else "picture" with a picture, else "list".
    std::string assistTask() const;
};

}  // namespace tarnel
