/*
 * Splits a web address into its parts and turns query and form text into percent escapes and back.
 * parse() checks the characters first, then cuts parts off a shrinking view: fragment, query,
 * scheme, authority, and what remains is the path. Each cut relies on the ones before it, so their
 * order matters. The parts stay encoded until queryItems() splits the query and decodes each
 * piece. Malformed input gives an empty optional, not an exception.
 */
#include "core/planwright/WebAddress.h"

#include "core/common/Text.h"

#include <algorithm>

namespace tarnel {

namespace {

bool isLetter(char character)
{
    return (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z');
}
bool isDigit(char character) { return character >= '0' && character <= '9'; }

int hexValue(char digit)
{
    if (isDigit(digit)) return digit - '0';
    if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
    if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
    return -1;
}

// Printable ASCII that may stand in an address, and "%" only as the start of an escape.
bool isWellFormed(std::string_view text)
{
    // Space, control characters, DEL and bytes from 0x80 up are caught by the range test below, so
    // this list only needs the printable characters.
    constexpr std::string_view refused = "<>\"{}|\\^`";
    for (std::size_t index = 0; index < text.size(); ++index) {
        const auto byte = static_cast<unsigned char>(text[index]);
        if (byte <= 0x20 || byte >= 0x7F || refused.find(text[index]) != std::string_view::npos) return false;
        // Both digits must exist: in "%4" the index is 0 and the size 2, so 0 + 2 >= 2 refuses it,
        // while "%41" has size 3 and goes on to the digit test.
        if (text[index] == '%' &&
            (index + 2 >= text.size() || hexValue(text[index + 1]) < 0 || hexValue(text[index + 2]) < 0))
            return false;
    }
    return std::count(text.begin(), text.end(), '#') <= 1;
}

// Decodes and encodes again: bytes that do not come back identical are not taken as UTF-8.
bool isUTF8(std::string_view text) { return text::utf8(text::scalars(text)) == text; }

}  // namespace

std::optional<WebAddress> WebAddress::parse(std::string_view text)
{
    if (!isWellFormed(text)) return std::nullopt;
    WebAddress address;
    std::string_view rest = text;

    // The fragment goes first because it may itself hold "?": "a?b#c?d" gives the query "b" and
    // the fragment "c?d".
    const auto hash = rest.find('#');
    if (hash != std::string_view::npos) {
        address.fragment = std::string(rest.substr(hash + 1));
        rest = rest.substr(0, hash);
    }
    const auto question = rest.find('?');
    if (question != std::string_view::npos) {
        address.query = std::string(rest.substr(question + 1));
        rest = rest.substr(0, question);
    }
    // A colon ends a scheme only when a letter starts the text and just scheme characters precede
    // it, so "localhost:80" reads as scheme "localhost" and path "80". In "a/b:c" the slash comes
    // first and the whole text stays a path.
    const auto colon = rest.find(':');
    if (colon != std::string_view::npos && colon > 0 && isLetter(rest[0]) &&
        std::all_of(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(colon), [](char character) {
            return isLetter(character) || isDigit(character) || character == '+' || character == '-' ||
                   character == '.';
        })) {
        address.scheme = std::string(rest.substr(0, colon));
        rest = rest.substr(colon + 1);
    } else if (colon != std::string_view::npos && rest.substr(0, colon).find('/') == std::string_view::npos &&
               rest.substr(0, 2) != "//") {
        return std::nullopt;  // "x y:…" and the like: neither a scheme nor a relative path
    }

    if (rest.substr(0, 2) == "//") {
        rest.remove_prefix(2);
        const auto end = rest.find('/');
        std::string_view authority = rest.substr(0, end);
        // The npos case is separate because substr(npos) would throw. The slash itself stays in
        // the path.
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end);
        // The last "@" ends the user information, and the first ":" inside it starts the password,
        // so a password may contain further colons.
        const auto at = authority.rfind('@');
        if (at != std::string_view::npos) {
            const std::string_view userInfo = authority.substr(0, at);
            const auto separator = userInfo.find(':');
            address.user = std::string(userInfo.substr(0, separator));
            if (separator != std::string_view::npos) address.password = std::string(userInfo.substr(separator + 1));
            authority = authority.substr(at + 1);
        }
        std::size_t hostEnd = authority.size();
        // A bracketed host holds colons of its own, so the port is looked for only after "]":
        // "[::1]:80" gives the host "[::1]", brackets kept, and the port "80".
        if (!authority.empty() && authority[0] == '[') {
            const auto close = authority.find(']');
            if (close == std::string_view::npos) return std::nullopt;
            hostEnd = close + 1;
            if (hostEnd < authority.size() && authority[hostEnd] != ':') return std::nullopt;
        } else if (const auto portColon = authority.find(':'); portColon != std::string_view::npos) {
            hostEnd = portColon;
        }
        address.host = std::string(authority.substr(0, hostEnd));
        if (hostEnd < authority.size()) {
            const std::string_view port = authority.substr(hostEnd + 1);
            // An empty port passes, so "//h:" has a port that is present but empty, while "//h"
            // has none.
            if (!std::all_of(port.begin(), port.end(), isDigit)) return std::nullopt;
            address.port = std::string(port);
        }
    }
    address.path = std::string(rest);
    return address;
}

std::optional<std::vector<WebAddress::QueryItem>> WebAddress::queryItems() const
{
    std::vector<QueryItem> items;
    if (!query) return items;
    // Without this check the loop would report one item with an empty name.
    if (query->empty()) return items;
    std::string_view rest = *query;
    for (;;) {
        // Splitting comes before decoding, so an escaped "%26" or "%3D" stays inside its name or
        // value. "a=1&b&c=" gives a with "1", b without a value and c with an empty one.
        const auto end = rest.find('&');
        const std::string_view item = rest.substr(0, end);
        const auto equals = item.find('=');
        auto name = percentDecoded(item.substr(0, equals));
        if (!name) return std::nullopt;
        std::optional<std::string> value;
        if (equals != std::string_view::npos) {
            value = percentDecoded(item.substr(equals + 1));
            if (!value) return std::nullopt;
        }
        items.emplace_back(std::move(*name), std::move(value));
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return items;
}

std::string WebAddress::percentEncoded(std::string_view text, std::string_view keep)
{
    constexpr char digits[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size());
    for (const char character : text) {
        if (isLetter(character) || isDigit(character) || keep.find(character) != std::string_view::npos) {
            encoded.push_back(character);
        } else {
            // The unsigned cast keeps the shift from producing a negative index for bytes above
            // 0x7F. The byte 0xC3 becomes "%C3".
            const auto byte = static_cast<unsigned char>(character);
            encoded.push_back('%');
            encoded.push_back(digits[byte >> 4]);
            encoded.push_back(digits[byte & 0x0F]);
        }
    }
    return encoded;
}

std::optional<std::string> WebAddress::percentDecoded(std::string_view text)
{
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t index = 0; index < text.size(); ++index) {
        if (text[index] != '%') {
            decoded.push_back(text[index]);
            continue;
        }
        if (index + 2 >= text.size() || hexValue(text[index + 1]) < 0 || hexValue(text[index + 2]) < 0)
            return std::nullopt;
        decoded.push_back(static_cast<char>(hexValue(text[index + 1]) * 16 + hexValue(text[index + 2])));
        // Skips the two digits; the loop's own step moves past the "%".
        index += 2;
    }
    // Checked on the whole result, since one character may be spread over several escapes, as in
    // "%C3%A9".
    if (!isUTF8(decoded)) return std::nullopt;
    return decoded;
}

std::string WebAddress::form(const std::map<std::string, std::string>& fields)
{
    std::string body;
    for (const auto& [name, value] : fields) {
        // Every field adds at least "=", so an empty body means that this is the first field, even
        // when a name is empty. The field "a b" with the value "1&2" gives "a%20b=1%262".
        if (!body.empty()) body += '&';
        body += percentEncoded(name, "-._~");
        body += '=';
        body += percentEncoded(value, "-._~");
    }
    return body;
}

}  // namespace tarnel
