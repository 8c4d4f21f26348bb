/*
 * Turns the bytes of an event stream into events. Bytes gather in line_ until a CR or LF, when
 * takeLine files the line's field in type_ or data_; a blank line then dispatches what was
 * gathered. All of this lives in members, so one parser must be given the chunks of one stream in
 * order.
 */
#include "core/planwright/ServerEventParser.h"

#include "core/common/Text.h"

namespace tarnel {

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

}  // namespace

std::vector<ServerEvent> ServerEventParser::pushBytes(std::string_view bytes)
{
    std::vector<ServerEvent> events;
    for (const char byte : bytes) {
        // The CR already ended the line, so its LF is swallowed; taken as a second line end it
        // would read as a blank line and dispatch the event early.
        if (byte == '\n' && afterCR_) {
            afterCR_ = false;
        } else if (byte == '\r' || byte == '\n') {
            takeLine(events);
            line_.clear();
            afterCR_ = byte == '\r';
        } else {
            // A line may hold exactly lineLimit_ bytes; the next byte throws.
            if (line_.size() >= lineLimit_) throw TooLong();
            line_.push_back(byte);
            afterCR_ = false;
        }
    }
    return events;
}

std::vector<ServerEvent> ServerEventParser::finish()
{
    line_.clear();
    type_.clear();
    data_.clear();
    dataBytes_ = 0;
    afterCR_ = false;
    return {};
}

void ServerEventParser::takeLine(std::vector<ServerEvent>& events)
{
    std::string_view bytes = line_;
    if (first_) {
        first_ = false;
        if (bytes.substr(0, byteOrderMark.size()) == byteOrderMark) bytes.remove_prefix(byteOrderMark.size());
    }
    if (bytes.empty()) {
        // An event without data lines is dropped along with its type, while one empty data line
        // still gives an event with empty data.
        if (!data_.empty()) {
            ServerEvent event{type_.empty() ? "message" : type_, {}};
            for (std::size_t index = 0; index < data_.size(); ++index) {
                if (index > 0) event.data.push_back('\n');
                event.data += data_[index];
            }
            events.push_back(std::move(event));
        }
        type_.clear();
        data_.clear();
        dataBytes_ = 0;
        return;
    }
    // Decoding waits for the whole line, so a character split between chunks is complete by now.
    const std::string line = text::utf8(text::scalars(bytes));
    if (line.front() == ':') return;
    const auto colon = line.find(':');
    // Without a colon the whole line is the field name and the value is empty.
    const std::string_view field = std::string_view(line).substr(0, colon);
    std::string_view value;
    if (colon != std::string::npos) {
        value = std::string_view(line).substr(colon + 1);
        // Just one blank is dropped: "data:  x" keeps " x".
        if (!value.empty() && value.front() == ' ') value.remove_prefix(1);
    }
    if (field == "event")
        type_ = std::string(value);
    else if (field == "data") {
        // The extra 1 counts the joining LF, and makes empty data lines count too. With a limit of
        // 10, two values of 4 bytes reach 10 and pass; one more empty line makes 11 and throws.
        dataBytes_ += value.size() + 1;
        if (dataBytes_ > lineLimit_) throw TooLong();
        data_.emplace_back(value);
    }
}

}  // namespace tarnel
