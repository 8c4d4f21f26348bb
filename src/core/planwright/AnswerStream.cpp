/*
 * Collects the outcome of one streamed answer under a mutex. `head` creates the parser only for an
 * event stream, and until then `take` ignores its input; afterwards `take` parses chunks until a
 * done event, an error event or unreadable data ends the reading. The views lock the same mutex
 * and return copies.
 */
#include "core/planwright/AnswerStream.h"

#include "core/planwright/AssistantStreamEvent.h"

#include <nlohmann/json.hpp>

#include <utility>
#include <vector>

namespace tarnel {

AnswerStream::AnswerStream(std::function<void(const std::string&)> onText, std::size_t lineLimit)
    : onText_(std::move(onText)), lineLimit_(lineLimit)
{
}

AnswerStream::~AnswerStream() = default;

void AnswerStream::head(const HTTPResponse& response)
{
    std::lock_guard lock(mutex_);
    if (response.status == 200 && AssistantStreamEvent::isEventStream(response.headers.value("Content-Type"))) {
        parser_.emplace(lineLimit_);
        started_ = true;
    }
}

void AnswerStream::take(std::string_view chunk)
{
    std::vector<std::string> texts;
    bool becameUnreadable = false;
    {
        std::lock_guard lock(mutex_);
        // After an end state later chunks are dropped silently, so Unreadable is thrown by one
        // call at most.
        if (!parser_ || done_ || error_ || unreadable_) return;
        std::vector<ServerEvent> events;
        try {
            // When this throws, `events` stays empty, so events completed earlier in the same
            // chunk are not handled.
            events = parser_->pushBytes(chunk);
        } catch (const ServerEventParser::TooLong&) {
            unreadable_ = true;
            becameUnreadable = true;
        }
        for (const auto& event : events) {
            // The first ending event wins: for delta, done, delta in one chunk, only the first
            // text is kept.
            if (done_ || error_ || unreadable_) break;
            const auto meaning = AssistantStreamEvent::from(event);
            if (!meaning) continue;
            switch (meaning->eventCase()) {
            case AssistantStreamEvent::Case::delta:
                texts.push_back(meaning->text());
                break;
            case AssistantStreamEvent::Case::done:
                done_ = std::make_unique<Json>(*meaning->object());
                break;
            case AssistantStreamEvent::Case::error:
                error_ = std::make_unique<Json>(*meaning->object());
                break;
            case AssistantStreamEvent::Case::unreadable:
                unreadable_ = true;
                becameUnreadable = true;
                break;
            }
        }
    }
    // The lock is released by now, so the callback may call the views without deadlock. Fragments
    // read before an unreadable event still go out before the throw below.
    if (onText_)
        for (const auto& text : texts) onText_(text);
    if (becameUnreadable) throw Unreadable();
}

bool AnswerStream::started() const
{
    std::lock_guard lock(mutex_);
    return started_;
}

bool AnswerStream::unreadable() const
{
    std::lock_guard lock(mutex_);
    return unreadable_;
}

std::optional<Json> AnswerStream::done() const
{
    std::lock_guard lock(mutex_);
    if (!done_) return std::nullopt;
    return *done_;
}

std::optional<Json> AnswerStream::error() const
{
    std::lock_guard lock(mutex_);
    if (!error_) return std::nullopt;
    return *error_;
}

}  // namespace tarnel
