/*
 * Recognises and reads the application's search links. isSearchLink() is the lenient test and
 * read() the strict one; both take the authority from linkAuthority(), so they agree on the
 * scheme. read() cuts the query into raw pairs first, percent-decodes the values next, and checks
 * the search text last, after its white space is collapsed. The first rule a link breaks ends the
 * reading with a thrown TarnelError.
 */
#include "core/shell/TarnelSearchLink.h"

#include "core/common/TarnelError.h"
#include "core/common/Text.h"

#include <unicode/uchar.h>

#include <optional>
#include <vector>

namespace tarnel {

namespace {

// Being noreturn, it lets read() use its optionals right after the check that refuses empty ones.
[[noreturn]] void refuseLink(std::string_view why) { throw TarnelError(TarnelSearchLink::refusal(why)); }

// The text between "://" and the first "/", "?" or "#", when the text begins with the scheme.
std::optional<std::u32string> linkAuthority(const std::u32string& scalars)
{
    // Only the prefix is lower-cased for the comparison; the authority comes back as written, so
    // callers fold its case themselves.
    const std::u32string expected = text::scalars(TarnelSearchLink::scheme() + "://");
    if (scalars.size() < expected.size()) return std::nullopt;
    if (text::scalars(text::lowercased(text::utf8(scalars.substr(0, expected.size())))) != expected) return std::nullopt;
    const auto end = scalars.find_first_of(U"/?#", expected.size());
    return scalars.substr(expected.size(), end == std::u32string::npos ? std::u32string::npos : end - expected.size());
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Percent-decoded UTF-8; nothing for a bad escape or bytes that are not UTF-8. "+" stays "+".
std::optional<std::string> percentDecoded(std::string_view value)
{
    std::string bytes;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '%') {
            bytes += value[i];
            continue;
        }
        // Both digits must be there: "%4" is refused, while "%41" becomes "A".
        if (i + 2 >= value.size()) return std::nullopt;
        const int high = hexValue(value[i + 1]);
        const int low = hexValue(value[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes += static_cast<char>(high * 16 + low);
        i += 2;
    }
    // Ill-formed UTF-8 comes back from the round trip changed.
    if (text::utf8(text::scalars(bytes)) != bytes) return std::nullopt;
    return bytes;
}

}  // namespace

std::string TarnelSearchLink::refusal(std::string_view why)
{
    return "This search link can't be opened: " + std::string(why);
}

// linkAuthority() compares lower-cased text with this, so a capital left in it would make every
// link fail.
std::string TarnelSearchLink::scheme() { return text::lowercased(TARNEL_RELEASE_BUNDLE_ID); }

bool TarnelSearchLink::isSearchLink(std::string_view url)
{
    const auto authority = linkAuthority(text::scalars(url));
    if (!authority) return false;
    std::u32string named = *authority;
    // User information ends at the last "@" and is cut before the port, since it may hold a colon
    // itself: "me:x@OPEN:80" comes down to "open". read() refuses such an authority, as it
    // compares the whole of it.
    if (const auto at = named.rfind(U'@'); at != std::u32string::npos) named = named.substr(at + 1);
    if (const auto colon = named.find(U':'); colon != std::u32string::npos) named = named.substr(0, colon);
    return text::lowercased(text::utf8(named)) == host;
}

TarnelSearchLink TarnelSearchLink::read(std::string_view url)
{
    if (url.size() > maximumURLLength) refuseLink("it is too long.");
    const std::u32string scalars = text::scalars(url);
    const auto authority = linkAuthority(scalars);
    if (!authority || text::lowercased(text::utf8(*authority)) != host) refuseLink("it isn't a Tarnel search link.");
    const std::u32string rest = scalars.substr(text::scalars(scheme() + "://").size() + authority->size());
    // Even a lone "/" after the host is refused. An empty rest passes here but fails below for
    // want of a pair.
    if (!rest.empty() && rest.front() != U'?') refuseLink("it isn't a Tarnel search link.");
    const std::string query = rest.empty() ? std::string() : text::utf8(rest.substr(1));
    if (query.find('#') != std::string::npos) refuseLink("it isn't a Tarnel search link.");

    std::optional<std::string> modeValue;
    std::optional<std::string> textValue;
    std::size_t start = 0;
    // Splitting comes before decoding, so "q=a%26b" keeps its ampersand and gives "a&b". An empty
    // piece, as after a trailing "&", has no "=" and is refused.
    for (;;) {
        const auto end = query.find('&', start);
        const std::string piece = query.substr(start, end == std::string::npos ? std::string::npos : end - start);
        const auto equals = piece.find('=');
        if (equals == std::string::npos) refuseLink("it needs mode and q, once each.");
        const std::string key = piece.substr(0, equals);
        // Keys are compared undecoded. A slot filled with an empty value still counts as taken, so
        // "q=&q=x" is refused as a repeat.
        std::optional<std::string>* slot = key == "mode" ? &modeValue : key == "q" ? &textValue : nullptr;
        if (!slot || slot->has_value()) refuseLink("it needs mode and q, once each.");
        *slot = piece.substr(equals + 1);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    if (!modeValue || !textValue) refuseLink("it needs mode and q, once each.");
    const auto mode = percentDecoded(*modeValue);
    const auto words = mode ? percentDecoded(*textValue) : std::nullopt;
    if (!mode || !words) refuseLink("it isn't readable.");
    const auto searchMode = searchModeFromRaw(*mode);
    if (!searchMode) refuseLink("its search mode isn't one of Tarnel's.");
    // Collapsing comes before the remaining checks: text of blanks alone counts as empty, the
    // limit applies to the collapsed text, and tabs or line breaks have become spaces before
    // control characters are looked for.
    std::string collapsed = collapsingWhitespace(*words);
    if (collapsed.empty()) refuseLink("its search text is empty.");
    if (text::utf16Length(collapsed) > maximumQueryLength)
        refuseLink("its search text is longer than " + std::to_string(maximumQueryLength) + " characters.");
    // Format characters are invisible too, such as the zero-width joiner U+200D; they are not
    // white space, so collapsing leaves them in.
    for (const char32_t scalar : text::scalars(collapsed)) {
        const auto type = u_charType(static_cast<UChar32>(scalar));
        if (type == U_CONTROL_CHAR || type == U_FORMAT_CHAR) refuseLink("its search text has control characters.");
    }
    return {*searchMode, std::move(collapsed)};
}

std::string TarnelSearchLink::collapsingWhitespace(std::string_view textValue)
{
    std::u32string result;
    std::u32string word;
    for (const char32_t scalar : text::scalars(textValue)) {
        if (u_hasBinaryProperty(static_cast<UChar32>(scalar), UCHAR_WHITE_SPACE)) {
            // The space goes in front of a word, and only once there is a result, so none is left
            // at either end: "  a \t b " gives "a b".
            if (!word.empty()) result += (result.empty() ? U"" : U" ") + word;
            word.clear();
        } else {
            word += scalar;
        }
    }
    // The last word has no white space after it to flush it in the loop.
    if (!word.empty()) result += (result.empty() ? U"" : U" ") + word;
    return text::utf8(result);
}

}  // namespace tarnel
