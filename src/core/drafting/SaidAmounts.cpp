/*
 * Reads texts into counts of items and amounts of money, so that a figure can be checked against
 * what was said. saidAmounts() passes each text to readText(), which cleans it into words, records
 * the counts given with "each", then splits the words into phrases and has a PhraseReader sort out
 * their numbers. The results gather in one SaidAmounts, which groundedTest() and anotherTest()
 * turn into yes-or-no checks. A refusal or a kind of count can carry from one phrase to the next,
 * so phrases must be read in order.
 */
#include "core/drafting/SaidAmounts.h"

#include "core/drafting/SaidWordRules.h"

#include "core/common/Text.h"
#include "core/drafting/DraftWords.h"
#include "core/drafting/JSPattern.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>
#include <unordered_map>

namespace tarnel::drafting {

namespace {

using Words = std::vector<std::string>;
using WordSet = std::unordered_set<std::string>;

// The word at `index`, or none outside the list: no word matches any rule.
const std::string* wordAt(const Words& words, long index)
{
    if (index < 0 || index >= static_cast<long>(words.size())) {
        return nullptr;
    }
    return &words[static_cast<std::size_t>(index)];
}

bool wordIs(const Words& words, long index, std::string_view literal)
{
    const std::string* word = wordAt(words, index);
    return word != nullptr && *word == literal;
}

bool wordMatches(const WordRule& rule, const Words& words, long index)
{
    const std::string* word = wordAt(words, index);
    return word != nullptr && rule.test(*word);
}

bool wordIn(const WordSet& set, const Words& words, long index)
{
    const std::string* word = wordAt(words, index);
    return word != nullptr && set.count(*word) > 0;
}

// Takes `to` itself, unlike wordsBetween(), and clips both ends. A `to` of -1, as from an empty
// phrase, gives an empty string.
std::string joinedWords(const Words& words, long from, long to)
{
    std::string result;
    for (long index = std::max(from, 0L); index <= to && index < static_cast<long>(words.size()); ++index) {
        if (!result.empty()) {
            result += ' ';
        }
        result += words[static_cast<std::size_t>(index)];
    }
    return result;
}

Words wordsBetween(const Words& words, long from, long toExclusive)
{
    Words result;
    for (long index = std::max(from, 0L); index < toExclusive && index < static_cast<long>(words.size()); ++index) {
        result.push_back(words[static_cast<std::size_t>(index)]);
    }
    return result;
}

// Reads the leading number and ignores what follows it; a word without one, or one too large for a
// double, gives 0.
double numberOf(const std::string& word)
{
    double value = 0;
    auto result = std::from_chars(word.data(), word.data() + word.size(), value);
    return result.ec == std::errc() ? value : 0;
}

const SaidWordRules& rules() { return saidWordRules(); }

// Whether a text is plain ASCII of letters, digits, ".|'-" and spaces only, which the last
// cleaning rule keeps as it is.
bool keepsOnlyWordCharacters(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '|' ||
               c == '\'' || c == '-' || c == ' ' || c == '\t' || c == '\n' || c == '\r';
    });
}

// Lower-cases the text, turns marks into words or breaks, and splits it. A comma or colon becomes
// "|", a sentence end "||", and later steps rely on these two. The order counts: marks with a
// meaning must be replaced before the last pattern blanks them, and spoken numbers are read from
// the cleaned text.
Words cleanedWords(const std::string& text)
{
    static const JSPattern halfDozen("\\b(?:a )?half (?:a )?dozen\\b", "g");
    static const JSPattern coupleOrPair("\\ba (?:couple|pair)(?: of)?\\b", "g");
    // Joins "1,250" into 1250 before the comma rule would split it into 1 and 250. The three
    // digits must end there, so "1,25" stays two numbers.
    static const JSPattern thousands("(\\d),(?=\\d{3}\\b)", "g");
    static const JSPattern inchMark("(\\d)\\s*(?:\"|\u201D|'')", "g");
    static const JSPattern percentSign("%", "g");
    static const JSPattern dollarSign("\\$", "g");
    static const JSPattern softBreak("[,:]", "g");
    // A full stop followed by a digit is left alone, so 6.5 stays one number.
    static const JSPattern hardBreak("[;!?]|\\.(?!\\d)", "g");
    static const JSPattern other("[^\\p{L}\\p{N}.\\s|'-]", "gu");
    // Each rule runs only where its marks are: a long turn holds few of them, and a rule that
    // cannot match would give the same (lower-cased, so valid) text back.
    std::string cleaned = text::lowercased(text);
    const auto has = [&cleaned](std::string_view mark) { return cleaned.find(mark) != std::string::npos; };
    const auto hasAny = [&cleaned](const char* marks) { return cleaned.find_first_of(marks) != std::string::npos; };
    if (has("half")) cleaned = halfDozen.replace(cleaned, " 6 ");
    if (has("a couple") || has("a pair")) cleaned = coupleOrPair.replace(cleaned, " 2 ");
    if (has(",")) cleaned = thousands.replace(cleaned, [](const JSPattern::Groups& groups) { return *groups[1]; });
    if (has("\"") || has("\u201D") || has("''")) {
        cleaned = inchMark.replace(cleaned, [](const JSPattern::Groups& groups) { return *groups[1] + " inch "; });
    }
    if (has("%")) cleaned = percentSign.replace(cleaned, " percent ");
    if (has("$")) cleaned = dollarSign.replace(cleaned, " dollars ");
    if (hasAny(",:")) cleaned = softBreak.replace(cleaned, " | ");
    if (hasAny(";!?.")) cleaned = hardBreak.replace(cleaned, " || ");
    if (!keepsOnlyWordCharacters(cleaned)) cleaned = other.replace(cleaned, " ");
    cleaned = DraftWords::spokenNumbers(cleaned);
    return DraftWords::spacedWords(cleaned);
}

// `separator` is the break word before the phrase, not the one after it; readText() uses it to
// decide what carries over from the phrase before.
struct Phrase {
    Words words;
    std::string separator;
};

// The money cues of a list of words by position, looked up once, so the nearest cue of each kind
// to a number is found without reading the whole list again for every number in it.
class Cues {
public:
    explicit Cues(const Words& words, std::size_t* lookups = nullptr)
    {
        const auto& rule = rules();
        if (lookups != nullptr) {
            *lookups += words.size();
        }
        for (long index = 0; index < static_cast<long>(words.size()); ++index) {
            const auto cue = rule.cueOf(words, index);
            if (!cue) {
                continue;
            }
            // Discount and tax cues go into both lists: rates_ answers for a number before
            // "percent", charges_ for a plain one. Positions go in rising order, which the binary
            // searches in nearest() need.
            if (*cue == Amount::discount || *cue == Amount::tax) {
                rates_.push_back({index, *cue});
            }
            (*cue == Amount::price ? prices_ : charges_).push_back({index, *cue});
        }
    }

    // Tells which kinds of money the number at `from`..`to` may be; an empty result means none.
    // The nearest cue decides, however far away in the list it is. A number before "percent" with
    // no discount or tax cue is taken as a discount.
    std::vector<Amount> amountFor(const Words& words, long from, long to) const
    {
        if (wordIs(words, to + 1, "percent")) {
            auto rates = nearest(rates_, from, to);
            return rates.first.empty() ? std::vector<Amount>{Amount::discount} : rates.first;
        }
        auto charges = nearest(charges_, from, to);
        auto prices = nearest(prices_, from, to);
        // With no cue in the whole list, a money word within two words of the number makes it a
        // price.
        if (charges.first.empty() && prices.first.empty()) {
            for (long index = from - 2; index <= to + 2; ++index) {
                if (wordIn(rules().money, words, index)) {
                    return {Amount::price};
                }
            }
            return {};
        }
        std::vector<Amount> result;
        // The nearer kind wins and a tie keeps both: a charge cue at distance 1 beats a price cue
        // at 3, while 2 and 2 returns the charge and the price. A kind without cues has the
        // largest distance and so loses.
        if (!(prices.second < charges.second)) {
            result = charges.first;
        }
        if (!(charges.second < prices.second)) {
            result.insert(result.end(), prices.first.begin(), prices.first.end());
        }
        return result;
    }

private:
    struct Cue {
        long index;
        Amount amount;
    };

    // The cues of `kind` nearest to the words `from`..`to` (one before, one after when both are
    // as near), in word order, and their distance.
    static std::pair<std::vector<Amount>, long> nearest(const std::vector<Cue>& kind, long from, long to)
    {
        // Cues inside `from`..`to` are on neither side and are passed over. With cues at 2 and 8,
        // a number at 5 is 3 from both and keeps both; at 4 the distances are 2 and 4 and the
        // first one alone is kept.
        const auto after = std::upper_bound(kind.begin(), kind.end(), to,
                                            [](long position, const Cue& cue) { return position < cue.index; });
        const auto before = std::lower_bound(kind.begin(), kind.end(), from,
                                             [](const Cue& cue, long position) { return cue.index < position; });
        const long beforeDistance =
            before == kind.begin() ? std::numeric_limits<long>::max() : from - std::prev(before)->index;
        const long afterDistance = after == kind.end() ? std::numeric_limits<long>::max() : after->index - to;
        const long best = std::min(beforeDistance, afterDistance);
        std::vector<Amount> kept;
        if (best == std::numeric_limits<long>::max()) {
            return {kept, best};
        }
        if (beforeDistance == best) {
            kept.push_back(std::prev(before)->amount);
        }
        if (afterDistance == best) {
            kept.push_back(after->amount);
        }
        return {kept, best};
    }

    std::vector<Cue> rates_;
    std::vector<Cue> charges_;
    std::vector<Cue> prices_;
};

// The reading of one phrase: its positions' tests and the two recorders.
class PhraseReader {
public:
    // Keeps references to the phrase, the SKU set and the result, which must outlive the reader.
    // `carried` is the kind of count the previous phrase ended with, if it was clear.
    PhraseReader(const Phrase& phrase, const std::unordered_set<std::string>& skus, SaidAmounts& result, int reading,
                 std::optional<Count::Kind> carried, std::size_t* cueLookups)
        : words_(phrase.words), separator_(phrase.separator), skus_(skus), result_(result), reading_(reading),
          carried_(carried), cues_(phrase.words, cueLookups)
    {
    }

    std::vector<Amount> amountFor(long from, long to) const { return cues_.amountFor(words_, from, to); }

    // Whether a SKU that was written apart starts here: letters, digits and perhaps one more word.
    // With "ab12c" in the set, "ab", "12" and "c" match at "ab".
    bool pieces(long index) const
    {
        const auto& rule = rules();
        if (!is(rule.letters, index) || !is(rule.allDigits, index + 1)) {
            return false;
        }
        std::string two = *wordAt(words_, index) + *wordAt(words_, index + 1);
        if (skus_.count(two) > 0) {
            return true;
        }
        const std::string* third = wordAt(words_, index + 2);
        return third != nullptr && skus_.count(two + *third) > 0;
    }

    // Whether the number is a size, a count of items or part of a SKU and so is not read as money.
    // The looks back cover a number that is the second piece of a split SKU or comes right after
    // the second.
    bool measures(long index) const
    {
        const auto& rule = rules();
        return is(rule.sizeOrCount, index + 1) || is(rule.skuWord, index + 1) || pieces(index + 1) ||
               pieces(index - 1) || (pieces(index - 2) && is(rule.allDigits, index - 1));
    }

    bool amount(long index) const { return is(rules().decimalNumber, index) && !measures(index); }

    // Whether a whole number counts items: what it counts follows directly, or after another
    // number with a size, or after an away word and the pastWords behind it. In 3, 10 and a size
    // word, 3 is the count and 10 belongs to the size.
    bool counting(long index) const
    {
        const auto& rule = rules();
        if (!is(rule.allDigits, index)) {
            return false;
        }
        if (is(rule.skuWord, index + 1) || is(rule.counted, index + 1) || pieces(index + 1)) {
            return true;
        }
        if (is(rule.allDigits, index + 1) && is(rule.size, index + 2)) {
            return true;
        }
        if (!is(rule.awayWord, index + 1)) {
            return false;
        }
        long next = index + 2;
        while (is(rule.pastWords, next)) {
            ++next;
        }
        return is(rule.skuWord, next) || is(rule.counted, next) || pieces(next);
    }

    // The words that say what an amount is for. If "for" follows, they run from there to the next
    // amount: "50 each for posts" gives "for posts". Otherwise they are the words before it, back
    // to the previous amount or the phrase's start.
    Words own(long from, long to) const
    {
        const auto& rule = rules();
        long next = to + 1;
        while (const std::string* word = wordAt(words_, next)) {
            if ((rule.money.count(*word) > 0 && *word != "for") || *word == "each" || *word == "apiece") {
                ++next;
            } else {
                break;
            }
        }
        if (wordIs(words_, next, "for")) {
            long end = next + 1;
            while (end < size() && !amount(end)) {
                ++end;
            }
            return wordsBetween(words_, next, end);
        }
        long start = from - 1;
        while (start >= 0 && !amount(start)) {
            --start;
        }
        return wordsBetween(words_, start + 1, from);
    }

    // The value is recorded even when `amounts` is empty; unless another mention gives it a kind,
    // groundedTest() does not accept it. The words are kept for prices alone.
    void add(double value, const std::vector<Amount>& amounts, const Words& words)
    {
        auto& kinds = result_.fields[value];
        kinds.insert(amounts.begin(), amounts.end());
        if (std::find(amounts.begin(), amounts.end(), Amount::price) != amounts.end()) {
            result_.phrases[value].push_back(words);
        }
    }

    void count(long index, Words words)
    {
        Count::Kind kind = countKind(words_, index);
        // An unclear count takes the kind of the phrase before when "and", "plus" or "|" joins
        // them and nothing but leading words comes first. After a phrase that ended in a "less"
        // count, "and 3 ..." means 3 less as well.
        if (kind == Count::Kind::either && carried_ &&
            (separator_ == "and" || separator_ == "plus" || separator_ == "|")) {
            if (!firstNotLeading_) {
                long first = 0;
                while (first < size() && is(rules().leadWord, first)) {
                    ++first;
                }
                firstNotLeading_ = first;
            }
            // Only leading words come before it.
            if (index <= *firstNotLeading_) {
                kind = *carried_;
            }
        }
        phraseKind_ = kind;
        result_.counts.push_back(Count{numberOf(*wordAt(words_, index)), std::move(words), kind, reading_});
    }

    long size() const { return static_cast<long>(words_.size()); }

    // Whether the word at `index` matches `rule`.
    bool is(const WordRule& rule, long index) const
    {
        return index >= 0 && index < size() && rule.test(words_[static_cast<std::size_t>(index)]);
    }
    const Words& words() const { return words_; }
    std::optional<Count::Kind> phraseKind() const { return phraseKind_; }

private:
    const Words& words_;
    const std::string& separator_;
    const std::unordered_set<std::string>& skus_;
    SaidAmounts& result_;
    int reading_;
    std::optional<Count::Kind> carried_;
    std::optional<Count::Kind> phraseKind_;
    Cues cues_;
    mutable std::optional<long> firstNotLeading_;
};

// Whether the phrase holds just numbers, SKUs and item words, so that a refusal before it can be
// taken to cover it too. An empty phrase does not qualify.
bool isItemPhrase(const PhraseReader& reader)
{
    const auto& rule = rules();
    if (reader.size() == 0) {
        return false;
    }
    for (long index = 0; index < reader.size(); ++index) {
        const Words& words = reader.words();
        if (!(reader.is(rule.allDigits, index) || reader.is(rule.skuWord, index) || reader.is(rule.counted, index) ||
              reader.is(rule.size, index) || wordIn(rule.namesOnlyWords, words, index) || reader.pieces(index))) {
            return false;
        }
    }
    return true;
}

// The other words of the phrase (all but `index`) say no.
bool othersNegated(const Words& words, long index)
{
    // The word itself is left out because it may be a refusal in its own right, which must not
    // cancel the zero it stands for.
    Words others = words;
    others.erase(others.begin() + index);
    return rules().negation.test(joinedWords(others, 0, static_cast<long>(others.size()) - 1));
}

// Works in two passes: counts with "each", which may reach across phrases, then the phrases one by
// one. eachValues keeps the second pass from recording the first one's numbers again.
void readText(const std::string& text, int reading, const std::unordered_set<std::string>& skus, SaidAmounts& result,
              std::size_t* cueLookups)
{
    const auto& rule = rules();
    const Words words = cleanedWords(text);
    const long wordCount = static_cast<long>(words.size());
    // Read once for the whole text, when a count "each" first needs them, so a long run of words
    // costs no more per word than a short one: `negatedSince[k]`, whether the words from the
    // phrase's start to `k` say no (every refusal spans one or two words), and `clauseEnd[k]`, the
    // next "|" or "||" from `k`.
    std::vector<char> negatedSince;
    std::vector<long> clauseEnd;
    const auto readClauses = [&] {
        negatedSince.assign(static_cast<std::size_t>(wordCount), 0);
        for (long index = 0; index < wordCount; ++index) {
            // Word pairs are not tested across a phrase end, so a refusal does not leak into the
            // next phrase here.
            const bool afterEnd = index == 0 || wordIn(rule.phraseEnds, words, index - 1);
            const bool before = !afterEnd && negatedSince[static_cast<std::size_t>(index - 1)] != 0;
            negatedSince[static_cast<std::size_t>(index)] =
                before || rule.negation.test(afterEnd ? words[static_cast<std::size_t>(index)]
                                                      : joinedWords(words, index - 1, index));
        }
        // The extra entry at the end serves an "each" that is the last word. It also makes the
        // list non-empty, which marks it as read.
        clauseEnd.assign(static_cast<std::size_t>(wordCount) + 1, wordCount);
        for (long index = wordCount - 1; index >= 0; --index) {
            clauseEnd[static_cast<std::size_t>(index)] = wordIs(words, index, "|") || wordIs(words, index, "||")
                                                             ? index
                                                             : clauseEnd[static_cast<std::size_t>(index + 1)];
        }
    };
    std::set<double> eachValues;
    for (long index = 0; index < wordCount; ++index) {
        std::optional<long> eachAt;
        if (wordMatches(rule.eachWord, words, index + 1) && wordMatches(rule.ofOrSKU, words, index + 2)) {
            eachAt = index + 1;
        } else if (wordIs(words, index + 1, "of") && wordIs(words, index + 2, "each")) {
            eachAt = index + 2;
        }
        if (!eachAt || !wordMatches(rule.allDigits, words, index)) {
            continue;
        }
        if (clauseEnd.empty()) {
            readClauses();
        }
        // The number, "of" and "each" are never phrase ends, so the phrase began before the number.
        if (negatedSince[static_cast<std::size_t>(*eachAt)] != 0) {
            continue;
        }
        // Runs to the next "|" or "||" and not to "and", so in "2 of each post and rail" the count
        // 2 gets the words "each post and rail".
        const long end = clauseEnd[static_cast<std::size_t>(*eachAt + 1)];
        const double value = numberOf(words[static_cast<std::size_t>(index)]);
        result.counts.push_back(Count{value, wordsBetween(words, *eachAt, end), countKind(words, index), reading});
        eachValues.insert(value);
    }

    std::vector<Phrase> phrases{Phrase{{}, "|"}};
    for (const auto& word : words) {
        if (rule.phraseEnds.count(word) > 0) {
            // Breaks in a row make no empty phrase, and the first of them stays the separator:
            // after "| and" it is "|". A break at the end of the text leaves one empty phrase,
            // which adds nothing.
            if (!phrases.back().words.empty()) {
                phrases.push_back(Phrase{{}, word});
            }
        } else {
            phrases.back().words.push_back(word);
        }
    }

    std::optional<Count::Kind> carriedKind;
    bool previousNegated = false;
    for (const auto& phrase : phrases) {
        PhraseReader reader(phrase, skus, result, reading, carriedKind, cueLookups);
        const Words& phraseWords = phrase.words;
        const long size = reader.size();
        bool negated = rule.negation.test(joinedWords(phraseWords, 0, size - 1));
        // A refusal covers the next phrase if that one is joined on and says nothing beyond items
        // or amounts; previousNegated then passes it further along the list.
        if (!negated && previousNegated &&
            (phrase.separator == "and" || phrase.separator == "plus" || phrase.separator == "|")) {
            negated = isItemPhrase(reader) || onlyNamesOrAmounts(joinedWords(phraseWords, 0, size - 1));
        }
        previousNegated = negated;
        std::set<long> used;
        for (long index = 0; index < size; ++index) {
            const std::string& word = phraseWords[static_cast<std::size_t>(index)];
            // A free word records the value 0, for the cue nearest to it or else as a price. This
            // comes ahead of the `negated` test, since the zero holds even where that very word
            // makes the phrase a refusal.
            if (rule.free.count(word) > 0 && !othersNegated(phraseWords, index)) {
                auto amounts = reader.amountFor(index, index);
                reader.add(0, amounts.empty() ? std::vector<Amount>{Amount::price} : amounts, reader.own(index, index));
            }
            if (rule.none.count(word) > 0) {
                // Looks up to three words ahead for a cue other than a price and records 0 for it;
                // a price cue is passed over. No words go with it, as add() keeps them for prices
                // alone.
                for (long next = index + 1; next <= index + 3; ++next) {
                    auto cue = rule.cueOf(phraseWords, next);
                    if (cue && *cue != Amount::price) {
                        if (!othersNegated(phraseWords, index)) {
                            reader.add(0, {*cue}, {});
                        }
                        break;
                    }
                }
            }
            if (negated) {
                continue;
            }
            if (reader.is(rule.decimalNumber, index) && eachValues.count(numberOf(word)) > 0 &&
                (reader.is(rule.eachWord, index + 1) ||
                 (wordIs(phraseWords, index + 1, "of") && wordIs(phraseWords, index + 2, "each")))) {
                continue;
            }
            if (reader.counting(index)) {
                long end = index + 1;
                while (end < size && !reader.counting(end) && !reader.amount(end)) {
                    ++end;
                }
                reader.count(index, wordsBetween(phraseWords, index + 1, end));
                // A number before an off word may also be money taken off, so it goes on to the
                // amount tests.
                if (!reader.is(rule.offWord, index + 1)) {
                    continue;
                }
            }
            if (used.count(index) > 0) {
                continue;
            }
            if (!reader.is(rule.decimalNumber, index) || reader.measures(index)) {
                continue;
            }
            // A whole number after a counting word, or after "by" with a clear kind, is a count
            // unless amountFor() finds a kind of money for it. It is still recorded below as a
            // value.
            if (reader.is(rule.allDigits, index) &&
                (reader.is(rule.countingWord, index - 1) ||
                 (wordIs(phraseWords, index - 1, "by") && countKind(phraseWords, index) != Count::Kind::either))) {
                if (reader.amountFor(index, index).empty()) {
                    reader.count(index, reader.own(index, index));
                }
            }
            // Reads digits spoken in groups: "6 oh 5" becomes 605, and in the next branch "6 50"
            // becomes 650. The later words go into `used`, or their numbers would be read again as
            // amounts of their own.
            if (reader.is(rule.shortNumber, index) && wordIs(phraseWords, index + 1, "oh") &&
                reader.is(rule.oneDigit, index + 2) && !reader.measures(index + 2)) {
                reader.add(numberOf(word + "0" + phraseWords[static_cast<std::size_t>(index + 2)]),
                           reader.amountFor(index, index + 2), reader.own(index, index + 2));
                used.insert(index + 1);
                used.insert(index + 2);
            } else if (reader.is(rule.shortNumber, index) && reader.is(rule.twoDigits, index + 1) &&
                       !reader.measures(index + 1)) {
                reader.add(numberOf(word + phraseWords[static_cast<std::size_t>(index + 1)]),
                           reader.amountFor(index, index + 1), reader.own(index, index + 1));
                used.insert(index + 1);
            } else {
                reader.add(numberOf(word), reader.amountFor(index, index), reader.own(index, index));
            }
        }
        // Set anew after each phrase, so a phrase without a count, or with an unclear one, ends
        // the carrying.
        carriedKind = reader.phraseKind();
        if (carriedKind == Count::Kind::either) {
            carriedKind.reset();
        }
    }
}

}  // namespace

const JSPattern& negation() { return rules().negation; }

bool onlyNamesOrAmounts(std::string_view text)
{
    const auto& rule = rules();
    for (const auto& piece : rule.namesOnlySplit.split(text)) {
        if (!(piece.empty() || rule.namesOnlyWords.count(piece) > 0 || rule.amountWords.count(piece) > 0 ||
              rule.decimalNumber.test(piece))) {
            return false;
        }
    }
    return true;
}

const SaidWordRules& saidWordRules()
{
    // Built at the first call and shared from then on; the language makes that build happen once
    // even with several threads.
    static const SaidWordRules shared;
    return shared;
}

SaidAmounts saidAmounts(const std::vector<std::string>& texts, const std::unordered_set<std::string>& skus,
                        std::size_t* cueLookups)
{
    SaidAmounts result;
    for (std::size_t reading = 0; reading < texts.size(); ++reading) {
        readText(texts[reading], static_cast<int>(reading), skus, result, cueLookups);
    }
    return result;
}

// Without a reading nothing can be checked and any amount passes. With one, the value must have
// been said with that very kind, compared as an exact double.
std::function<bool(double, Amount)> groundedTest(std::optional<SaidAmounts> said)
{
    return [said = std::move(said)](double value, Amount kind) {
        if (!said) {
            return true;
        }
        auto found = said->fields.find(value);
        return found != said->fields.end() && found->second.count(kind) > 0;
    };
}

// The opposite default of groundedTest(): without a reading no other amount is known. With 50
// alone said as a price, 40 gives true and 50 false.
std::function<bool(double, Amount)> anotherTest(std::optional<SaidAmounts> said)
{
    return [said = std::move(said)](double value, Amount kind) {
        if (!said) {
            return false;
        }
        return std::any_of(said->fields.begin(), said->fields.end(), [value, kind](const auto& entry) {
            return entry.first != value && entry.second.count(kind) > 0;
        });
    };
}

// Reduces a SKU to lower-case letters and digits without a last "_" and letters: "AB-12_blk"
// becomes "ab12". In "AB_12" the part after the underscore has digits, so it stays and gives
// "ab12" too. Both branches must apply the same rules, or SKUs would be spelled in two ways.
std::string spokenSKU(std::string_view sku)
{
    // Catalog SKUs are ASCII, and a turn reads every one of them: spare ICU the work.
    if (std::all_of(sku.begin(), sku.end(),
                    [](char character) { return static_cast<unsigned char>(character) < 0x80; })) {
        std::string lowered(sku);
        for (char& character : lowered) {
            if (character >= 'A' && character <= 'Z') {
                character = static_cast<char>(character - 'A' + 'a');
            }
        }
        const auto underscore = lowered.rfind('_');
        if (underscore != std::string::npos && underscore + 1 < lowered.size() &&
            std::all_of(lowered.begin() + static_cast<long>(underscore) + 1, lowered.end(),
                        [](char character) { return character >= 'a' && character <= 'z'; })) {
            lowered.erase(underscore);
        }
        std::string spoken;
        for (const char character : lowered) {
            if ((character >= 'a' && character <= 'z') || (character >= '0' && character <= '9')) {
                spoken += character;
            }
        }
        return spoken;
    }
    static const JSPattern productLine("_[a-z]+$");
    static const JSPattern skuNoise("[^a-z0-9]", "g");
    return skuNoise.replace(productLine.replace(text::lowercased(sku), ""), "");
}

// Tells from the words around a number whether it means less, more, a total or can't be told. The
// first test that matches wins, so their order matters: after the "by" wording, less is tried
// before more, and more before total.
Count::Kind countKind(const std::vector<std::string>& words, long index)
{
    const auto& rule = rules();
    long beforeAt = index - 1;
    bool another = false;
    while (wordMatches(rule.skippedBefore, words, beforeAt)) {
        another = another || wordIs(words, beforeAt, "another");
        --beforeAt;
    }
    const long afterAt = index + 1;
    if (wordIs(words, beforeAt, "by")) {
        // Looks back up to eight words from "by" for a word of less or more, and the nearest match
        // decides; without one the tests below go on.
        for (long back = beforeAt - 1; back >= beforeAt - 8 && back >= 0; --back) {
            if (wordMatches(rule.fewer, words, back)) {
                return Count::Kind::less;
            }
            if (wordMatches(rule.moreWords, words, back)) {
                return Count::Kind::more;
            }
        }
    }
    if (wordMatches(rule.takeWord, words, beforeAt)) {
        if (wordIs(words, afterAt, "from")) {
            return Count::Kind::less;
        }
        // The off word may come after the item, so six words are searched.
        for (long next = index + 1; next <= index + 6; ++next) {
            if (wordMatches(rule.offWord, words, next)) {
                return Count::Kind::less;
            }
        }
    }
    if (wordMatches(rule.offWord, words, beforeAt) && wordMatches(rule.takeWord, words, beforeAt - 1)) {
        return Count::Kind::less;
    }
    if (wordIs(words, beforeAt, "of") && wordIs(words, beforeAt - 1, "rid")) {
        return Count::Kind::less;
    }
    if (wordMatches(rule.lessAfter, words, afterAt) || wordMatches(rule.lessBefore, words, beforeAt)) {
        return Count::Kind::less;
    }
    if (wordMatches(rule.moreAfter, words, afterAt) || wordMatches(rule.moreBefore, words, beforeAt) || another) {
        return Count::Kind::more;
    }
    if (wordMatches(rule.totalBefore, words, beforeAt)) {
        return Count::Kind::total;
    }
    for (long next = index + 1; next <= index + 5; ++next) {
        if (wordMatches(rule.totalAfter, words, next)) {
            return Count::Kind::total;
        }
    }
    // Not clear from these words; PhraseReader::count() may still take the kind from the phrase
    // before.
    return Count::Kind::either;
}

std::vector<Amount> amountFor(const std::vector<std::string>& words, long from, long to)
{
    return Cues(words).amountFor(words, from, to);
}

}  // namespace tarnel::drafting
