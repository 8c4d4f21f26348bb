#pragma once

#include "core/common/Json.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tarnel {

struct ServerEvent;

// The meaning of one event of the AI's answer stream.
class AssistantStreamEvent {
public:
    enum class Case { delta, done, error, unreadable };

    // Nothing for an event whose name is not exactly "delta", "done" or "error".
    static std::optional<AssistantStreamEvent> from(const ServerEvent& event);

    // The HTTP status that stands for an error event's code.
    static int errorStatus(std::string_view code);
    // Whether a Content-Type value announces an event stream.
    static bool isEventStream(const std::optional<std::string>& contentType);

    Case eventCase() const { return case_; }
    // The text fragment of a `delta`.
    const std::string& text() const { return text_; }
    // The object of a `done` or `error`; null for the other cases.
    const Json* object() const { return object_.get(); }

private:
    AssistantStreamEvent(Case eventCase, std::string text, std::shared_ptr<const Json> object);

    Case case_;
    std::string text_;
    std::shared_ptr<const Json> object_;
};

}  // namespace tarnel
