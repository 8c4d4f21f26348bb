#pragma once

#include "core/common/Error.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

// One dispatched event of an event stream.
struct ServerEvent {
    std::string event;  // "message" when the event named none
    std::string data;   // the data lines joined with LF

    friend bool operator==(const ServerEvent&, const ServerEvent&) = default;
};

// Reads the event-stream line format byte by byte, keeping its state between chunks, so a chunk
// may end anywhere: inside a line, a UTF-8 character, or between a CR and its LF.
class ServerEventParser {
public:
    // Thrown when a line, or the data of one event, grows past the parser's limit: a stream that
    // never ends its line would otherwise fill the memory.
    class TooLong : public Error {
    public:
        TooLong() : Error(ErrorKind::unreadable, "An event-stream line was too long.") {}
    };

    static constexpr std::size_t defaultLineLimit = std::size_t{1} << 20;

    // `lineLimit` bounds one line and the data of one event, in bytes.
    explicit ServerEventParser(std::size_t lineLimit = defaultLineLimit) : lineLimit_(lineLimit) {}

    // The events this chunk completed, in stream order.
    std::vector<ServerEvent> pushBytes(std::string_view bytes);
    std::vector<ServerEvent> push(std::string_view text) { return pushBytes(text); }
    // Ends the stream: the unfinished line and event are dropped; never gives an event.
    std::vector<ServerEvent> finish();

private:
    void takeLine(std::vector<ServerEvent>& events);

    std::size_t lineLimit_;
    std::size_t dataBytes_ = 0;
    std::string line_;
    bool afterCR_ = false;
    bool first_ = true;
    std::string type_;
    std::vector<std::string> data_;
};

}  // namespace tarnel
