/*
 * Turns a message channel into its stored word and its title and back again; from_json reads
 * through messageChannelFromRaw, so that function has to accept each word rawValue writes.
 */
#include "core/messages/MessageChannel.h"

#include "core/common/StoredJson.h"

#include <nlohmann/json.hpp>

namespace tarnel {

std::string_view rawValue(MessageChannel channel) { return channel == MessageChannel::email ? "email" : "text"; }

std::optional<MessageChannel> messageChannelFromRaw(std::string_view raw)
{
    // The match is exact, so "Email" with a capital gives nullopt.
    if (raw == "email") return MessageChannel::email;
    if (raw == "text") return MessageChannel::text;
    return std::nullopt;
}

std::string_view title(MessageChannel channel) { return channel == MessageChannel::email ? "Email" : "Text"; }

void to_json(Json& json, MessageChannel channel) { json = std::string(rawValue(channel)); }

void from_json(const Json& json, MessageChannel& channel)
{
    channel = stored::enumeration<MessageChannel>(json, messageChannelFromRaw);
}

}  // namespace tarnel
