// Recipients, message checks and the HTML body of Books e-mails.
#include "core/messages/CustomerMessages.h"

#include "core/common/Text.h"

#include <algorithm>
#include <array>
#include <utility>

namespace tarnel {

namespace {

// A plain range test, because std::isdigit is undefined for negative char values, which UTF-8
// bytes can be.
bool isASCIIDigit(char character) { return character >= '0' && character <= '9'; }

bool isMessageSpace(char32_t scalar) { return text::isWhitespaceOrNewline(scalar); }

// A link may not end on these; they stay outside it as the sentence's own punctuation.
bool endsSentence(char32_t scalar) { return std::u32string_view(U".,;:!?)").find(scalar) != std::u32string_view::npos; }

// Addresses never hold "<", ">" or a double quote (RFC 3986), so their escaped forms end a link: an
// address typed in quotes or angle brackets links without them.
bool endsAddress(std::u32string_view text, std::size_t position)
{
    // The text is already escaped here, so a typed quote arrives as "&quot;". "&amp;" is not among
    // the endings, so an address with several query parameters stays whole.
    const std::u32string_view rest = text.substr(position);
    return rest.starts_with(U"&lt;") || rest.starts_with(U"&gt;") || rest.starts_with(U"&quot;");
}

// Reads each input character once, so the "&" of an entity is not escaped again: "a<b&c" gives
// "a&lt;b&amp;c". Double quotes must be escaped because linked() puts addresses inside href="...".
std::u32string escapedHTML(std::u32string_view text)
{
    static constexpr std::array<std::pair<char32_t, std::u32string_view>, 5> entities{
        {{U'&', U"&amp;"}, {U'<', U"&lt;"}, {U'>', U"&gt;"}, {U'"', U"&quot;"}, {U'\'', U"&#39;"}}};
    std::u32string out;
    out.reserve(text.size());
    for (const char32_t scalar : text) {
        const auto entity =
            std::find_if(entities.begin(), entities.end(), [scalar](const auto& pair) { return pair.first == scalar; });
        if (entity == entities.end()) {
            out += scalar;
        } else {
            out += entity->second;
        }
    }
    return out;
}

// Each https address made an anchor: the longest run without space or "<" that does not end on
// sentence punctuation.
std::u32string linked(std::u32string_view text)
{
    constexpr std::u32string_view scheme = U"https://";
    std::u32string out;
    std::size_t position = 0;
    while (position < text.size()) {
        if (text.substr(position, scheme.size()) == scheme) {
            // The search starts after the scheme, and trimming stops there too, so the scheme's
            // own characters are never cut off.
            std::size_t end = position + scheme.size();
            while (end < text.size() && !isMessageSpace(text[end]) && text[end] != U'<' && !endsAddress(text, end))
                ++end;
            while (end > position + scheme.size() && endsSentence(text[end - 1])) --end;
            // At least two characters must remain after the scheme. Otherwise the text is copied
            // one character at a time and the scan goes on.
            if (end >= position + scheme.size() + 2) {
                const std::u32string_view link = text.substr(position, end - position);
                out += U"<a href=\"";
                out += link;
                out += U"\">";
                out += link;
                out += U"</a>";
                position = end;
                continue;
            }
        }
        out += text[position++];
    }
    return out;
}

// CR LF, a lone CR and a lone LF each become one tag, so "a\r\n\nb" gets two.
std::u32string lineBreaksAsTags(std::u32string_view text)
{
    std::u32string out;
    for (std::size_t index = 0; index < text.size(); ++index) {
        if (text[index] == U'\r') {
            if (index + 1 < text.size() && text[index + 1] == U'\n') ++index;
            out += U"<br>";
        } else if (text[index] == U'\n') {
            out += U"<br>";
        } else {
            out += text[index];
        }
    }
    return out;
}

bool blank(std::string_view text) { return text::trimmed(text).empty(); }

}  // namespace

// Separators are dropped and the digit count decides: "(617) 555-0134" and "1 617 555 0134" both
// give "+16175550134". Numbers of other countries need the "+".
std::optional<std::string> phoneNumber(std::string_view typed)
{
    const std::string trimmed = text::trimmed(typed);
    if (trimmed.empty() || text::utf16Length(trimmed) > 32) return std::nullopt;
    // Allows a plus at the front alone, so letters or an extension such as "x12" refuse the
    // number. Text of punctuation alone passes here and fails on its digit count below.
    if (!text::matchesWholly("\\+?[0-9\\s().-]+", trimmed)) return std::nullopt;
    std::string digits;
    for (const char character : trimmed) {
        if (isASCIIDigit(character)) digits += character;
    }
    const bool plus = trimmed.front() == '+';
    // Ten digits after a "+" are not a US number without its country code; they go on to the
    // international rule at the end.
    if (digits.size() == 10 && !plus) {
        // An area code can't start with 0 or 1.
        if (digits[0] < '2') return std::nullopt;
        return "+1" + digits;
    }
    // Returns either way, so a "+1" number with a bad area code can't slip through the
    // international rule.
    if (digits.size() == 11 && digits[0] == '1') {
        if (digits[1] < '2') return std::nullopt;
        return "+" + digits;
    }
    if (!plus || digits.size() < 8 || digits.size() > 15 || digits[0] == '0') return std::nullopt;
    return "+" + digits;
}

// Twelve characters are "+1" and ten digits, cut into 3, 3 and 4.
std::string displayPhone(std::string_view number)
{
    if (number.size() != 12 || number.substr(0, 2) != "+1" || !text::isASCIIDigits(number.substr(2))) {
        return std::string(number);
    }
    const std::string_view digits = number.substr(2);
    return "(" + std::string(digits.substr(0, 3)) + ") " + std::string(digits.substr(3, 3)) + "-" +
           std::string(digits.substr(6));
}

std::optional<std::vector<std::string>> emailAddresses(std::string_view field)
{
    std::vector<std::string> pieces;
    std::u32string piece;
    for (const char32_t scalar : text::scalars(field)) {
        if (isMessageSpace(scalar) || scalar == U',' || scalar == U';') {
            if (!piece.empty()) pieces.push_back(text::utf8(piece));
            piece.clear();
        } else {
            piece += scalar;
        }
    }
    if (!piece.empty()) pieces.push_back(text::utf8(piece));
    // Counted before repeats are removed: eleven copies of one address are refused.
    if (pieces.empty() || pieces.size() > 10) return std::nullopt;

    // The domain needs at least one dot, so "a@localhost" fails. Its labels have up to 63
    // characters and no hyphen at either end.
    static constexpr std::string_view addressPattern =
        "[A-Za-z0-9.!#$%&'*+/=?^_`{|}~-]+@[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?"
        "(?:\\.[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?)+";
    std::vector<std::string> addresses;
    for (const std::string& candidate : pieces) {
        // One bad address refuses the whole field, so no recipient is dropped silently.
        if (text::utf16Length(candidate) > 254 || !text::matchesWholly(addressPattern, candidate)) return std::nullopt;
        std::string lower = text::lowercased(candidate);
        if (std::find(addresses.begin(), addresses.end(), lower) == addresses.end())
            addresses.push_back(std::move(lower));
    }
    return addresses;
}

std::optional<std::string> recipientKey(MessageChannel channel, std::string_view to)
{
    if (channel == MessageChannel::text) return phoneNumber(to);
    auto addresses = emailAddresses(to);
    if (!addresses) return std::nullopt;
    std::sort(addresses->begin(), addresses->end());
    return text::joined(*addresses, ",");
}

namespace CustomerMessages {

// Escaping must come first, or it would turn the anchor and break tags into visible text.
std::string emailHTML(std::string_view plain)
{
    const std::u32string escaped = escapedHTML(text::scalars(plain));
    return text::utf8(lineBreaksAsTags(linked(escaped)));
}

// Checks run in the order recipient, subject, body, and the first failure is returned. The subject
// is ignored for texts.
std::optional<std::string> problem(MessageChannel channel, std::string_view to, std::string_view subject,
                                   std::string_view body)
{
    if (channel == MessageChannel::email) {
        if (!emailAddresses(to)) return "Enter the customer's email address. Separate several with commas.";
        if (blank(subject)) return "Enter a subject.";
        // Limits are inclusive and count UTF-16 units: 250 passes, 251 doesn't, and an emoji
        // outside the basic plane counts as two.
        if (text::utf16Length(subject) > 250) return "Shorten the subject.";
        if (blank(body)) return "Write the email message.";
        if (text::utf16Length(body) > 20000) return "Shorten the email message.";
        return std::nullopt;
    }
    if (!phoneNumber(to)) return "Enter the customer's mobile number with its area code.";
    if (blank(body)) return "Write the text message.";
    if (const std::size_t length = text::utf16Length(body); length > ZohoVoice::maxLength) {
        return "The text is " + std::to_string(length) + " characters; Zoho Voice sends up to " +
               std::to_string(ZohoVoice::maxLength) + ". Shorten it.";
    }
    return std::nullopt;
}

// Two absent contacts count as equal. A contact that was added since gets the "changed" sentence;
// a removed one has its own.
std::optional<std::string> repChanged(const std::optional<SalesRep>& filled, const std::optional<SalesRep>& now)
{
    if (filled == now) return std::nullopt;
    if (filled && !now) {
        return "Your contact was removed from your Brimmoral account since this message was filled in. Check the call "
               "line and signature, then send again.";
    }
    return "Your contact changed in your Brimmoral account since this message was filled in. Check the call line and "
           "signature, then send again.";
}

}  // namespace CustomerMessages

}  // namespace tarnel
