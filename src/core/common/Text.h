#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Unicode text helpers over ICU. Text is UTF-8 everywhere in the core.
namespace tarnel::text {

// White space and line breaks removed from both ends.
std::string trimmed(std::string_view text);

// Every run of white space and line breaks made one space, and the ends trimmed.
std::string collapsedWhitespace(std::string_view text);

// The texts with `separator` between each two.
std::string joined(const std::vector<std::string>& texts, std::string_view separator);
// The pieces of the text between "\n" breaks, empty ones kept: "a\n\nb\n" → "a", "", "b", "".
std::vector<std::string> splitLines(std::string_view text);

// Lower-cased / upper-cased in the root locale (full Unicode case mapping).
std::string lowercased(std::string_view text);
std::string uppercased(std::string_view text);
// The first Unicode scalar upper-cased and the rest as it is: "été" → "Été".
std::string capitalized(std::string_view text);
// The first Unicode scalar lower-cased and the rest as it is: "Credit note CN-7" → "credit note CN-7".
std::string decapitalized(std::string_view text);

// Case- and diacritic-insensitive fold in the given locale ("CAFÉ" → "cafe", "ß" → "ss").
std::string folded(std::string_view text, const char* locale = "en_US_POSIX");

// Full-width and half-width forms replaced by their ordinary width ("ＡＢＣ１" → "ABC1", "ｶ" → "カ").
std::string widthFolded(std::string_view text);

// The text, or none when it is empty.
std::optional<std::string> nonEmpty(std::string text);

// User-perceived characters (extended grapheme clusters): "e" + combining acute counts one.
std::size_t graphemeCount(std::string_view text);
// The first `limit` user-perceived characters of the text (all of it when shorter).
std::string firstGraphemes(std::string_view text, std::size_t limit);
// Every occurrence of `from` replaced by `to`, left to right; an empty `from` changes nothing.
std::string replacedAll(std::string text, std::string_view from, std::string_view to);
// The text's user-perceived characters, in order; joined they give the text back.
std::vector<std::string> graphemes(std::string_view text);
// The byte offsets where the text's user-perceived characters begin, and its length: 0 first.
std::vector<std::size_t> graphemeBoundaries(std::string_view text);
// The text's user-perceived characters, each as its Unicode scalars.
std::vector<std::u32string> graphemeScalars(std::string_view text);
// The first `limit` Unicode scalars of the text (all of it when shorter).
std::string firstScalars(std::string_view text, std::size_t limit);

// Unicode letters, marks and numbers (general categories L*, M*, N*).
bool isAlphanumeric(char32_t scalar);
// Unicode letters (general categories L*).
bool isLetter(char32_t scalar);
// Number characters of any kind (general categories N*: Nd, Nl, No).
bool isNumberCharacter(char32_t scalar);
// Decimal digits of any script (general category Nd).
bool isDecimalDigit(char32_t scalar);
// Non-empty text made of number characters only, as Zoho's identifiers are.
bool isNumberText(std::string_view text);
// Non-empty text made of the ASCII digits 0 to 9 only.
bool isASCIIDigits(std::string_view text);
bool isWhitespaceOrNewline(char32_t scalar);
// Whether any scalar is below U+0020 (tab and line breaks too), from U+007F to U+009F, or U+2028
// or U+2029: what a one-line field of a record may not hold.
bool hasControlCharacters(std::string_view text);

// The Unicode scalars of UTF-8 text (ill-formed sequences become U+FFFD) and back.
std::u32string scalars(std::string_view text);
std::string utf8(std::u32string_view scalars);
// True when the two texts are canonically equivalent Unicode (the same after NFD); case counts.
bool canonicallyEquivalent(std::string_view a, std::string_view b);
// Length in UTF-16 code units, as some wire limits count.
std::size_t utf16Length(std::string_view text);

// The "localized standard comparison" of file browsers: case-insensitive, digits compared
// by numeric value ("B9" < "B12"), in the current locale. Negative, zero or positive.
int localizedStandardCompare(std::string_view a, std::string_view b);

// The "localized case-insensitive comparison": case ignored, accents and digits compared as
// written, in the current locale. Negative, zero or positive.
int localizedCaseInsensitiveCompare(std::string_view a, std::string_view b);

// A sort key with the same order as `localizedStandardCompare`: compare keys byte-wise.
// Compute it once per item where a list is sorted on every key press.
std::string localizedStandardSortKey(std::string_view text);
// The keys of many texts at once, in their order.
std::vector<std::string> localizedStandardSortKeys(const std::vector<std::string_view>& texts);

// The localized standard order of many texts, compared by position. Texts made only of ASCII
// letters, digits, space, "_", "-", "." and "/" (catalog SKUs) are compared by hand in English
// locales, as the collator would compare them; any other text makes all fall back to its keys.
// The first eight bytes as a number that orders as they do, missing ones as zero: texts whose heads
// differ compare as their heads do.
std::uint64_t headOf(std::string_view bytes);

class LocalizedStandardOrder {
public:
    explicit LocalizedStandardOrder(std::vector<std::string_view> texts);
    // Negative, zero or positive, as `localizedStandardCompare` of the two texts.
    int compare(std::size_t a, std::size_t b) const;
    // The texts' positions in this order, texts that compare the same in the order given; one pass
    // when the texts come in order already.
    std::vector<std::uint32_t> stableOrder() const;

private:
    std::string_view key(std::size_t index) const;

    // Byte keys that compare as the texts do, made by hand for plain texts, else the collator's:
    // one after another, each ending where `ends_` says.
    std::string keys_;
    std::vector<std::uint32_t> ends_;
};

// Part of UTF-8 text given by a range of UTF-16 code units (clamped to the text), as regular
// expressions report ranges.
std::string utf16Slice(std::string_view text, std::size_t location, std::size_t length);

// A compiled ICU regular expression. Compile it once and share it: searching is safe from any
// thread. Ranges are UTF-16 code units of the searched text, as ICU reports them.
class Regex {
public:
    struct Match {
        std::size_t location = 0;
        std::size_t length = 0;
        // Index 0 the whole match, n the n-th capture group; a group that took no part has no value.
        std::vector<std::optional<std::string>> groups;

        // The group's text, or "" when it took no part.
        std::string group(std::size_t index) const;
    };

    // Nothing when the pattern does not compile. `stepLimit`, when above zero, bounds each match
    // (in the engine's steps, each some thousands of comparisons); a match that exceeds it counts
    // as no match, so hostile text cannot make a rule run for minutes.
    static std::optional<Regex> compile(std::string_view pattern, bool caseInsensitive = false, int stepLimit = 0);

    bool found(std::string_view text) const;
    std::optional<Match> first(std::string_view text) const;
    // Every match, left to right, not overlapping.
    std::vector<Match> all(std::string_view text) const;
    std::size_t count(std::string_view text) const;
    // The pieces between matches, empty ones kept: always one more than the matches.
    std::vector<std::string> split(std::string_view text) const;
    // Every match replaced by `replacement`, in which "$1" stands for group 1.
    std::string replacing(std::string_view text, std::string_view replacement) const;
    // The text without its first match.
    std::string replacingFirst(std::string_view text) const;
    // When the pattern matches the whole of `text`: its groups as `Match::groups` has them.
    std::optional<std::vector<std::optional<std::string>>> wholeMatchGroups(std::string_view text) const;
    // The same with a group that took no part as "".
    std::optional<std::vector<std::string>> wholeMatch(std::string_view text) const;
    bool matchesWholly(std::string_view text) const;

    // One match with its range in bytes of the searched subject.
    struct Found {
        std::size_t start = 0;
        std::size_t end = 0;
        std::vector<std::optional<std::string>> groups;
    };
    // The matches found left to right, without overlap (only the first when `all` is false). The
    // ranges count bytes of `subject`: the text itself, or with ill-formed UTF-8 made U+FFFD.
    struct Search {
        std::string subject;
        std::vector<Found> matches;
    };
    Search find(std::string_view text, bool all) const;

    struct Compiled;

private:
    explicit Regex(std::shared_ptr<const Compiled> compiled) : compiled_(std::move(compiled)) {}
    std::shared_ptr<const Compiled> compiled_;
};

// True when `pattern` (ICU regular expression) matches the whole of `text`.
// An invalid pattern matches nothing.
bool matchesWholly(std::string_view pattern, std::string_view text);

// The first match of `pattern` in `text` with its capture groups (group 0 is the whole match);
// nothing when it does not match.
std::optional<std::vector<std::string>> firstMatch(std::string_view pattern, std::string_view text);

}  // namespace tarnel::text
