/*
 * Turns a query, a list of commands and the usage history into the titled sections the palette
 * shows. The query is lowercased and split into words; a row gets a match tier from its title and
 * terms and a score from its past use. With words, rows are sorted by tier, then score, then list
 * order; without, the most used come first and the others keep their list order. Text is compared
 * lowercased and in NFC, and a hit counts only where it begins and ends on a character boundary.
 */
#include "core/common/Text.h"
#include "core/palette/CommandPalette.h"
#include "core/palette/PaletteUsage.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace tarnel::CommandPalette {

namespace {

bool isQuerySeparator(char32_t c)
{
    // These characters lie outside the space separator category tested below, so they are named
    // here. The category itself covers the plain and the no-break space.
    if ((c >= 0x09 && c <= 0x0D) || c == 0x2028 || c == 0x2029 || c == 0xFEFF) return true;
    return u_charType(static_cast<UChar32>(c)) == U_SPACE_SEPARATOR;
}

bool isTitleWordScalar(char32_t c)
{
    // Punctuation, spaces and symbols end a word, so "sign-out" is read as "sign" and "out".
    switch (u_charType(static_cast<UChar32>(c))) {
    case U_UPPERCASE_LETTER:
    case U_LOWERCASE_LETTER:
    case U_TITLECASE_LETTER:
    case U_MODIFIER_LETTER:
    case U_OTHER_LETTER:
    case U_DECIMAL_DIGIT_NUMBER:
    case U_LETTER_NUMBER:
    case U_OTHER_NUMBER: return true;
    default: return false;
    }
}

// ASCII without carriage returns is its own NFC, one byte to a character: the common case.
bool isSimpleASCII(std::string_view text)
{
    // A carriage return followed by a line feed is one character of two bytes, hence its
    // exclusion. The cast matters where char is signed: a byte such as 0xC2 would be negative
    // there and pass as ASCII.
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80 && c != '\r'; });
}

// Such ASCII with middle dots, the separator of a row's title and terms: U+00B7 is its own NFC and
// its own character, so only the offset inside its two bytes is no character boundary.
bool isASCIIWithMiddleDots(std::string_view text)
{
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto c = static_cast<unsigned char>(text[at]);
        if (c < 0x80 && c != '\r') continue;
        // Only the full pair 0xC2 0xB7 is let through. The length is tested before the second byte
        // is read, so a text ending in 0xC2 is refused without reading past its end.
        if (c != 0xC2 || at + 1 >= text.size() || static_cast<unsigned char>(text[at + 1]) != 0xB7) return false;
        ++at;
    }
    return true;
}

// Canonical composition, so that a precomposed letter and its decomposed form compare the same.
std::string composed(std::string_view text)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    // When ICU fails, the text is compared as it came, so matching goes on without composition.
    if (U_FAILURE(status)) return std::string(text);
    const icu::UnicodeString source =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    const icu::UnicodeString normal = nfc->normalize(source, status);
    if (U_FAILURE(status)) return std::string(text);
    std::string out;
    normal.toUTF8String(out);
    return out;
}

// A lowercased text in NFC with the byte offsets where its characters begin and end, for
// substring and prefix tests that never split a character.
class MatchText {
public:
    // An ASCII text is read in place: `lowered` outlives the test.
    explicit MatchText(std::string_view lowered)
    {
        if (isSimpleASCII(lowered)) {
            text_ = lowered;
            return;
        }
        // Skips the break iterator on every row's title and terms, which took most of a keystroke.
        if (isASCIIWithMiddleDots(lowered)) {
            text_ = lowered;
            for (std::size_t offset = 1; offset < text_.size(); ++offset) {
                // The check above let in no other bytes beyond ASCII, so 0xB7 is surely the second
                // byte of a dot. The offsets are gathered in rising order, which the binary search
                // in boundary needs.
                if (static_cast<unsigned char>(text_[offset]) == 0xB7) insideDots_.push_back(offset);
            }
            return;
        }
        owned_ = composed(lowered);
        text_ = owned_;
        bounds_ = text::graphemeBoundaries(owned_);
    }
    // text_ may view owned_, so a copy would be left pointing into the object it was copied from.
    MatchText(const MatchText&) = delete;
    MatchText& operator=(const MatchText&) = delete;

    bool contains(const std::string& word) const
    {
        // After a hit that splits a character the search resumes one byte on, so a later or
        // overlapping hit can still count.
        for (std::size_t at = text_.find(word); at != std::string_view::npos; at = text_.find(word, at + 1)) {
            if (boundary(at) && boundary(at + word.size())) return true;
        }
        return false;
    }
    bool startsWith(const std::string& word) const
    {
        return text_.starts_with(word) && boundary(word.size());
    }

private:
    bool boundary(std::size_t offset) const
    {
        if (!bounds_.empty()) return std::binary_search(bounds_.begin(), bounds_.end(), offset);
        // Plain ASCII leaves both lists empty, so each offset is a boundary.
        return !std::binary_search(insideDots_.begin(), insideDots_.end(), offset);
    }

    std::string owned_;
    std::string_view text_;
    std::vector<std::size_t> bounds_;      // the character boundaries of a composed text
    std::vector<std::size_t> insideDots_;  // the offsets inside a middle dot, in ASCII with dots
};

std::string composedWord(const std::string& word) { return isSimpleASCII(word) ? word : composed(word); }

double ageWeight(double age)
{
    // Ages are in milliseconds: the steps are one hour, one day, seven days and thirty days, and
    // an age exactly on a step takes the lower weight. A use later than now has a negative age and
    // weighs 4. NaN is tested first because it fails each comparison and would otherwise end at
    // 0.25.
    if (std::isnan(age) || age < 3'600'000) return 4;
    if (age < 86'400'000) return 3;
    if (age < 604'800'000) return 2;
    if (age < 2'592'000'000) return 1;
    return 0.25;
}

// Sorting moves these small records instead of whole commands; index leads back to the row and
// settles ties.
struct Scored {
    std::int64_t index = 0;
    std::int64_t tier = 0;
    double score = 0;
};

// A score that is not a number sorts after every other.
double sortableScore(double score) { return std::isnan(score) ? -INFINITY : score; }

struct RecentAndRest {
    std::vector<PaletteCommand> recent;
    std::vector<PaletteCommand> rest;
};

// With words, recent stays empty and rest holds the matches, best first. Without words, recent
// holds up to recentCount used rows and rest the others in list order.
RecentAndRest recentAndRest(const std::vector<PaletteCommand>& list, const std::vector<std::string>& words,
                            const PaletteUsage& usage, double now)
{
    std::vector<Scored> scored;
    scored.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        const PaletteCommand& row = list[i];
        scored.push_back({static_cast<std::int64_t>(i), matchTier(row.title, row.terms, words),
                          frecency(usage[row.id], now)});
    }
    RecentAndRest out;
    if (!words.empty()) {
        std::erase_if(scored, [](const Scored& s) { return s.tier <= 0; });
        std::stable_sort(scored.begin(), scored.end(), [](const Scored& a, const Scored& b) {
            if (a.tier != b.tier) return a.tier > b.tier;
            // NaN is replaced before comparing, since it would break the strict ordering the sort
            // relies on.
            const double sa = sortableScore(a.score), sb = sortableScore(b.score);
            if (sa != sb) return sa > sb;
            return a.index < b.index;
        });
        for (const Scored& s : scored) out.rest.push_back(list[static_cast<std::size_t>(s.index)]);
        return out;
    }
    // Written as a negation so that NaN is dropped along with zero; the sort below can then
    // compare the scores directly.
    std::erase_if(scored, [](const Scored& s) { return !(s.score > 0); });
    std::stable_sort(scored.begin(), scored.end(), [](const Scored& a, const Scored& b) {
        if (a.score != b.score) return a.score > b.score;
        return a.index < b.index;
    });
    // Positions are remembered rather than ids, so two rows sharing an id are told apart here.
    std::set<std::int64_t> taken;
    for (std::size_t i = 0; i < scored.size() && i < recentCount; ++i) {
        out.recent.push_back(list[static_cast<std::size_t>(scored[i].index)]);
        taken.insert(scored[i].index);
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!taken.contains(static_cast<std::int64_t>(i))) out.rest.push_back(list[i]);
    }
    return out;
}

void appendSection(std::vector<PaletteSection>& sections, std::string_view title, std::vector<PaletteCommand> rows)
{
    if (!rows.empty()) sections.push_back({std::string(title), std::move(rows)});
}

}  // namespace

std::vector<std::string> queryWords(std::string_view query)
{
    std::vector<std::string> words;
    std::u32string word;
    for (const char32_t c : text::scalars(text::lowercased(query))) {
        if (!isQuerySeparator(c)) {
            word.push_back(c);
            continue;
        }
        // Runs of separators add no empty words: "  New  quote " gives "new" and "quote".
        if (!word.empty()) words.push_back(text::utf8(word));
        word.clear();
    }
    if (!word.empty()) words.push_back(text::utf8(word));
    return words;
}

std::vector<std::string> titleWords(std::string_view title)
{
    std::vector<std::string> words;
    std::u32string word;
    for (const char32_t c : text::scalars(title)) {
        if (isTitleWordScalar(c)) {
            word.push_back(c);
            continue;
        }
        // Empty words are kept, unlike in queryWords: "a--b" gives "a", an empty word and "b". The
        // caller has to skip them.
        words.push_back(text::utf8(word));
        word.clear();
    }
    words.push_back(text::utf8(word));
    return words;
}

// All words must occur somewhere in the title or terms, but only the first one sets the tier. For
// the title "Sign out" with the term "leave", "si" gives 4, "lea" 3, "ou" 2 and "ign" 1, while
// "out xyz" gives 0.
int matchTier(std::string_view title, const std::vector<std::string>& terms, const std::vector<std::string>& words)
{
    // Without words each row passes with the same tier, so no text is prepared.
    if (words.empty()) return 1;
    const std::string loweredTitle = text::lowercased(title);
    std::vector<std::string> loweredTerms;
    loweredTerms.reserve(terms.size());
    std::string haystack = loweredTitle;
    for (const std::string& term : terms) {
        loweredTerms.push_back(text::lowercased(term));
        // The spaces around the dot keep a hit from running from the title into a term, as the
        // words from queryWords hold no spaces.
        haystack += " \u00B7 ";
        haystack += loweredTerms.back();
    }
    const MatchText all(haystack);
    std::vector<std::string> composed;
    composed.reserve(words.size());
    for (const std::string& word : words) {
        composed.push_back(composedWord(word));
        if (!all.contains(composed.back())) return 0;
    }
    const std::string& first = composed.front();
    if (MatchText(loweredTitle).startsWith(first)) return 4;
    for (const std::string& term : loweredTerms) {
        if (MatchText(term).startsWith(first)) return 3;
    }
    for (const std::string& word : titleWords(loweredTitle)) {
        if (!word.empty() && MatchText(word).startsWith(first)) return 2;
    }
    return 1;
}

double frecency(const std::optional<PaletteUse>& use, double nowMilliseconds)
{
    if (!use || use->count < 1) return 0;
    // Three uses, the last within the hour, score log2(4) * 4 = 8; seven uses, the last five days
    // ago, score log2(8) * 2 = 6. The count becomes a double before 1 is added, so the largest
    // count cannot overflow.
    return std::log2(static_cast<double>(use->count) + 1) * ageWeight(nowMilliseconds - use->last);
}

double frecency(const std::optional<PaletteUse>& use, Date now)
{
    return frecency(use, PaletteUse::milliseconds(now));
}

std::vector<PaletteSection> rank(std::string_view query, const std::vector<PaletteCommand>& commands,
                                 const PaletteUsage& usage, Date now, std::optional<PaletteFamily> family)
{
    const std::vector<std::string> words = queryWords(query);
    const double nowMs = PaletteUse::milliseconds(now);
    std::vector<PaletteSection> sections;
    if (family) {
        std::vector<PaletteCommand> candidates;
        for (const PaletteCommand& row : commands) {
            if (row.memberOf != family || !row.member) continue;
            // The copy takes the member's own title and terms, so the search inside a family runs
            // on those. Its id is unchanged, which keeps its usage history within reach.
            PaletteCommand shown = row;
            shown.title = row.member->title;
            shown.terms = row.member->terms;
            candidates.push_back(std::move(shown));
        }
        RecentAndRest split = recentAndRest(candidates, words, usage, nowMs);
        appendSection(sections, recentTitle, std::move(split.recent));
        appendSection(sections, familyInfo(*family).title, std::move(split.rest));
        return sections;
    }
    RecentAndRest split = recentAndRest(commands, words, usage, nowMs);
    if (!words.empty()) {
        // The rows are already sorted, so the cut drops the weakest matches. The family branch
        // above has no such limit.
        if (split.rest.size() > maxMatches) split.rest.resize(maxMatches);
        appendSection(sections, matchesTitle, std::move(split.rest));
        return sections;
    }
    std::set<std::string> recentIDs;
    // The ids are gathered before the rows are moved away in the next statement.
    for (const PaletteCommand& row : split.recent) recentIDs.insert(row.id);
    appendSection(sections, recentTitle, std::move(split.recent));
    for (const PaletteGroup group : allPaletteGroups) {
        std::vector<PaletteCommand> rows;
        for (const PaletteCommand& row : commands) {
            // Family members are left out of the groups; they show up among the recent rows, in a
            // search or inside their family.
            if (row.group == group && !row.memberOf && !recentIDs.contains(row.id)) rows.push_back(row);
        }
        appendSection(sections, title(group), std::move(rows));
    }
    return sections;
}

}  // namespace tarnel::CommandPalette
