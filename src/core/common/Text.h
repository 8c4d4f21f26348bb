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

// Lower-cased / upper-cased in the root locale (full Unicode case mapping).
std::string lowercased(std::string_view text);
std::string uppercased(std::string_view text);

// Case- and diacritic-insensitive fold in the given locale ("CAFÉ" → "cafe", "ß" → "ss").
std::string folded(std::string_view text, const char* locale = "en_US_POSIX");

// Full-width and half-width forms replaced by their ordinary width ("ＡＢＣ１" → "ABC1", "ｶ" → "カ").
std::string widthFolded(std::string_view text);

// User-perceived characters (extended grapheme clusters): "e" + combining acute counts one.
std::size_t graphemeCount(std::string_view text);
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

// True when `pattern` (ICU regular expression) matches the whole of `text`.
// An invalid pattern matches nothing.
bool matchesWholly(std::string_view pattern, std::string_view text);

// The first match of `pattern` in `text` with its capture groups (group 0 is the whole match);
// nothing when it does not match.
std::optional<std::vector<std::string>> firstMatch(std::string_view pattern, std::string_view text);

// An ICU regular expression compiled once, for rules matched again and again (keep it static).
// Matching may run on several threads at once.
class Regex {
public:
    // `stepLimit`, when above zero, bounds each match (in the engine's steps, each some thousands
    // of comparisons); a match that exceeds it counts as no match.
    explicit Regex(std::string_view pattern, int stepLimit = 0);
    // The same, matching letters in either case.
    enum class Case { sensitive, insensitive };
    Regex(std::string_view pattern, Case letterCase, int stepLimit = 0);
    // False when the pattern did not compile.
    bool isValid() const;
    // The capture groups (group 0 is the whole text; an unmatched group is empty) when the
    // pattern matches the whole of `text`; nothing otherwise, and always for an invalid pattern.
    std::optional<std::vector<std::string>> wholeMatch(std::string_view text) const;
    bool matchesWholly(std::string_view text) const;
    // Same as `wholeMatch`, and whether each group took part in the match.
    std::optional<std::vector<std::optional<std::string>>> wholeMatchGroups(std::string_view text) const;

    // One match found in a text: its byte range and capture groups (group 0 the whole match; a
    // group that took no part is none).
    struct Match {
        std::size_t start = 0;
        std::size_t end = 0;
        std::vector<std::optional<std::string>> groups;
    };
    // The matches found left to right, without overlap (only the first when `all` is false). The
    // ranges count bytes of `subject`: the text itself, or with ill-formed UTF-8 made U+FFFD.
    // A match that runs past the step limit ends the search.
    struct Search {
        std::string subject;
        std::vector<Match> matches;
    };
    Search find(std::string_view text, bool all) const;

private:
    struct Compiled;
    std::shared_ptr<Compiled> compiled_;
};

}  // namespace tarnel::text
