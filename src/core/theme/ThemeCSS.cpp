/*
 * Strips from a CSS text whatever could load something, run script or close its style element, by
 * repeating one pipeline until it changes nothing. sanitize cuts the input to length, then
 * alternates once, which does the rewriting, with withinLimit, which trims what the rewriting made
 * longer. The order inside once matters: escapes and comments go first so that later patterns see
 * the joined words, and picture calls hide behind numbered markers while other loading calls are
 * disabled. The compiled patterns are shared between calls; the rest of the working state is local
 * to one call.
 */
#include "core/theme/ThemeCSS.h"

#include "core/common/Text.h"

#include <unicode/regex.h>
#include <unicode/unistr.h>

#include <array>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace tarnel::ThemeCSS {

namespace {

// The confirming pass counts too: a text may change in at most seven passes and must come out of
// the eighth unchanged.
constexpr int maxPasses = 8;
// Fits one UTF-16 unit, so the cast in withoutEscapes loses nothing. The marker pattern spells the
// same value and has to change with it.
constexpr UChar32 markerCharacter = 0xE000;
const std::string spaceClass =
    "[\\u0009-\\u000D\\u0020\\u00A0\\u1680\\u2000-\\u200A\\u2028\\u2029\\u202F\\u205F\\u3000\\uFEFF]";

bool isCSSSpace(UChar32 c)
{
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) ||
           c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

bool isCSSWordCharacter(UChar32 c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

// The case-blind form of a word: every ASCII letter a class of both cases, everything else escaped.
std::string either(std::string_view word)
{
    // For example, "url" becomes "[uU][rR][lL]" and "svg+xml" gets its plus sign escaped.
    std::string pattern;
    for (const char c : word) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
            const char lower = static_cast<char>(c | 0x20);
            pattern += '[';
            pattern += lower;
            pattern += static_cast<char>(lower - 'a' + 'A');
            pattern += ']';
        } else if (c >= '0' && c <= '9') {
            // Digits stay bare because a backslash before a digit would be read as a back
            // reference.
            pattern += c;
        } else {
            pattern += '\\';
            pattern += c;
        }
    }
    return pattern;
}

// The alternation has no group of its own, so callers wrap it in (?:...); otherwise a prefix such
// as "@" would bind to the first word only.
std::string eitherOf(std::initializer_list<std::string_view> words)
{
    std::string pattern;
    for (const auto word : words) {
        if (!pattern.empty()) pattern += '|';
        pattern += either(word);
    }
    return pattern;
}

struct CSSPatterns {
    std::unique_ptr<icu::RegexPattern> closeStyle;
    std::unique_ptr<icu::RegexPattern> atRules;
    std::unique_ptr<icu::RegexPattern> fontFace;
    std::unique_ptr<icu::RegexPattern> urlCall;
    std::unique_ptr<icu::RegexPattern> pictureURL;
    std::unique_ptr<icu::RegexPattern> loadingCall;
    std::unique_ptr<icu::RegexPattern> marker;
    std::unique_ptr<icu::RegexPattern> scriptCall;
    std::unique_ptr<icu::RegexPattern> binding;
};

std::unique_ptr<icu::RegexPattern> compiled(const std::string& pattern)
{
    UErrorCode status = U_ZERO_ERROR;
    UParseError error;
    std::unique_ptr<icu::RegexPattern> result(
        icu::RegexPattern::compile(icu::UnicodeString::fromUTF8(pattern), 0, error, status));
    if (U_FAILURE(status) || !result) std::abort();  // a constant pattern that does not compile is a bug
    return result;
}

const CSSPatterns& patterns()
{
    // Built once, on first use, and the language makes that initialisation thread-safe. Matching
    // state lives in the matchers, which are created per call.
    static const CSSPatterns built = [] {
        CSSPatterns p;
        p.closeStyle = compiled("<" + either("/style"));
        p.atRules = compiled("@(?:" + eitherOf({"import", "charset", "namespace"}) + ")(?![A-Za-z0-9_])[^;{}]*;?");
        // The closing brace is optional, so an unclosed "@font-face{src:x" is removed as well.
        p.fontFace = compiled("@" + either("font-face") + "(?![A-Za-z0-9_])[^{}]*(?:\\{[^{}]*\\}?)?");
        p.urlCall = compiled(either("url") + "\\(([^)]*)\\)");
        p.pictureURL = compiled("^" + either("data:image/") +
                                "(?:" + eitherOf({"png", "jpeg", "jpg", "gif", "webp", "avif", "svg+xml"}) + ")[;,]");
        // The lookbehind keeps longer names such as "curl(" out, while the optional prefix still
        // catches "-webkit-image-set(".
        p.loadingCall = compiled("(?<![A-Za-z0-9_-])(?:-[A-Za-z]+-)?(?:" +
                                 eitherOf({"url", "image-set", "image", "cross-fade", "element", "src"}) + ")" +
                                 spaceClass + "*\\(");
        p.marker = compiled("\\uE000([0-9]+)\\uE000");
        p.scriptCall = compiled(either("expression") + spaceClass + "*\\(");
        p.binding = compiled(either("-moz-binding") + spaceClass + "*:|" + either("behavior") + spaceClass + "*:");
        return p;
    }();
    return built;
}

using Replacement = std::function<icu::UnicodeString(const icu::RegexMatcher&)>;

// Every non-overlapping match, left to right, replaced by what `replace` gives (taken literally).
// Only the text before `searchEnd` is searched; the rest is kept as it is.
icu::UnicodeString replaceEach(const icu::RegexPattern& pattern, const icu::UnicodeString& text,
                               const Replacement& replace, int32_t searchEnd = -1)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> matcher(pattern.matcher(text, status));
    // On an ICU error the text is handed back unchanged; an error during the search likewise ends
    // the loop and the remainder is copied as it is.
    if (U_FAILURE(status)) return text;
    if (searchEnd >= 0) matcher->region(0, searchEnd, status);
    icu::UnicodeString out;
    int32_t kept = 0;
    while (matcher->find(status) && U_SUCCESS(status)) {
        const int32_t start = matcher->start(status);
        const int32_t end = matcher->end(status);
        out.append(text, kept, start - kept);
        out.append(replace(*matcher));
        kept = end;
    }
    out.append(text, kept, text.length() - kept);
    return out;
}

icu::UnicodeString replaceAll(const icu::RegexPattern& pattern, const icu::UnicodeString& text, const char* literal)
{
    const icu::UnicodeString replacement = icu::UnicodeString::fromUTF8(literal);
    return replaceEach(pattern, text, [&replacement](const icu::RegexMatcher&) { return replacement; });
}

icu::UnicodeString trimCSSSpaces(const icu::UnicodeString& text)
{
    int32_t start = 0;
    int32_t end = text.length();
    while (start < end && isCSSSpace(text.char32At(start))) start = text.moveIndex32(start, 1);
    while (end > start && isCSSSpace(text.char32At(text.moveIndex32(end, -1)))) end = text.moveIndex32(end, -1);
    return icu::UnicodeString(text, start, end - start);
}

icu::UnicodeString withoutEscapes(const icu::UnicodeString& text)
{
    icu::UnicodeString out;
    for (int32_t i = 0; i < text.length(); ++i) {
        const char16_t c = text.charAt(i);
        if (c != 0 && c != u'\\' && c != char16_t(markerCharacter)) out.append(c);
    }
    return out;
}

icu::UnicodeString withoutComments(const icu::UnicodeString& text)
{
    icu::UnicodeString out;
    int32_t position = 0;
    while (position < text.length()) {
        const int32_t open = text.indexOf(u"/*", position);
        if (open < 0) break;
        const int32_t close = text.indexOf(u"*/", open + 2);
        if (close < 0) break;
        out.append(text, position, open - position);
        const int32_t after = close + 2;
        const bool wordBefore = out.length() > 0 && isCSSWordCharacter(out.char32At(out.length() - 1));
        const bool wordAfter = after < text.length() && isCSSWordCharacter(text.char32At(after));
        if (wordBefore && wordAfter) out.append(u' ');
        position = after;
    }
    out.append(text, position, text.length() - position);
    return out;
}

icu::UnicodeString keptPictureCalls(const icu::UnicodeString& text, std::vector<icu::UnicodeString>& kept)
{
    const CSSPatterns& p = patterns();
    // The pattern needs a closing parenthesis, so nothing after the last one can match. Leaving
    // that tail out spares each unclosed "url(" a scan to the end of the text.
    const int32_t lastParen = text.lastIndexOf(u')');
    if (lastParen < 0) return text;
    return replaceEach(
        *p.urlCall, text,
        [&kept, &p](const icu::RegexMatcher& call) {
            UErrorCode status = U_ZERO_ERROR;
            icu::UnicodeString argument = trimCSSSpaces(call.group(1, status));
            // The length check stops a lone quote from being taken as both the opening and the
            // closing one.
            const char16_t first = argument.length() >= 2 ? argument.charAt(0) : 0;
            if ((first == u'\'' || first == u'"') && argument.charAt(argument.length() - 1) == first) {
                argument = trimCSSSpaces(icu::UnicodeString(argument, 1, argument.length() - 2));
            }
            std::unique_ptr<icu::RegexMatcher> picture(p.pictureURL->matcher(argument, status));
            const bool isPicture = U_SUCCESS(status) && picture->find(status);
            const bool unsafe = argument.indexOf(u'\n') >= 0 || argument.indexOf(u'\f') >= 0 ||
                                argument.indexOf(u'\r') >= 0 || argument.indexOf(u'(') >= 0;
            if (!isPicture || unsafe) return icu::UnicodeString(u"none");
            // Inner quotes are dropped because the argument is quoted again below, and one left
            // inside would end that string early.
            argument.findAndReplace(u"\"", u"");
            kept.push_back(u"url(\"" + argument + u"\")");
            // The marker carries the index into kept: the first picture becomes a 0 between two
            // marker characters.
            icu::UnicodeString marker;
            marker.append(markerCharacter);
            marker.append(icu::UnicodeString::fromUTF8(std::to_string(kept.size() - 1)));
            marker.append(markerCharacter);
            return marker;
        },
        lastParen + 1);
}

icu::UnicodeString balancedBraces(const icu::UnicodeString& text)
{
    icu::UnicodeString out;
    int depth = 0;
    for (int32_t i = 0; i < text.length(); ++i) {
        const char16_t c = text.charAt(i);
        if (c == u'{') {
            ++depth;
        } else if (c == u'}') {
            if (depth == 0) {
                out.append(u' ');
                continue;
            }
            --depth;
        }
        out.append(c);
    }
    for (; depth > 0; --depth) out.append(u'}');
    return out;
}

icu::UnicodeString once(const icu::UnicodeString& input)
{
    const CSSPatterns& p = patterns();
    // Escapes go before comments, since dropping a backslash can create a comment delimiter. This
    // step also removes marker characters from the input, so those found later come from
    // keptPictureCalls.
    icu::UnicodeString text = withoutComments(withoutEscapes(input));
    text = replaceAll(*p.closeStyle, text, " ");
    text = replaceAll(*p.atRules, text, " ");
    text = replaceAll(*p.fontFace, text, " ");
    std::vector<icu::UnicodeString> kept;
    text = keptPictureCalls(text, kept);
    // Runs while pictures are hidden behind markers; otherwise their own "url(" would be turned
    // into "none(" too.
    text = replaceAll(*p.loadingCall, text, "none(");
    text = replaceEach(*p.marker, text, [&kept](const icu::RegexMatcher& marker) {
        UErrorCode status = U_ZERO_ERROR;
        std::string digits;
        marker.group(1, status).toUTF8String(digits);
        // At most nine digits reach stoul, which keeps it in range; a longer number becomes an
        // index past the end and yields empty text.
        const std::size_t index = digits.size() < 10 ? std::stoul(digits) : kept.size();
        return index < kept.size() ? kept[index] : icu::UnicodeString();
    });
    text = replaceAll(*p.scriptCall, text, "none(");
    text = replaceAll(*p.binding, text, "--blocked:");
    // Comes last because the earlier removals can take away one brace of a pair. A stray "}a{b"
    // ends as " a{b}".
    return balancedBraces(text);
}

icu::UnicodeString withinLimit(const icu::UnicodeString& text)
{
    if (static_cast<std::size_t>(text.countChar32()) <= maxLength) return text;
    int depth = 0;
    std::size_t position = 0;
    int32_t index = 0;
    while (index < text.length()) {
        const UChar32 c = text.char32At(index);
        int after = depth;
        if (c == '{') ++after;
        if (c == '}' && after > 0) --after;
        ++position;
        // Room is reserved for the closing braces still owed. With a limit of 5, "a{bcde}" stops
        // before "d", where 5 + 1 exceeds the limit, and becomes "a{bc}".
        if (position + static_cast<std::size_t>(after) > maxLength) break;
        depth = after;
        index = text.moveIndex32(index, 1);
    }
    icu::UnicodeString out(text, 0, index);
    for (; depth > 0; --depth) out.append(u'}');
    return out;
}

}  // namespace

std::string sanitize(std::string_view css)
{
    std::u32string scalars = text::scalars(css);
    // Bounds the work of the passes, and keeps the byte count at 4 * 16384 = 65536 or less, which
    // fits the int32_t cast below.
    if (scalars.size() > maxLength) scalars.resize(maxLength);
    const std::string cut = text::utf8(scalars);
    icu::UnicodeString current =
        icu::UnicodeString::fromUTF8(icu::StringPiece(cut.data(), static_cast<int32_t>(cut.size())));
    for (int pass = 0; pass < maxPasses; ++pass) {
        const icu::UnicodeString next = withinLimit(once(current));
        if (next == current) {
            std::string out;
            current.toUTF8String(out);
            return out;
        }
        current = next;
    }
    return {};
}

}  // namespace tarnel::ThemeCSS
