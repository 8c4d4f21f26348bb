/*
 * Gives a server event its meaning from its name and JSON data, and holds the rules for
 * recognizing an event stream and for turning an error code into an HTTP status. AnswerStream
 * applies the stream test to the head and `from` to the events that follow.
 */
#include "core/planwright/AssistantStreamEvent.h"

#include "core/common/Text.h"
#include "core/planwright/ServerEventParser.h"

#include <nlohmann/json.hpp>

#include <utility>

namespace tarnel {

AssistantStreamEvent::AssistantStreamEvent(Case eventCase, std::string text, std::shared_ptr<const Json> object)
    : case_(eventCase), text_(std::move(text)), object_(std::move(object))
{
}

std::optional<AssistantStreamEvent> AssistantStreamEvent::from(const ServerEvent& event)
{
    if (event.event != "delta" && event.event != "done" && event.event != "error") return std::nullopt;
    // A known name with bad data yields this value instead of nothing, so AnswerStream stops
    // reading rather than skipping the event.
    const AssistantStreamEvent unreadable(Case::unreadable, {}, nullptr);
    auto parsed = parseJson(event.data);
    if (!parsed || !parsed->is_object()) return unreadable;
    if (event.event == "delta") {
        const auto found = parsed->find("text");
        if (found == parsed->end() || !found->is_string()) return unreadable;
        return AssistantStreamEvent(Case::delta, found->get<std::string>(), nullptr);
    }
    // Copies of the event share this one constant object instead of copying the JSON.
    return AssistantStreamEvent(event.event == "done" ? Case::done : Case::error, {},
                                std::make_shared<const Json>(std::move(*parsed)));
}

int AssistantStreamEvent::errorStatus(std::string_view code)
{
    if (code == "busy" || code == "not_configured") return 503;
    if (code == "timeout") return 504;
    if (code == "rate_limited") return 429;
    // Any code not listed above, an empty one included, ends here.
    return 502;
}

bool AssistantStreamEvent::isEventStream(const std::optional<std::string>& contentType)
{
    std::string_view type = contentType ? std::string_view(*contentType) : std::string_view();
    // Parameters are cut off first, then blanks: "Text/Event-Stream ; charset=utf-8" becomes
    // "Text/Event-Stream" and matches. An absent header is an empty text and doesn't match.
    type = type.substr(0, type.find(';'));
    while (!type.empty() && (type.front() == ' ' || type.front() == '\t')) type.remove_prefix(1);
    while (!type.empty() && (type.back() == ' ' || type.back() == '\t')) type.remove_suffix(1);
    return text::lowercased(type) == "text/event-stream";
}

}  // namespace tarnel
