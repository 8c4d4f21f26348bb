/*
 * Carries the client's side of a D-Bus session bus's opening as a state machine that does no input
 * or output itself: it is given the bytes heard and hands back the bytes to send. Bytes gather in
 * buffer_ until a line or a message is whole. Authentication comes first, then Hello, then whether
 * the accessibility service has an owner, and, if it has, one question to that service. stage_
 * moves only forward, and once it is done the final step_ is returned for anything more.
 */
#include "core/shell/SessionBusHandshake.h"

#include <optional>

namespace tarnel {

namespace {

// The serials must differ from each other and from zero: replies are told apart by them alone, and
// zero means no reply serial in Fields.
constexpr std::uint32_t helloSerial = 1;
// The call after Hello, to the bus: whether the accessibility service has an owner.
constexpr std::uint32_t ownerSerial = 2;
// The question to the accessibility service, as Qt's bridge asks it.
constexpr std::uint32_t accessibilitySerial = 3;
constexpr std::string_view busName = "org.freedesktop.DBus";
constexpr std::string_view busPath = "/org/freedesktop/DBus";

// The header fields' codes the probe writes or reads.
enum FieldCode : char { path = 1, interface = 2, member = 3, replySerial = 5, destination = 6, signature = 8 };
// Message types: a call, its return, its error, a signal.
constexpr char methodReturn = 2;
constexpr char errorReply = 3;

// Padding counts from the start of the string, so the string must begin where the message does. A
// body can be built on its own because it is joined at a multiple of 8.
void align(std::string& message, std::size_t boundary)
{
    while (message.size() % boundary != 0) message.push_back('\0');
}

void appendUint32(std::string& message, std::uint32_t value)
{
    // Lowest byte first, to match the 'l' that methodCall writes: 300 becomes 2c 01 00 00.
    for (int bits = 0; bits < 32; bits += 8) message.push_back(static_cast<char>((value >> bits) & 0xff));
}

// One header field of a string type ('s' or 'o'): its code, its signature, the string.
void appendStringField(std::string& message, char code, char type, std::string_view value)
{
    // Each field starts on a multiple of 8. The four bytes of code and signature then leave the
    // length on a multiple of 4 without more padding.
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
    // The reader only views the bytes, so the buffer behind them must not change while it is in
    // use.
    MessageReader(std::string_view bytes, bool littleEndian) : bytes_(bytes), little_(littleEndian) {}

    std::size_t at() const { return at_; }
    void seek(std::size_t to) { at_ = to; }
    bool align(std::size_t boundary)
    {
        // Rounds up: from 13 with a boundary of 8 it goes to 16. Landing exactly on the end is
        // allowed, so a read still has to check for bytes of its own.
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
        // A successful align leaves at_ no greater than the size, so the subtraction cannot wrap.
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
        // The comparison leaves room for the ending zero as well, and subtracts instead of adding
        // so that a huge length from the wire cannot overflow.
        if (bytes_.size() - at_ <= length || bytes_[at_ + length] != '\0') return false;
        at_ += length + 1;
        return true;
    }

private:
    std::string_view bytes_;
    bool little_;
    std::size_t at_ = 0;
};

// What a message's header fields say of it: the serial they name it the reply to (zero when none)
// and its body's signature.
struct Fields {
    std::uint32_t replySerial = 0;
    std::string signature;
};

// The fields of a message; nothing when they are not the wire format's. `fields` holds the fixed
// header and the fields, whole.
std::optional<Fields> fieldsOf(std::string_view fields, bool littleEndian)
{
    MessageReader reader(fields, littleEndian);
    // The first field follows the 16 bytes of fixed header. Reading starts from the header all the
    // same, because alignment counts from the message's start.
    reader.seek(16);
    Fields found;
    while (reader.at() < fields.size()) {
        if (!reader.align(8)) return std::nullopt;
        if (reader.at() == fields.size()) break;
        const auto code = reader.byte();
        const auto signatureLength = reader.byte();
        // Every header field the protocol defines holds one basic type.
        if (!code || signatureLength != 1) return std::nullopt;
        const auto type = reader.byte();
        // skipText(0) takes the zero that ends the one-letter signature.
        if (!type || !reader.skipText(0)) return std::nullopt;
        switch (*type) {
        case 'u': {
            const auto value = reader.uint32();
            if (!value) return std::nullopt;
            if (*code == replySerial) found.replySerial = *value;
            break;
        }
        case 's':
        case 'o': {
            const auto length = reader.uint32();
            // Texts are not kept, but they must be stepped over to reach the next field.
            if (!length || !reader.skipText(*length)) return std::nullopt;
            break;
        }
        case 'g': {
            const auto length = reader.byte();
            // Noted before skipText moves the reader past the text.
            const std::size_t from = reader.at();
            if (!length || !reader.skipText(*length)) return std::nullopt;
            if (*code == signature) found.signature = std::string(fields.substr(from, *length));
            break;
        }
        default:
            return std::nullopt;
        }
    }
    return found;
}

// Strings go before numbers, the same order in which methodCall writes the signature; the two must
// agree.
void appendArguments(std::string& message, const std::vector<std::string_view>& arguments,
                     const std::vector<std::uint32_t>& numbers)
{
    for (const std::string_view argument : arguments) {
        align(message, 4);
        appendUint32(message, static_cast<std::uint32_t>(argument.size()));
        message += argument;
        message += '\0';
    }
    for (const std::uint32_t number : numbers) {
        align(message, 4);
        appendUint32(message, number);
    }
}

}  // namespace

// The protocol opens with a zero byte, and EXTERNAL takes the user id's decimal digits in hex:
// 1000 is sent as 31303030.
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

std::string SessionBusHandshake::methodCall(std::uint32_t serial, std::string_view to, std::string_view object,
                                            std::string_view interfaceName, std::string_view memberName,
                                            const std::vector<std::string_view>& arguments,
                                            const std::vector<std::uint32_t>& numbers)
{
    std::string body;
    appendArguments(body, arguments, numbers);
    // Little-endian, a method call, no flags, protocol version 1.
    std::string message = {'l', '\1', '\0', '\1'};
    appendUint32(message, static_cast<std::uint32_t>(body.size()));
    appendUint32(message, serial);
    appendUint32(message, 0);  // the fields' length, written below
    appendStringField(message, path, 'o', object);
    appendStringField(message, destination, 's', to);
    appendStringField(message, interface, 's', interfaceName);
    appendStringField(message, member, 's', memberName);
    if (!arguments.empty() || !numbers.empty()) {
        align(message, 8);
        message += signature;
        // A signature's length is a single byte, unlike a string's four, so appendStringField
        // cannot write this field.
        message += "\1g";
        message += '\0';
        const std::string types = std::string(arguments.size(), 's') + std::string(numbers.size(), 'u');
        message += static_cast<char>(types.size());
        message += types;
        message += '\0';
    }
    // Measured before the padding below, which the protocol does not count in the fields' length.
    const auto fieldsLength = static_cast<std::uint32_t>(message.size() - 16);
    for (int index = 0; index < 4; ++index)
        message[12 + static_cast<std::size_t>(index)] = static_cast<char>((fieldsLength >> (8 * index)) & 0xff);
    // The header is padded to a multiple of 8 even when no body follows.
    align(message, 8);
    return message + body;
}

std::string SessionBusHandshake::helloCall() { return methodCall(helloSerial, busName, busPath, busName, "Hello", {}); }

// Pieces may be split anywhere, even inside a line or a number. The reply is cleared first, so it
// holds only what this call wants sent, and it can be filled while the step is still listening.
SessionBusHandshake::Step SessionBusHandshake::heard(std::string_view said, std::string& reply)
{
    reply.clear();
    if (stage_ == Stage::done) return step_;
    buffer_ += said;
    if (stage_ == Stage::authenticating) {
        const std::size_t end = buffer_.find("\r\n");
        if (end == std::string::npos) {
            // Bounds how much is kept while no line end has come; the check further down covers a
            // long line that arrives together with its end.
            if (buffer_.size() <= longestLine) return Step::listening;
            stage_ = Stage::done;
            return step_ = Step::garbled;
        }
        const std::string line = buffer_.substr(0, end);
        // Bytes behind the line stay in the buffer and are read as messages in this same call.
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
    // messagesHeard appends to the reply, so a BEGIN and Hello just written by lineHeard stay in
    // front.
    return messagesHeard(reply);
}

SessionBusHandshake::Step SessionBusHandshake::lineHeard(std::string_view line, std::string& reply)
{
    // "OK <the bus's GUID in hex>": authenticated; the library says BEGIN and calls Hello.
    if (line.starts_with("OK ") && line.size() > 3 &&
        line.substr(3).find_first_not_of("0123456789abcdefABCDEF") == std::string_view::npos) {
        stage_ = Stage::messages;
        // Both go out together because the bus sends no answer to BEGIN.
        reply = "BEGIN\r\n" + helloCall();
        return Step::listening;
    }
    // A bus that will not have this user as it asked, or says the request was wrong: the library
    // would go on in other ways and wait on each, and a hung proxy says this much too. No bus.
    if (line.starts_with("REJECTED") || line.starts_with("ERROR")) return Step::refused;
    return Step::garbled;
}

SessionBusHandshake::Step SessionBusHandshake::messagesHeard(std::string& reply)
{
    // Empties the buffer, so no view into it may be used after this.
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
        // These reads cannot fail: three numbers from byte 4 fit the 16 bytes exactly. The middle
        // one is the message's own serial, which is not needed.
        const std::uint32_t bodyLength = *fixed.uint32();
        (void)fixed.uint32();
        const std::uint32_t fieldsLength = *fixed.uint32();
        if (bodyLength > mostMessageBytes || fieldsLength > mostMessageBytes) return end(Step::garbled);
        const std::size_t fieldsEnd = 16 + std::size_t{fieldsLength};
        // The body starts at the next multiple of 8: with 61 bytes of fields they end at 77, the
        // body starts at 80, and a 4-byte body makes a total of 84.
        const std::size_t bodyStart = (fieldsEnd + 7) / 8 * 8;
        const std::size_t total = bodyStart + bodyLength;
        // Checked before waiting for the rest, so a message that announces too much ends the
        // handshake at once. messageBytes_ carries the earlier messages' sizes, so the limit holds
        // for them together.
        if (messageBytes_ + total > mostMessageBytes) return end(Step::garbled);
        if (buffer_.size() < total) return Step::listening;
        const std::optional<Fields> fields = fieldsOf(std::string_view(buffer_).substr(0, fieldsEnd), little);
        if (!fields) return end(Step::garbled);
        const bool replied = type == methodReturn || type == errorReply;
        // Signals, calls and replies to other serials match no branch; they are counted and
        // dropped below.
        if (replied && fields->replySerial == helloSerial) {
            reply += methodCall(ownerSerial, busName, busPath, busName, "NameHasOwner", {accessibilityService});
        } else if (replied && fields->replySerial == ownerSerial) {
            // An error is an answer from the bus too; accessibilityOwned_ is then left as it was.
            busAnswered_ = true;
            if (type == methodReturn && fields->signature == "b") {
                MessageReader body(std::string_view(buffer_).substr(0, total), little);
                body.seek(bodyStart);
                // A D-Bus boolean is four bytes wide. The view ends at this message's total, so a
                // short body cannot borrow bytes from the next message.
                const std::optional<std::uint32_t> owned = body.uint32();
                if (!owned) return end(Step::garbled);
                accessibilityOwned_ = *owned != 0;
            }
            if (!accessibilityOwned_) return end(Step::answered);
            reply += methodCall(accessibilitySerial, accessibilityService, "/org/a11y/bus", "org.freedesktop.DBus.Properties",
                                "Get", {"org.a11y.Status", "IsEnabled"});
        } else if (replied && fields->replySerial == accessibilitySerial) {
            // A return or an error ends the wait alike, and the value itself is not read.
            return end(Step::answered);
        }
        messageBytes_ += total;
        // Done last, since the fields and the body were read from views into this buffer; the loop
        // then takes the next message if its header is there.
        buffer_.erase(0, total);
    }
    return Step::listening;
}

}  // namespace tarnel
