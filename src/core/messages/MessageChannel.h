#pragma once

#include "core/common/Json.h"

#include <optional>
#include <string_view>

namespace tarnel {

// How a customer message goes out: e-mailed through Zoho Books or texted through Zoho Voice.
enum class MessageChannel { email, text };

// "email" or "text", the form the sent-message log stores.
std::string_view rawValue(MessageChannel channel);
std::optional<MessageChannel> messageChannelFromRaw(std::string_view raw);
// "Email" or "Text".
std::string_view title(MessageChannel channel);

// Stored as the raw text; any other text fails to read.
void to_json(Json& json, MessageChannel channel);
void from_json(const Json& json, MessageChannel& channel);

}  // namespace tarnel
