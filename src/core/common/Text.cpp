/*
 * Works on UTF-8 text through ICU: case, folding, white space, user-perceived characters,
 * collation and regular expressions. Many functions answer plain ASCII straight from the bytes;
 * other text is converted to ICU's UTF-16 form, worked on there and converted back. Collators, the
 * character iterator and regex matchers are kept per thread and reused, so a pointer to one must
 * stay on its thread and each use sets its own text first. A compiled `Regex` is shared, while
 * each search borrows the thread's matcher for it.
 */
#include "core/common/Text.h"

#include "core/common/Format.h"

#include <unicode/brkiter.h>
#include <unicode/coll.h>
#include <unicode/normalizer2.h>
#include <unicode/regex.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utext.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <map>
#include <memory>
#include <numeric>
#include <unordered_map>

namespace tarnel::text {

namespace {

// Bytes that are not well-formed UTF-8 become U+FFFD, so converting there and back can change a
// broken text and its length.
icu::UnicodeString unicode(std::string_view text)
{
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

std::string toUtf8(const icu::UnicodeString& text)
{
    std::string out;
    text.toUTF8String(out);
    return out;
}

// Covers nonspacing, spacing and enclosing marks alike.
bool isMark(UChar32 c) { return (U_GET_GC_MASK(c) & U_GC_M_MASK) != 0; }

// One collator per locale, ordering and thread: collators are costly to open and not safe to
// share while used. Case is ignored and accents count; `numeric` compares digits as numbers.
icu::Collator* localeCollator(bool numeric)
{
    thread_local std::map<std::pair<std::string, bool>, std::unique_ptr<icu::Collator>> collators;
    // Read at each call, so a change of the current locale takes effect at once; the collators of
    // earlier locales stay in the map.
    std::string locale = Format::currentLocale();
    // The POSIX locale collates by code point; the user-facing order is the English one.
    if (locale == "en_US_POSIX") locale = "en_US";
    // The first use of a pair makes an empty entry, filled below. Map entries do not move when
    // others are added, and the collator is held by pointer, so a pointer handed out earlier stays
    // valid.
    auto& collator = collators[{locale, numeric}];
    if (!collator) {
        UErrorCode status = U_ZERO_ERROR;
        collator.reset(icu::Collator::createInstance(icu::Locale(locale.c_str()), status));
        // A locale ICU cannot serve is ordered by the root collation; the status is cleared first,
        // since ICU calls do nothing when handed a failed one.
        if (U_FAILURE(status) || !collator) {
            status = U_ZERO_ERROR;
            collator.reset(icu::Collator::createInstance(icu::Locale::getRoot(), status));
        }
        collator->setStrength(icu::Collator::SECONDARY);
        collator->setAttribute(UCOL_NUMERIC_COLLATION, numeric ? UCOL_ON : UCOL_OFF, status);
    }
    return collator.get();
}

icu::Collator* standardCollator() { return localeCollator(true); }

int collatorCompare(icu::Collator* collator, std::string_view a, std::string_view b)
{
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult result =
        collator->compareUTF8(icu::StringPiece(a.data(), static_cast<int32_t>(a.size())),
                              icu::StringPiece(b.data(), static_cast<int32_t>(b.size())), status);
    return result == UCOL_LESS ? -1 : (result == UCOL_GREATER ? 1 : 0);
}

bool isPlainASCII(std::string_view text)
{
    // Without the cast, a signed char would make the bytes from 0x80 on negative, and they would
    // pass as ASCII.
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The matcher refers to `input` without copying it, so the caller must keep that string alive for
// as long as it uses the matcher. Null when the pattern does not compile.
std::unique_ptr<icu::RegexMatcher> matcher(std::string_view pattern, const icu::UnicodeString& input)
{
    UErrorCode status = U_ZERO_ERROR;
    auto result = std::make_unique<icu::RegexMatcher>(unicode(pattern), input, 0, status);
    if (U_FAILURE(status)) return nullptr;
    return result;
}

}  // namespace

bool isWhitespaceOrNewline(char32_t scalar)
{
    // The ASCII white space, without asking ICU: most texts begin and end with ASCII.
    if (scalar < 0x80) return scalar == U' ' || (scalar >= U'\t' && scalar <= U'\r');
    // The Unicode White_Space property: it holds for the no-break space U+00A0 and the ideographic
    // space U+3000, but not for the zero-width space U+200B.
    return u_isUWhiteSpace(static_cast<UChar32>(scalar)) != 0;
}

bool hasControlCharacters(std::string_view text)
{
    for (const char32_t scalar : scalars(text)) {
        // Tab and line feed lie below 0x20, so a text of several lines counts too. 0x7F to 0x9F
        // are DEL and the C1 controls; the line and paragraph separators are named apart because
        // Unicode does not class them as controls.
        if (scalar < 0x20 || (scalar >= 0x7F && scalar <= 0x9F) || scalar == 0x2028 || scalar == 0x2029) return true;
    }
    return false;
}

bool isAlphanumeric(char32_t scalar)
{
    // Marks are included, so that a letter written as a base and a combining accent is
    // alphanumeric throughout.
    return (U_GET_GC_MASK(static_cast<UChar32>(scalar)) & (U_GC_L_MASK | U_GC_M_MASK | U_GC_N_MASK)) != 0;
}

std::string joined(const std::vector<std::string>& texts, std::string_view separator)
{
    std::string result;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i > 0) result += separator;
        result += texts[i];
    }
    return result;
}

// Gives one piece more than there are line feeds: empty text gives one empty line, and "a\n" gives
// "a" and an empty line. A carriage return before the line feed stays on its line.
std::vector<std::string> splitLines(std::string_view text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const auto end = text.find('\n', start);
        lines.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

std::string collapsedWhitespace(std::string_view text)
{
    // Over the bytes, converting nothing: a draw of a long quote collapses every line's texts. Text
    // that is not well-formed UTF-8 goes by its scalars, where what is broken reads as U+FFFD.
    if (text.size() <= INT32_MAX) {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
        // `U8_NEXT` is used with 32-bit offsets here, which is why longer texts skip this path.
        const auto length = static_cast<std::int32_t>(text.size());
        std::string collapsed;
        collapsed.reserve(text.size());
        bool pendingSpace = false;
        bool wellFormed = true;
        for (std::int32_t next = 0; next < length && wellFormed;) {
            const std::int32_t start = next;
            UChar32 scalar = 0;
            U8_NEXT(bytes, next, length, scalar);
            // `U8_NEXT` gives a negative value for a broken sequence; that ends the loop, and what
            // was collected so far is thrown away.
            wellFormed = scalar >= 0;
            if (!wellFormed || isWhitespaceOrNewline(static_cast<char32_t>(scalar))) {
                // White space is only noted, and written once a further character follows. At the
                // start nothing is noted and at the end nothing follows, so both ends come out
                // trimmed: "  a \t b " gives "a b".
                pendingSpace = !collapsed.empty();
                continue;
            }
            if (pendingSpace) collapsed.push_back(' ');
            pendingSpace = false;
            collapsed.append(text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(next - start)));
        }
        if (wellFormed) return collapsed;
    }
    std::u32string collapsed;
    bool pendingSpace = false;
    for (char32_t scalar : scalars(text)) {
        if (isWhitespaceOrNewline(scalar)) {
            pendingSpace = !collapsed.empty();
            continue;
        }
        if (pendingSpace) collapsed.push_back(U' ');
        pendingSpace = false;
        collapsed.push_back(scalar);
    }
    return utf8(collapsed);
}

bool isLetter(char32_t scalar) { return (U_GET_GC_MASK(static_cast<UChar32>(scalar)) & U_GC_L_MASK) != 0; }

bool isNumberCharacter(char32_t scalar) { return (U_GET_GC_MASK(static_cast<UChar32>(scalar)) & U_GC_N_MASK) != 0; }

bool isDecimalDigit(char32_t scalar) { return u_charType(static_cast<UChar32>(scalar)) == U_DECIMAL_DIGIT_NUMBER; }

// ASCII text must be digits alone, so "1.5" and "-1" are no number texts. Other text may hold any
// character of the number categories, fractions and Roman numeral characters such as U+00BD and
// U+2167 among them.
bool isNumberText(std::string_view text)
{
    if (text.empty()) return false;
    if (isPlainASCII(text)) return isASCIIDigits(text);
    const std::u32string all = scalars(text);
    return std::all_of(all.begin(), all.end(), isNumberCharacter);
}

bool isASCIIDigits(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::u32string scalars(std::string_view text)
{
    const icu::UnicodeString source = unicode(text);
    std::u32string out;
    out.reserve(static_cast<std::size_t>(source.length()));
    for (int32_t i = 0; i < source.length();) {
        // Joins a surrogate pair into one scalar; the step below is then two units, so that the
        // second half is not read again by itself.
        const UChar32 c = source.char32At(i);
        out.push_back(static_cast<char32_t>(c));
        i += U16_LENGTH(c);
    }
    return out;
}

std::string utf8(std::u32string_view text)
{
    icu::UnicodeString out;
    for (char32_t c : text) out.append(static_cast<UChar32>(c));
    return toUtf8(out);
}

bool canonicallyEquivalent(std::string_view a, std::string_view b)
{
    if (a == b) return true;
    // Normalization leaves ASCII as it is, so two ASCII texts with different bytes cannot be
    // equivalent.
    if (isPlainASCII(a) && isPlainASCII(b)) return false;
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
    if (U_FAILURE(status)) return false;
    // Both sides are decomposed, so "é" as U+00E9 equals "e" followed by U+0301. A failure of ICU
    // counts as not equivalent.
    const icu::UnicodeString one = nfd->normalize(unicode(a), status);
    const icu::UnicodeString two = nfd->normalize(unicode(b), status);
    return U_SUCCESS(status) && one == two;
}

// A character beyond U+FFFF counts as two, as in the offsets of `utf16Slice` and `Regex::Match`.
std::size_t utf16Length(std::string_view text) { return static_cast<std::size_t>(unicode(text).length()); }

std::string trimmed(std::string_view text)
{
    // Only the characters at the ends are decoded, so long lines cost little.
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    int32_t begin = 0;
    while (begin < length) {
        int32_t next = begin;
        UChar32 c = 0;
        U8_NEXT(bytes, next, length, c);
        // A broken sequence is no white space: trimming stops there and keeps its bytes.
        if (c < 0 || !isWhitespaceOrNewline(static_cast<char32_t>(c))) break;
        begin = next;
    }
    // For text that is white space throughout, `begin` has already reached the end, so the loop
    // below does not run and the result is empty.
    int32_t end = length;
    while (end > begin) {
        // Steps back over at most three continuation bytes to where the last character should
        // begin. For the bytes 61 C2 A0 it goes from the last byte to C2, decodes U+00A0 and moves
        // `end` to 1, leaving "a".
        int32_t previous = end - 1;
        while (previous > begin && (bytes[previous] & 0xC0) == 0x80 && end - previous < 4) --previous;
        int32_t after = previous;
        UChar32 c = 0;
        U8_NEXT(bytes, after, length, c);
        // The decoded character must finish exactly at `end`; otherwise the tail is broken or
        // stray bytes, which stay.
        if (c < 0 || after != end || !isWhitespaceOrNewline(static_cast<char32_t>(c))) break;
        end = previous;
    }
    return std::string(text.substr(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin)));
}

namespace {

// ASCII has no other case mapping than its own letters': spare ICU the common case.
std::string asciiCased(std::string_view text, char first, char last, char target)
{
    std::string out(text);
    for (char& c : out) {
        // With the range starting at 'A' and the target 'a', 'C' becomes 'C' - 'A' + 'a', which is
        // 'c'.
        if (c >= first && c <= last) c = static_cast<char>(c - first + target);
    }
    return out;
}

}  // namespace

std::string lowercased(std::string_view text)
{
    if (isPlainASCII(text)) return asciiCased(text, 'A', 'Z', 'a');
    // The root locale keeps the result independent of the user's language, whose rules for "i" may
    // differ.
    return toUtf8(unicode(text).toLower(icu::Locale::getRoot()));
}
std::string uppercased(std::string_view text)
{
    if (isPlainASCII(text)) return asciiCased(text, 'a', 'z', 'A');
    // The full mapping may lengthen the text: "ß" becomes "SS".
    return toUtf8(unicode(text).toUpper(icu::Locale::getRoot()));
}

std::string capitalized(std::string_view text)
{
    const std::u32string all = scalars(text);
    if (all.empty()) return {};
    // Only the first scalar changes and the rest keeps its case, so "hELLO" becomes "HELLO". The
    // first letter goes through the full mapping and may grow into two.
    return uppercased(utf8(std::u32string_view(all).substr(0, 1))) + utf8(std::u32string_view(all).substr(1));
}

std::string decapitalized(std::string_view text)
{
    const std::u32string all = scalars(text);
    if (all.empty()) return {};
    return lowercased(utf8(std::u32string_view(all).substr(0, 1))) + utf8(std::u32string_view(all).substr(1));
}

std::string folded(std::string_view text, const char* locale)
{
    // Plain ASCII has no diacritics and folds by lower-casing: most catalog text takes this path.
    if (isPlainASCII(text)) return lowercased(text);

    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status)) return std::string(text);

    // Decompose, drop the combining marks (the diacritics), fold case, recompose.
    const icu::UnicodeString decomposed = nfd->normalize(unicode(text), status);
    icu::UnicodeString bare;
    for (int32_t i = 0; i < decomposed.length();) {
        const UChar32 c = decomposed.char32At(i);
        // "é" has become "e" and U+0301 by now, and only "e" is kept. A letter without a
        // decomposition, such as "ø", keeps its stroke.
        if (!isMark(c)) bare.append(c);
        i += U16_LENGTH(c);
    }
    // Turkish and Azeri fold dotted and dotless i their own way.
    const std::string_view language(locale);
    const bool turkic = language.substr(0, 2) == "tr" || language.substr(0, 2) == "az";
    // The code must end after two letters or go on with a separator, so a three-letter language
    // code that merely begins with "tr" is not taken for Turkish. The size test also guards the
    // reading of the third character.
    const bool specialI = turkic && (language.size() == 2 || language[2] == '_' || language[2] == '-');
    bare.foldCase(specialI ? U_FOLD_CASE_EXCLUDE_SPECIAL_I : U_FOLD_CASE_DEFAULT);
    const icu::UnicodeString recomposed = nfc->normalize(bare, status);
    return U_FAILURE(status) ? toUtf8(bare) : toUtf8(recomposed);
}

// Digits count by value, so "item 2" comes before "item 10". Texts that differ only in case give
// 0, so a caller who needs a fixed order for them must break the tie.
int localizedStandardCompare(std::string_view a, std::string_view b)
{
    return collatorCompare(standardCollator(), a, b);
}

// Compares digits one by one, unlike the standard order: "item 10" comes before "item 2".
int localizedCaseInsensitiveCompare(std::string_view a, std::string_view b)
{
    return collatorCompare(localeCollator(false), a, b);
}

std::string widthFolded(std::string_view text)
{
    if (isPlainASCII(text)) return std::string(text);
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfkc = icu::Normalizer2::getNFKCInstance(status);
    if (U_FAILURE(status)) return std::string(text);
    const icu::UnicodeString source = unicode(text);
    icu::UnicodeString out;
    for (int32_t i = 0; i < source.length();) {
        const UChar32 c = source.char32At(i);
        i += U16_LENGTH(c);
        const auto decomposition = u_getIntPropertyValue(c, UCHAR_DECOMPOSITION_TYPE);
        // Only the width variants are mapped; other compatibility forms (ligatures, fractions) stay.
        if (decomposition == U_DT_WIDE || decomposition == U_DT_NARROW) {
            // Fullwidth "A" (U+FF21) becomes "A" and the ideographic space an ordinary one. Each
            // character is mapped by itself and nothing is recomposed afterwards, so a halfwidth
            // kana and its voicing mark stay two characters.
            icu::UnicodeString ordinary;
            if (nfkc->getDecomposition(c, ordinary)) {
                out.append(ordinary);
                continue;
            }
        }
        out.append(c);
    }
    return toUtf8(out);
}

std::string replacedAll(std::string text, std::string_view from, std::string_view to)
{
    // Empty text is found at every position, so the loop below could go on without end.
    if (from.empty()) return text;
    // The search goes on after the inserted text, so a `to` that contains `from` is not replaced
    // again: "a" to "aa" turns "aba" into "aabaa".
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

namespace {

// This thread's iterator over user-perceived characters; none when ICU cannot make one.
icu::BreakIterator* characterBreaks()
{
    UErrorCode status = U_ZERO_ERROR;
    // Made at the thread's first call only. A failure is kept as well, and the callers then count
    // or cut by scalars. All callers on a thread share this one iterator, so each must finish its
    // walk before another sets a new text.
    thread_local std::unique_ptr<icu::BreakIterator> characters(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    return characters.get();
}

}  // namespace

std::optional<std::string> nonEmpty(std::string text)
{
    if (text.empty()) return std::nullopt;
    return text;
}

std::size_t graphemeCount(std::string_view text)
{
    if (isPlainASCII(text)) {
        // CR LF is the one ASCII pair that forms a single cluster.
        std::size_t count = text.size();
        for (std::size_t i = 1; i < text.size(); ++i) {
            // "a\r\nb" has four bytes and counts as three.
            if (text[i - 1] == '\r' && text[i] == '\n') --count;
        }
        return count;
    }
    icu::BreakIterator* characters = characterBreaks();
    const icu::UnicodeString source = unicode(text);
    if (!characters) return static_cast<std::size_t>(source.countChar32());
    characters->setText(source);
    std::size_t count = 0;
    // The walk starts before the first cluster and each step lands on the end of one, so the steps
    // equal the clusters: "e" with U+0301 takes a single step.
    for (int32_t boundary = characters->next(); boundary != icu::BreakIterator::DONE; boundary = characters->next()) {
        ++count;
    }
    return count;
}

std::string firstGraphemes(std::string_view text, std::size_t limit)
{
    // Without a carriage return no two ASCII characters form one cluster, so bytes can be cut
    // directly. With one, the cut might fall between CR and LF.
    if (isPlainASCII(text) && text.find('\r') == std::string_view::npos) return std::string(text.substr(0, limit));
    icu::BreakIterator* characters = characterBreaks();
    const icu::UnicodeString source = unicode(text);
    if (!characters) return firstScalars(text, limit);
    characters->setText(source);
    // Moves only to cluster ends, so the cut never splits a cluster; a limit of 0 leaves it at 0
    // and gives empty text.
    int32_t end = 0;
    for (std::size_t count = 0; count < limit; ++count) {
        const int32_t boundary = characters->next();
        if (boundary == icu::BreakIterator::DONE) break;
        end = boundary;
    }
    std::string prefix;
    source.tempSubString(0, end).toUTF8String(prefix);
    return prefix;
}

std::vector<std::size_t> graphemeBoundaries(std::string_view text)
{
    // The list starts with 0 and gains the end of each cluster, one entry more than there are
    // clusters: "a\r\nb" gives 0, 1, 3, 4, and empty text only 0.
    std::vector<std::size_t> bounds{0};
    // ASCII needs no iterator: left null, it leads to the branch below, which adds up the sizes of
    // the pieces from `graphemes`.
    icu::BreakIterator* characters = isPlainASCII(text) ? nullptr : characterBreaks();
    UErrorCode status = U_ZERO_ERROR;
    UText* utf8 = characters ? utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status) : nullptr;
    if (utf8 && U_SUCCESS(status)) characters->setText(utf8, status);
    if (!utf8 || U_FAILURE(status)) {
        if (utf8) utext_close(utf8);
        std::size_t offset = 0;
        for (const std::string& cluster : graphemes(text)) bounds.push_back(offset += cluster.size());
        return bounds;
    }
    // Over UTF-8 text the iterator's offsets are the text's own byte offsets.
    characters->first();
    for (int32_t boundary = characters->next(); boundary != icu::BreakIterator::DONE; boundary = characters->next())
        bounds.push_back(static_cast<std::size_t>(boundary));
    // The iterator keeps no hold on the closed text: the next use sets a text of its own.
    utext_close(utf8);
    return bounds;
}

std::vector<std::string> graphemes(std::string_view text)
{
    std::vector<std::string> clusters;
    if (isPlainASCII(text)) {
        clusters.reserve(text.size());
        for (std::size_t i = 0; i < text.size(); ++i) {
            const bool crlf = text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n';
            clusters.emplace_back(text.substr(i, crlf ? 2 : 1));
            // The line feed is already in the piece just added, so it is passed over.
            if (crlf) ++i;
        }
        return clusters;
    }
    icu::BreakIterator* characters = characterBreaks();
    const icu::UnicodeString source = unicode(text);
    const auto piece = [&source](int32_t start, int32_t end) {
        std::string cluster;
        // The temporary substring only points into `source`; the conversion to UTF-8 makes the one
        // copy.
        source.tempSubStringBetween(start, end).toUTF8String(cluster);
        return cluster;
    };
    if (!characters) {
        // `moveIndex32` steps by whole code points, so a surrogate pair is not cut in half. Marks
        // do become pieces of their own here.
        for (int32_t at = 0; at < source.length(); at = source.moveIndex32(at, 1))
            clusters.push_back(piece(at, source.moveIndex32(at, 1)));
        return clusters;
    }
    characters->setText(source);
    int32_t start = characters->first();
    for (int32_t boundary = characters->next(); boundary != icu::BreakIterator::DONE; boundary = characters->next()) {
        clusters.push_back(piece(start, boundary));
        start = boundary;
    }
    return clusters;
}

std::vector<std::u32string> graphemeScalars(std::string_view text)
{
    std::vector<std::u32string> clusters;
    for (const std::string& cluster : graphemes(text)) {
        const icu::UnicodeString source = unicode(cluster);
        std::u32string scalars;
        // Goes by code point, so a surrogate pair gives one scalar and not two halves.
        for (int32_t at = 0; at < source.length(); at = source.moveIndex32(at, 1)) scalars.push_back(source.char32At(at));
        clusters.push_back(std::move(scalars));
    }
    return clusters;
}

std::string firstScalars(std::string_view text, std::size_t limit)
{
    // A text has at least as many bytes as scalars, so one this short needs no decoding.
    if (text.size() <= limit) return std::string(text);
    const std::u32string all = scalars(text);
    if (all.size() <= limit) return std::string(text);
    return utf8(std::u32string_view(all).substr(0, limit));
}

namespace {

std::string sortKeyOf(icu::Collator& collator, std::string_view text)
{
    const icu::UnicodeString source = unicode(text);
    // A first guess that spares most texts a second call; it need not be right.
    std::string key(static_cast<std::size_t>(source.length()) * 4 + 16, '\0');
    int32_t length =
        collator.getSortKey(source, reinterpret_cast<uint8_t*>(key.data()), static_cast<int32_t>(key.size()));
    // ICU returns the length needed, terminating zero included, even when the buffer was too
    // small. The second call then has exactly that room.
    if (length > static_cast<int32_t>(key.size())) {
        key.resize(static_cast<std::size_t>(length));
        length = collator.getSortKey(source, reinterpret_cast<uint8_t*>(key.data()), length);
    }
    // Drop the terminating zero byte so keys compare as plain byte strings.
    key.resize(length > 0 ? static_cast<std::size_t>(length - 1) : 0);
    return key;
}

}  // namespace

std::string localizedStandardSortKey(std::string_view text) { return sortKeyOf(*standardCollator(), text); }

std::vector<std::string> localizedStandardSortKeys(const std::vector<std::string_view>& texts)
{
    // Looked up once for the whole list, which spares each text the locale and map lookups.
    icu::Collator& collator = *standardCollator();
    std::vector<std::string> keys;
    keys.reserve(texts.size());
    for (std::string_view text : texts) keys.push_back(sortKeyOf(collator, text));
    return keys;
}

namespace {

bool isPlainSortByte(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '.' || c == '/' || c == ' ';
}

// Appends the byte key of a plain text of at most 64 bytes, in the root collation of these
// characters with numbers compared by value: space, "_", "-", "." and "/" in this order before
// digits before letters, letters without regard to case, digit runs by their value with leading
// zeros not counting (their length, then their digits), a text before every longer text it begins.
// False, with `keys` as it was, for any other text: those take the collator's keys. Written in
// place, since a catalog's every SKU comes through here.
bool appendPlainSortKey(std::string& keys, std::string_view text)
{
    // The limit also lets the length of any digit run fit in the single byte it gets below.
    if (text.size() > 64) return false;
    const std::size_t before = keys.size();
    // A one-digit run takes three bytes, every other byte one.
    keys.resize(before + 3 * text.size());
    char* out = keys.data() + before;
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    for (std::size_t index = 0; index < text.size();) {
        const char c = text[index];
        if (isDigit(c)) {
            // "a9" becomes 61 06 01 39 and "a10" becomes 61 06 02 31 30: the length byte decides,
            // so 9 comes before 10. The last digit is kept even when it is zero, so "000" reads as
            // "0", while "007" and "7" get the same key.
            std::size_t end = index;
            while (end < text.size() && isDigit(text[end])) ++end;
            while (index + 1 < end && text[index] == '0') ++index;
            *out++ = '\x06';
            *out++ = static_cast<char>(end - index);
            for (; index < end; ++index) *out++ = text[index];
            // `index` already stands behind the run, so the increment at the end of the loop must
            // not follow.
            continue;
        }
        if (!isPlainSortByte(c)) {
            // Cuts off the part of this text's key already written, leaving the keys of earlier
            // texts whole.
            keys.resize(before);
            return false;
        }
        switch (c) {
        case ' ':
            *out++ = '\x01';
            break;
        case '_':
            *out++ = '\x02';
            break;
        case '-':
            *out++ = '\x03';
            break;
        case '.':
            *out++ = '\x04';
            break;
        case '/':
            *out++ = '\x05';
            break;
        default:
            *out++ = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        }
        ++index;
    }
    // The room was reserved for the worst case; the unused rest must go, because the next key
    // starts at the end of the string.
    keys.resize(static_cast<std::size_t>(out - keys.data()));
    return true;
}

}  // namespace

// Packs the first eight bytes with the first one highest and zeros after a short text, so "ab"
// gives 0x6162000000000000. When two heads differ, their order as numbers is that of the bytes.
// Equal heads decide nothing, since the texts may differ later on.
std::uint64_t headOf(std::string_view bytes)
{
    std::uint64_t head = 0;
    for (std::size_t index = 0; index < 8; ++index) {
        // Taken as unsigned, as `std::string_view` also compares its characters; signed bytes from
        // 0x80 on would spoil the order.
        head = head << 8U | (index < bytes.size() ? static_cast<unsigned char>(bytes[index]) : 0U);
    }
    return head;
}

// Puts the keys of all texts one behind another in `keys_`, with the end of each in `ends_`. Plain
// byte keys and collator keys cannot be compared with each other, so one text that is not plain
// sends the whole list to the collator. Ends are kept as 32-bit offsets.
LocalizedStandardOrder::LocalizedStandardOrder(std::vector<std::string_view> texts)
{
    ends_.reserve(texts.size());
    const std::string locale = Format::currentLocale();
    if (locale == "en_US_POSIX" || locale.starts_with("en")) {
        std::size_t textBytes = 0;
        for (std::string_view text : texts) textBytes += text.size();
        // Room for half as much again as the texts, since digit runs make keys longer than their
        // texts; more is added if needed.
        keys_.reserve(textBytes + textBytes / 2);
        bool plain = true;
        for (std::string_view text : texts) {
            if (!appendPlainSortKey(keys_, text)) {
                plain = false;
                break;
            }
            ends_.push_back(static_cast<std::uint32_t>(keys_.size()));
        }
        if (plain) return;
    }
    // Long digit runs are cut into pieces by the collator: those texts take its keys too.
    keys_.clear();
    ends_.clear();
    for (const std::string& key : localizedStandardSortKeys(texts)) {
        keys_ += key;
        ends_.push_back(static_cast<std::uint32_t>(keys_.size()));
    }
}

// A key runs from the end of the one before it, or from 0 for the first, to its own end. `index`
// must be below the number of texts, and the view points into `keys_`, so it is good only while
// this object lives unchanged.
std::string_view LocalizedStandardOrder::key(std::size_t index) const
{
    const std::uint32_t start = index == 0 ? 0 : ends_[index - 1];
    return std::string_view(keys_).substr(start, ends_[index] - start);
}

int LocalizedStandardOrder::compare(std::size_t a, std::size_t b) const
{
    const int order = key(a).compare(key(b));
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

std::vector<std::uint32_t> LocalizedStandardOrder::stableOrder() const
{
    std::vector<std::uint32_t> order(ends_.size());
    std::iota(order.begin(), order.end(), 0U);
    const auto before = [this](std::uint32_t a, std::uint32_t b) { return key(a) < key(b); };
    // Keys already in order, equal neighbours included, are answered without computing heads or
    // sorting.
    if (std::is_sorted(order.begin(), order.end(), before)) return order;
    // Most keys differ in their first bytes: those are compared as numbers.
    std::vector<std::uint64_t> heads(ends_.size());
    for (std::size_t index = 0; index < ends_.size(); ++index) heads[index] = headOf(key(index));
    std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        if (heads[a] != heads[b]) return heads[a] < heads[b];
        const int compared = key(a).compare(key(b));
        // `std::sort` may reorder equal elements; the lower index first keeps texts with equal
        // keys in the order they were given.
        return compared != 0 ? compared < 0 : a < b;
    });
    return order;
}

std::string utf16Slice(std::string_view text, std::size_t location, std::size_t length)
{
    const icu::UnicodeString source = unicode(text);
    const auto size = static_cast<std::size_t>(source.length());
    const std::size_t start = std::min(location, size);
    // Compared with the room left and not as `start + length`, which could overflow for a very
    // large length. In a text of 5 units, location 3 and length 10 give units 3 to 5; a location
    // past the end gives empty text.
    const std::size_t end = length > size - start ? size : start + length;
    return toUtf8(source.tempSubStringBetween(static_cast<int32_t>(start), static_cast<int32_t>(end)));
}

// Filled by `compile` and only read afterwards. Copies of a `Regex` and the matcher caches of the
// threads share it, so the last of them to let go frees it.
struct Regex::Compiled {
    std::unique_ptr<icu::RegexPattern> pattern;
    // Handed to ICU as the limit for one match operation; 0 or less sets none. A search that
    // reaches it fails and looks to the callers like one that finds nothing more.
    int stepLimit = 0;
};

// A group that took no part in the match and an index past the last group both read as empty text;
// `groups` itself still tells the first from a group that matched nothing.
std::string Regex::Match::group(std::size_t index) const
{
    return index < groups.size() && groups[index] ? *groups[index] : std::string();
}

std::optional<Regex> Regex::compile(std::string_view pattern, bool caseInsensitive, int stepLimit)
{
    UErrorCode status = U_ZERO_ERROR;
    UParseError error{};
    auto compiled = std::make_shared<Compiled>();
    compiled->stepLimit = stepLimit;
    compiled->pattern.reset(
        icu::RegexPattern::compile(unicode(pattern), caseInsensitive ? UREGEX_CASE_INSENSITIVE : 0, error, status));
    // A pattern with a syntax error gives nothing, so a `Regex` from here has a usable pattern.
    if (U_FAILURE(status) || !compiled->pattern) return std::nullopt;
    return Regex(std::move(compiled));
}

namespace {

// Each thread keeps one matcher per compiled pattern and points it at each new text: opening a
// matcher for every search costs more than most searches of the list engine. An entry holds its
// pattern, so the matcher never outlives it; entries of patterns nobody else holds are dropped
// once the cache grows.
struct CachedMatcher {
    // Declared before the matcher so that it is destroyed after it: the matcher uses the pattern
    // up to its own end.
    std::shared_ptr<const Regex::Compiled> compiled;
    std::unique_ptr<icu::RegexMatcher> matcher;
};

icu::RegexMatcher* matcherOf(const std::shared_ptr<const Regex::Compiled>& compiled, const icu::UnicodeString& input)
{
    // Keyed by address. The entry keeps its pattern alive, so no other pattern can come to lie at
    // that address while the entry exists.
    thread_local std::unordered_map<const Regex::Compiled*, CachedMatcher> cache;
    auto found = cache.find(compiled.get());
    if (found == cache.end()) {
        if (cache.size() >= 512) {
            // A count of 1 means the cache is the only holder left on any thread. Patterns still
            // in use stay, so the cache can grow past 512.
            std::erase_if(cache, [](const auto& entry) { return entry.second.compiled.use_count() == 1; });
        }
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::RegexMatcher> created(compiled->pattern->matcher(status));
        if (U_FAILURE(status) || !created) return nullptr;
        if (compiled->stepLimit > 0) created->setTimeLimit(compiled->stepLimit, status);
        if (U_FAILURE(status)) return nullptr;
        found = cache.emplace(compiled.get(), CachedMatcher{compiled, std::move(created)}).first;
    }
    // Drops the state of the last search and points the matcher at `input`, which it does not
    // copy: the caller's string must live until the search is done. Another search with the same
    // pattern on this thread moves the matcher away, so callers copy their results out before they
    // return.
    found->second.matcher->reset(input);
    return found->second.matcher.get();
}

// To be called only right after a successful match, whose state it reads. Location and length
// count UTF-16 units, as `utf16Slice` takes them.
Regex::Match currentMatch(icu::RegexMatcher& regex)
{
    UErrorCode status = U_ZERO_ERROR;
    Regex::Match match;
    const int32_t start = regex.start(status);
    match.location = static_cast<std::size_t>(start);
    match.length = static_cast<std::size_t>(regex.end(status) - start);
    const int32_t groups = regex.groupCount();
    // Group 0 is the whole match and is not part of ICU's count, hence one more.
    match.groups.reserve(static_cast<std::size_t>(groups) + 1);
    for (int32_t group = 0; group <= groups; ++group) {
        // ICU gives -1 for a group that took no part, such as the unused side of an alternative.
        // It is kept as nothing, apart from a group that matched empty text.
        if (regex.start(group, status) < 0) {
            match.groups.emplace_back();
        } else {
            match.groups.emplace_back(toUtf8(regex.group(group, status)));
        }
    }
    return match;
}

}  // namespace

std::optional<std::vector<std::optional<std::string>>> Regex::wholeMatchGroups(std::string_view text) const
{
    const icu::UnicodeString input = unicode(text);
    icu::RegexMatcher* regex = matcherOf(compiled_, input);
    UErrorCode status = U_ZERO_ERROR;
    // Bad matcher, no match and a search cut off by the step limit all give the same answer:
    // nothing.
    if (!regex || !regex->matches(status) || U_FAILURE(status)) return std::nullopt;
    return currentMatch(*regex).groups;
}

std::optional<std::vector<std::string>> Regex::wholeMatch(std::string_view text) const
{
    auto groups = wholeMatchGroups(text);
    if (!groups) return std::nullopt;
    std::vector<std::string> result;
    result.reserve(groups->size());
    // Groups that took no part become empty text, so the positions still agree with the group
    // numbers.
    for (auto& group : *groups) result.push_back(group.value_or(std::string()));
    return result;
}

bool Regex::matchesWholly(std::string_view text) const
{
    // The checks of every value read from an answer: no groups are copied out.
    const icu::UnicodeString input = unicode(text);
    icu::RegexMatcher* regex = matcherOf(compiled_, input);
    UErrorCode status = U_ZERO_ERROR;
    return regex && regex->matches(status) && U_SUCCESS(status);
}

Regex::Search Regex::find(std::string_view text, bool all) const
{
    Search search;
    const icu::UnicodeString input = unicode(text);
    // Offsets are measured in this re-encoded text and must be used with it. A broken byte in
    // `text` has become the three bytes of U+FFFD, which would shift every offset after it.
    search.subject = toUtf8(input);
    icu::RegexMatcher* regex = matcherOf(compiled_, input);
    if (!regex) return search;
    // The UTF-8 offset of each UTF-16 index, counted forward as the matches move on.
    int32_t unitsSeen = 0;
    std::size_t bytesSeen = 0;
    // Must be asked for ascending indexes, as it never goes back; that holds since a match starts
    // no earlier than the last one ended. In "é=1" the "1" lies at UTF-16 index 2 and byte 3,
    // because "é" takes one unit but two bytes. All matches together cost one pass over the text.
    const auto byteOffset = [&](int32_t units) {
        while (unitsSeen < units) {
            const UChar32 scalar = input.char32At(unitsSeen);
            bytesSeen += static_cast<std::size_t>(U8_LENGTH(scalar));
            unitsSeen += U16_LENGTH(scalar);
        }
        return bytesSeen;
    };
    UErrorCode status = U_ZERO_ERROR;
    // After an empty match ICU moves on by itself, so a pattern that can match nothing does not
    // hold the loop in place.
    while (regex->find(status) && U_SUCCESS(status)) {
        Match match = currentMatch(*regex);
        const auto start = static_cast<int32_t>(match.location);
        const auto end = static_cast<int32_t>(match.location + match.length);
        Found found;
        found.start = byteOffset(start);
        found.end = byteOffset(end);
        found.groups = std::move(match.groups);
        search.matches.push_back(std::move(found));
        if (!all) break;
    }
    return search;
}

bool Regex::found(std::string_view text) const
{
    const icu::UnicodeString input = unicode(text);
    icu::RegexMatcher* regex = matcherOf(compiled_, input);
    UErrorCode status = U_ZERO_ERROR;
    // Stops at the first match anywhere in the text and copies nothing out of it.
    return regex && regex->find(status) && U_SUCCESS(status);
}

std::optional<Regex::Match> Regex::first(std::string_view text) const
{
    const icu::UnicodeString input = unicode(text);
    icu::RegexMatcher* regex = matcherOf(compiled_, input);
    UErrorCode status = U_ZERO_ERROR;
    if (!regex || !regex->find(status) || U_FAILURE(status)) return std::nullopt;
    return currentMatch(*regex);
}

std::vector<Regex::Match> Regex::all(std::string_view text) const
{
    const icu::UnicodeString input = unicode(text);
    icu::RegexMatcher* regex = matcherOf(compiled_, input);
    std::vector<Match> result;
    UErrorCode status = U_ZERO_ERROR;
    while (regex && regex->find(status) && U_SUCCESS(status)) result.push_back(currentMatch(*regex));
    return result;
}

std::size_t Regex::count(std::string_view text) const
{
    const icu::UnicodeString input = unicode(text);
    icu::RegexMatcher* regex = matcherOf(compiled_, input);
    std::size_t result = 0;
    UErrorCode status = U_ZERO_ERROR;
    while (regex && regex->find(status) && U_SUCCESS(status)) ++result;
    return result;
}

// Gives one piece more than there are matches, so "a,b," split at "," gives "a", "b" and an empty
// piece. Without a match, or without a matcher, the whole text is the only piece. Captured groups
// are not added to the pieces.
std::vector<std::string> Regex::split(std::string_view text) const
{
    const icu::UnicodeString input = unicode(text);
    icu::RegexMatcher* regex = matcherOf(compiled_, input);
    std::vector<std::string> pieces;
    int32_t position = 0;
    UErrorCode status = U_ZERO_ERROR;
    while (regex && regex->find(status) && U_SUCCESS(status)) {
        const int32_t start = regex->start(status);
        pieces.push_back(toUtf8(input.tempSubStringBetween(position, start)));
        // The next piece starts behind the match, so the separator falls away.
        position = regex->end(status);
    }
    pieces.push_back(toUtf8(input.tempSubStringBetween(position, input.length())));
    return pieces;
}

std::string Regex::replacing(std::string_view text, std::string_view replacement) const
{
    const icu::UnicodeString input = unicode(text);
    icu::RegexMatcher* regex = matcherOf(compiled_, input);
    if (!regex) return std::string(text);
    UErrorCode status = U_ZERO_ERROR;
    // ICU reads the replacement as a template: "$1" stands for the first group, and a literal
    // dollar sign or backslash needs a backslash before it. A reference to a group the pattern
    // lacks is an error, and the text then comes back as it was.
    const icu::UnicodeString result = regex->replaceAll(unicode(replacement), status);
    return U_FAILURE(status) ? std::string(text) : toUtf8(result);
}

// Takes no replacement: the first match is cut out and the parts around it are joined. With a
// pattern for digits, "ab12cd34" becomes "abcd34". Text without a match comes back unchanged.
std::string Regex::replacingFirst(std::string_view text) const
{
    const icu::UnicodeString input = unicode(text);
    icu::RegexMatcher* regex = matcherOf(compiled_, input);
    UErrorCode status = U_ZERO_ERROR;
    if (!regex || !regex->find(status) || U_FAILURE(status)) return std::string(text);
    icu::UnicodeString result = input.tempSubStringBetween(0, regex->start(status));
    result.append(input.tempSubStringBetween(regex->end(status), input.length()));
    return toUtf8(result);
}

// Compiles the pattern anew at each call and sets no step limit; a pattern used often is better
// kept as a `Regex`. One that does not compile matches nothing.
bool matchesWholly(std::string_view pattern, std::string_view text)
{
    const icu::UnicodeString input = unicode(text);
    const auto regex = matcher(pattern, input);
    if (!regex) return false;
    UErrorCode status = U_ZERO_ERROR;
    return regex->matches(status) && U_SUCCESS(status);
}

std::optional<std::vector<std::string>> firstMatch(std::string_view pattern, std::string_view text)
{
    const icu::UnicodeString input = unicode(text);
    const auto regex = matcher(pattern, input);
    if (!regex) return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    if (!regex->find(status) || U_FAILURE(status)) return std::nullopt;
    std::vector<std::string> groups;
    // Entry 0 is the whole match. A group that took no part gives empty text here and cannot be
    // told from one that matched nothing.
    for (int32_t group = 0; group <= regex->groupCount(); ++group) {
        groups.push_back(toUtf8(regex->group(group, status)));
    }
    return groups;
}

}  // namespace tarnel::text
