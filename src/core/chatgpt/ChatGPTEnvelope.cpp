/*
 * Turns the JSON of a poll reply into typed envelopes. batch checks the outer object and passes
 * each array element to readEnvelope, which yields one envelope or nothing, so a bad element costs
 * only itself. Both read sequence numbers through safeInteger, since the poll loop uses them as
 * its cursor.
 */
#include "core/chatgpt/ChatGPTEnvelope.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace tarnel {

namespace {

// Above this magnitude a double can't tell neighbouring integers apart: 2^53 + 1 reads as 2^53.
constexpr double maximumSafeInteger = 9007199254740991.0;  // 2^53 − 1

// Null means the key is absent. The pointer refers into object and lives no longer than it.
const Json* member(const Json& object, const char* key)
{
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

std::optional<ChatGPTEnvelope> readEnvelope(const Json& element)
{
    if (!element.is_object()) return std::nullopt;
    ChatGPTEnvelope envelope;
    const auto seq = ChatGPTEnvelope::safeInteger(member(element, "seq"));
    const auto by = ChatGPTCommand::string(member(element, "by"));
    if (!seq || !by) return std::nullopt;
    // A request may be absent, but one that is present and malformed drops the whole element.
    if (const auto* request = member(element, "request")) {
        envelope.request = ChatGPTCommand::string(request);
        if (!envelope.request || envelope.request->size() != ChatGPTEnvelope::requestLength ||
            !ChatGPTCommand::isIdentifier(*envelope.request))
            return std::nullopt;
    }
    auto command = ChatGPTCommand::read(member(element, "command"));
    if (!command) return std::nullopt;
    // Changing the quote must be guarded against running twice.
    if (std::holds_alternative<ChatGPTCommand::Act>(command->value) && !envelope.request) return std::nullopt;
    // A bad send time doesn't cost the command: sentAt just stays 0.
    const auto* sentAt = member(element, "sentAt");
    if (sentAt != nullptr && !sentAt->is_boolean() && isJsonNumber(*sentAt)) {
        const auto time = jsonDouble(*sentAt);
        if (time && std::isfinite(*time)) envelope.sentAt = *time;
    }
    envelope.seq = *seq;
    envelope.by = ChatGPTCommand::prefix(*by, ChatGPTEnvelope::maximumByLength);
    envelope.command = std::move(*command);
    return envelope;
}

}  // namespace

std::optional<std::int64_t> ChatGPTEnvelope::safeInteger(const Json* value)
{
    if (value == nullptr || value->is_boolean() || !isJsonNumber(*value)) return std::nullopt;
    const auto number = jsonDouble(*value);
    // 5.0 passes, while 5.5 truncates to 5 and is refused.
    if (!number || !std::isfinite(*number) || std::trunc(*number) != *number) return std::nullopt;
    if (std::fabs(*number) > maximumSafeInteger) return std::nullopt;
    return static_cast<std::int64_t>(*number);
}

std::optional<ChatGPTEnvelope::Batch> ChatGPTEnvelope::batch(const Json* body)
{
    if (body == nullptr || !body->is_object()) return std::nullopt;
    const auto* commands = member(*body, "commands");
    const auto seq = safeInteger(member(*body, "seq"));
    if (commands == nullptr || !commands->is_array() || !seq) return std::nullopt;
    // The batch's own number is kept even when every element is dropped, so the cursor can still
    // move on.
    Batch result{{}, *seq};
    result.commands.reserve(commands->size());
    for (const auto& element : *commands)
        if (auto envelope = readEnvelope(element)) result.commands.push_back(std::move(*envelope));
    return result;
}

}  // namespace tarnel
