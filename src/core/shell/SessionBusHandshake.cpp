#include "core/shell/SessionBusHandshake.h"

#include <optional>

namespace tarnel {

namespace {

constexpr std::uint32_t helloSerial = 1;

// The header fields' codes the probe writes or reads.
enum FieldCode : char { path = 1, interface = 2, member = 3, replySerial = 5, destination = 6 };
// Message types: a call, its return, its error, a signal.
constexpr char methodReturn = 2;
constexpr char error = 3;

void align(std::string& message, std::size_t boundary)
{
    while (message.size() % boundary != 0) message.push_back('\0');
}

void appendUint32(std::string& message, std::uint32_t value)
{
    for (int bits = 0; bits < 32; bits += 8) message.push_back(static_cast<char>((value >> bits) & 0xff));
}

// One header field of a string type ('s' or 'o'): its code, its signature, the string.
void appendStringField(std::string& message, char code, char type, std::string_view value)
{
    align(message, 8);
    message += code;
    message += '\1';
    message += type;
    message += '\0';
    appendUint32(message, static_cast<std::uint32_t>(value.size()));
    message += value;
    message += '\0';
}

// Reads a message's numbers in its own byte order, within its bytes.
class MessageReader {
public:
    MessageReader(std::string_view bytes, bool littleEndian) : bytes_(bytes), little_(littleEndian) {}

    std::size_t at() const { return at_; }
    void seek(std::size_t to) { at_ = to; }
    bool align(std::size_t boundary)
    {
        const std::size_t to = (at_ + boundary - 1) / boundary * boundary;
        if (to > bytes_.size()) return false;
        at_ = to;
        return true;
    }
    std::optional<unsigned char> byte()
    {
        if (at_ >= bytes_.size()) return std::nullopt;
        return static_cast<unsigned char>(bytes_[at_++]);
    }
    std::optional<std::uint32_t> uint32()
    {
        if (!align(4) || bytes_.size() - at_ < 4) return std::nullopt;
        std::uint32_t value = 0;
        for (int index = 0; index < 4; ++index) {
            const auto part = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes_[at_ + static_cast<std::size_t>(index)]));
            value |= little_ ? part << (8 * index) : part << (8 * (3 - index));
        }
        at_ += 4;
        return value;
    }
    // Skips `length` bytes and the zero that ends them.
    bool skipText(std::size_t length)
    {
        if (bytes_.size() - at_ <= length || bytes_[at_ + length] != '\0') return false;
        at_ += length + 1;
        return true;
    }

private:
    std::string_view bytes_;
    bool little_;
    std::size_t at_ = 0;
};

// The serial a message's header fields name it the reply to; zero when none; nothing when the fields
// are not the wire format's. `fields` holds the fixed header and the fields, whole.
std::optional<std::uint32_t> replySerialOf(std::string_view fields, bool littleEndian)
{
    MessageReader reader(fields, littleEndian);
    reader.seek(16);
    std::uint32_t serial = 0;
    while (reader.at() < fields.size()) {
        if (!reader.align(8)) return std::nullopt;
        if (reader.at() == fields.size()) break;
        const auto code = reader.byte();
        const auto signatureLength = reader.byte();
        // Every header field the protocol defines holds one basic type.
        if (!code || signatureLength != 1) return std::nullopt;
        const auto type = reader.byte();
        if (!type || !reader.skipText(0)) return std::nullopt;
        switch (*type) {
        case 'u': {
            const auto value = reader.uint32();
            if (!value) return std::nullopt;
            if (*code == replySerial) serial = *value;
            break;
        }
        case 's':
        case 'o': {
            const auto length = reader.uint32();
            if (!length || !reader.skipText(*length)) return std::nullopt;
            break;
        }
        case 'g': {
            const auto length = reader.byte();
            if (!length || !reader.skipText(*length)) return std::nullopt;
            break;
        }
        default:
            return std::nullopt;
        }
    }
    return serial;
}

}  // namespace

SessionBusHandshake::SessionBusHandshake(unsigned uid) : opening_(1, '\0')
{
    opening_ += "AUTH EXTERNAL ";
    constexpr char hex[] = "0123456789abcdef";
    for (const char c : std::to_string(uid)) {
        opening_ += hex[(static_cast<unsigned char>(c) >> 4) & 0xf];
        opening_ += hex[static_cast<unsigned char>(c) & 0xf];
    }
    opening_ += "\r\n";
}

std::string SessionBusHandshake::helloCall()
{
    constexpr std::string_view bus = "org.freedesktop.DBus";
    std::string message = {'l', '\1', '\0', '\1'};
    appendUint32(message, 0);  // no body
    appendUint32(message, helloSerial);
    appendUint32(message, 0);  // the fields' length, written below
    appendStringField(message, path, 'o', "/org/freedesktop/DBus");
    appendStringField(message, destination, 's', bus);
    appendStringField(message, interface, 's', bus);
    appendStringField(message, member, 's', "Hello");
    const auto fieldsLength = static_cast<std::uint32_t>(message.size() - 16);
    for (int index = 0; index < 4; ++index)
        message[12 + static_cast<std::size_t>(index)] = static_cast<char>((fieldsLength >> (8 * index)) & 0xff);
    align(message, 8);
    return message;
}

SessionBusHandshake::Step SessionBusHandshake::heard(std::string_view said, std::string& reply)
{
    reply.clear();
    if (stage_ == Stage::done) return step_;
    buffer_ += said;
    if (stage_ == Stage::authenticating) {
        const std::size_t end = buffer_.find("\r\n");
        if (end == std::string::npos) {
            if (buffer_.size() <= longestLine) return Step::listening;
            stage_ = Stage::done;
            return step_ = Step::garbled;
        }
        const std::string line = buffer_.substr(0, end);
        buffer_.erase(0, end + 2);
        if (line.size() > longestLine) {
            stage_ = Stage::done;
            return step_ = Step::garbled;
        }
        const Step step = lineHeard(line, reply);
        if (step != Step::listening) {
            stage_ = Stage::done;
            return step_ = step;
        }
    }
    return messagesHeard();
}

SessionBusHandshake::Step SessionBusHandshake::lineHeard(std::string_view line, std::string& reply)
{
    // "OK <the bus's GUID in hex>": authenticated; the library says BEGIN and calls Hello.
    if (line.starts_with("OK ") && line.size() > 3 &&
        line.substr(3).find_first_not_of("0123456789abcdefABCDEF") == std::string_view::npos) {
        stage_ = Stage::messages;
        reply = "BEGIN\r\n" + helloCall();
        return Step::listening;
    }
    // A bus that wants another way of being told who this is: the library goes on in that way,
    // which the probe does not speak; the bus answered as one.
    if (line.starts_with("REJECTED") || line.starts_with("ERROR")) return Step::answered;
    return Step::garbled;
}

SessionBusHandshake::Step SessionBusHandshake::messagesHeard()
{
    const auto end = [this](Step step) {
        stage_ = Stage::done;
        buffer_.clear();
        return step_ = step;
    };
    while (buffer_.size() >= 16) {
        const bool little = buffer_[0] == 'l';
        if (!little && buffer_[0] != 'B') return end(Step::garbled);
        const char type = buffer_[1];
        if (type < 1 || type > 4 || buffer_[3] != '\1') return end(Step::garbled);
        MessageReader fixed(std::string_view(buffer_).substr(0, 16), little);
        fixed.seek(4);
        const std::uint32_t bodyLength = *fixed.uint32();
        (void)fixed.uint32();
        const std::uint32_t fieldsLength = *fixed.uint32();
        if (bodyLength > mostMessageBytes || fieldsLength > mostMessageBytes) return end(Step::garbled);
        const std::size_t fieldsEnd = 16 + std::size_t{fieldsLength};
        const std::size_t total = (fieldsEnd + 7) / 8 * 8 + bodyLength;
        if (messageBytes_ + total > mostMessageBytes) return end(Step::garbled);
        if (buffer_.size() < total) return Step::listening;
        const std::optional<std::uint32_t> serial = replySerialOf(std::string_view(buffer_).substr(0, fieldsEnd), little);
        if (!serial) return end(Step::garbled);
        if ((type == methodReturn || type == error) && *serial == helloSerial) return end(Step::answered);
        messageBytes_ += total;
        buffer_.erase(0, total);
    }
    return Step::listening;
}

}  // namespace tarnel
