/*
 * Compares log entries and converts them to and from JSON; to_json and from_json must agree on the
 * five key names and on the form of the date.
 */
#include "core/messages/SentMessage.h"

#include "core/common/StoredJson.h"

#include <nlohmann/json.hpp>

namespace tarnel {

bool SentMessage::isSame(const SentMessage& other) const
{
    return target == other.target && channel == other.channel && to == other.to && at == other.at;
}

void to_json(Json& json, const SentMessage& message)
{
    json = Json{{"target", message.target},
                {"channel", message.channel},
                {"to", message.to},
                {"at", stored::dateJson(message.at)},
                {"confirmed", message.confirmed}};
}

void from_json(const Json& json, SentMessage& message)
{
    stored::object(json);
    // The fields are filled one after another, so a throw further down leaves the message partly
    // overwritten.
    message.target = stored::text(json, "target");
    message.channel = stored::required(json, "channel").get<MessageChannel>();
    message.to = stored::text(json, "to");
    message.at = stored::date(json, "at");
    message.confirmed = stored::boolean(json, "confirmed");
}

}  // namespace tarnel
