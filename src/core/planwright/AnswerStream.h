#pragma once

#include "core/common/Error.h"
#include "core/common/Json.h"
#include "core/planwright/HTTPRequest.h"
#include "core/planwright/ServerEventParser.h"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace tarnel {

// Reads one streamed AI answer as the byte-stream transport hands it over: passes each text fragment
// to `onText` as it arrives and keeps the final answer or error for the request. The transport
// calls `head` and `take`; the request reads the views after the transport has finished.
class AnswerStream {
public:
    // Thrown by `take` when a chunk made the stream unreadable.
    class Unreadable : public Error {
    public:
        Unreadable() : Error(ErrorKind::unreadable, "The answer stream could not be read.") {}
    };

    // `onText` is called on the transport's thread, outside the stream's lock. A line longer than
    // `lineLimit` bytes makes the stream unreadable.
    explicit AnswerStream(std::function<void(const std::string&)> onText,
                          std::size_t lineLimit = ServerEventParser::defaultLineLimit);
    ~AnswerStream();
    AnswerStream(const AnswerStream&) = delete;
    AnswerStream& operator=(const AnswerStream&) = delete;

    // Starts reading when the answer is a 200 event stream; any other answer is left alone.
    void head(const HTTPResponse& response);
    // Feeds one chunk of the body; throws Unreadable when this chunk made the stream unreadable.
    void take(std::string_view chunk);

    bool started() const;
    bool unreadable() const;
    // The object of the "done" event, when one came.
    std::optional<Json> done() const;
    // The object of the "error" event, when one came.
    std::optional<Json> error() const;

private:
    std::function<void(const std::string&)> onText_;
    std::size_t lineLimit_;
    mutable std::mutex mutex_;
    std::optional<ServerEventParser> parser_;
    bool started_ = false;
    bool unreadable_ = false;
    std::unique_ptr<Json> done_;
    std::unique_ptr<Json> error_;
};

}  // namespace tarnel
