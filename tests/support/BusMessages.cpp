/*
 * Builds one D-Bus message as raw bytes. The body is made first because its length goes into the
 * header; the fixed 16 bytes, the header fields and the padding follow, and the body is joined on
 * last. Every number goes through appendNumber, in the byte order that `endian` picks.
 */
#include "support/BusMessages.h"

#include <string_view>

namespace tarnel::testing {

namespace {

// Pads to a multiple of 4 counted from the start of `message`, so the string passed in must begin
// on an aligned place of the finished message.
void appendNumber(std::string& message, std::uint32_t value, bool little)
{
    while (message.size() % 4 != 0) message.push_back('\0');
    // The value 5 becomes 05 00 00 00 in little order and 00 00 00 05 in big order.
    for (int index = 0; index < 4; ++index)
        message.push_back(static_cast<char>((value >> (8 * (little ? index : 3 - index))) & 0xff));
}

}  // namespace

std::string busMessage(char endian, char type, std::uint32_t serial, std::uint32_t replyTo, std::optional<bool> owned)
{
    const bool little = endian == 'l';
    std::string body;
    if (owned) {
        appendNumber(body, *owned ? 1 : 0, little);
    } else {
        // The length leaves out the closing zero byte: 5 for ":1.42", though 6 bytes follow.
        appendNumber(body, 5, little);
        body += ":1.42";
        body += '\0';
    }
    std::string message = {endian, type, '\1', '\1'};
    appendNumber(message, static_cast<std::uint32_t>(body.size()), little);
    appendNumber(message, serial, little);
    // Holds the place, at bytes 12 to 15, of the length of the header fields, which is known only
    // once they are written.
    appendNumber(message, 0, little);
    // Each field starts on a multiple of 8. Its code and signature take 4 bytes, so the number
    // that comes next needs no padding.
    const auto field = [&](char code, char signature) {
        while (message.size() % 8 != 0) message.push_back('\0');
        message += {code, '\1', signature, '\0'};
    };
    const auto text = [&](std::string_view value) {
        appendNumber(message, static_cast<std::uint32_t>(value.size()), little);
        message += value;
        message += '\0';
    };
    if (replyTo != 0) {
        field(5, 'u');
        appendNumber(message, replyTo, little);
    }
    field(6, 's');
    text(":1.42");
    field(7, 's');
    text("org.freedesktop.DBus");
    field(8, 'g');
    message += {'\1', owned ? 'b' : 's', '\0'};
    // Measured before the padding below, which the length must not count.
    const auto fieldsLength = static_cast<std::uint32_t>(message.size() - 16);
    std::string length;
    appendNumber(length, fieldsLength, little);
    message.replace(12, 4, length);
    while (message.size() % 8 != 0) message.push_back('\0');
    // The padding ends the header on a multiple of 8, so the alignment worked out inside `body`
    // alone still holds here.
    return message + body;
}

}  // namespace tarnel::testing
