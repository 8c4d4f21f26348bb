/*
 * Takes the quantity out of one line of item text and returns the count, the text left over and,
 * when a number could mean something else, a doubt for the user to settle. takeQuantity tries its
 * rules in a fixed order and the first that fires decides, so doubtful forms such as signs and
 * fractions come before the plain counts that could match a piece of them. The caller's SKUTest is
 * asked, through sizeAfter, whether a number belongs to a code. numberColumns can also shorten the
 * working text and let later rules go on with it.
 */
#include "core/cabinetlist/Quantities.h"

#include "core/cabinetlist/Pattern.h"
#include "core/cabinetlist/WorkingText.h"
#include "core/common/Text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>

namespace tarnel::cabinetlist {

namespace {

std::string quotedNumber(std::string_view number) { return "\u201C" + std::string(number) + "\u201D"; }

// Starts at 1 because group 0 is the whole match. Groups that took no part are unset, so this
// finds the alternative that matched; the result is empty if none captured.
std::string firstGroup(const text::Regex::Match& match)
{
    for (std::size_t index = 1; index < match.groups.size(); ++index) {
        if (match.groups[index]) return *match.groups[index];
    }
    return {};
}

// Working text is ASCII, so a match's UTF-16 range is its byte range.
std::string before(const std::string& text, const text::Regex::Match& match)
{
    return text.substr(0, std::min(text.size(), match.location));
}

std::string after(const std::string& text, const text::Regex::Match& match)
{
    const std::size_t end = match.location + match.length;
    return end < text.size() ? text.substr(end) : std::string();
}

std::optional<int> wordValue(const std::string& word)
{
    const auto& words = numberWords();
    const auto found = words.find(word);
    if (found == words.end()) return std::nullopt;
    return found->second;
}

// A result holds a quantity or a doubt, not both. Having neither means that no count was found.
TakenQuantity counted(int quantity, std::string rest) { return {quantity, std::move(rest), std::nullopt}; }

TakenQuantity doubted(std::string rest, std::string doubt) { return {std::nullopt, std::move(rest), std::move(doubt)}; }

// A count in brackets: a number word, a single digit, else a doubt.
TakenQuantity bracketed(const std::string& t, const text::Regex::Match& match)
{
    const std::string count = Pattern::wholeZeros().replacing(match.group(1), "");
    std::string rest = cut(t, match.location, match.length);
    if (const auto word = wordValue(count)) return counted(*word, std::move(rest));
    if (const auto value = countValue(count)) {
        // Nine is the limit for a bare number: 4 is counted, while 12 comes back as a doubt.
        // numberColumns and the trailing number rule use the same limit.
        if (*value <= 9) return counted(*value, std::move(rest));
        return doubted(std::move(rest), priceDoubt(count));
    }
    return doubted(std::move(rest), wholeCountDoubt(count));
}

// Trailing number columns of a table row pasted as text, such as "b30 2 150".
std::optional<TakenQuantity> numberColumns(std::string& t, const SKUTest& isSKU)
{
    // Working text is ASCII: its word breaks are cut by hand, as the pattern would cut them.
    std::vector<std::string> words;
    std::string word;
    for (char c : t) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ',' || c == ';') {
            if (!word.empty()) words.push_back(std::move(word));
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(std::move(word));
    const std::size_t n = words.size();
    if (n < 3) return std::nullopt;  // a code and two number columns, or a decimal and a count after words
    const auto wordsBefore = [&words](std::size_t end) {
        return text::joined(std::vector<std::string>(words.begin(), words.begin() + static_cast<std::ptrdiff_t>(end)),
                            " ");
    };
    std::size_t s = n;
    while (s > 0 && Pattern::columnNumber().found(words[s - 1])) --s;
    // Needs a word before the columns and at least two of them. The loop below first gives back
    // numbers that complete the code: in "b 30 2 150" s starts at 1, and if "b30" is a code it
    // moves to 2, so 2 is the count and 150 is dropped.
    if (s > 0 && n - s >= 2) {
        while (s < n && sizeAfter(tokensOf(wordsBefore(s)), words[s], isSKU)) ++s;
        if (n - s >= 2 && Pattern::smallNumber().found(words[s])) {
            std::string r = wordsBefore(s);
            if (Pattern::smallNumber().found(words[0])) {
                // The line already starts with a small number, so no count is returned here. The
                // columns are dropped from the caller's text and its later rules can read the
                // first number: "2 b30 1 150" becomes "2 b30".
                t = std::move(r);
            } else {
                const int q = countValue(words[s]).value_or(0);
                if (q <= 9) return counted(q, std::move(r));
                return doubted(std::move(r), priceDoubt(words[s]));
            }
        }
    }
    if (n >= 3 && Pattern::decimal().found(words[n - 2]) && Pattern::twoOrThreeDigits().found(words[n - 1])) {
        return doubted(wordsBefore(n - 2), priceDoubt(words[n - 1]));
    }
    return std::nullopt;
}

// Whether a number word could be in the text: the word rules need one ("a" and "an" as well).
bool hasNumberWord(const std::string& text)
{
    // These are substrings, so one stem can cover several words, as "thirt" does for thirteen and
    // thirty. A false hit just costs a pattern search, but a number word without a stem would
    // switch off the word rules for its line.
    static constexpr std::array<std::string_view, 21> stems{"dozen", "a",     "one",   "single", "two",    "pair",  "three", "four",
                                                            "fort",  "five",  "fift",   "six",    "seven", "eight", "nine",
                                                            "ten",   "eleven", "twelve", "thirt", "twent", "hundred"};
    return std::any_of(stems.begin(), stems.end(), [&text](std::string_view stem) { return text.find(stem) != std::string::npos; });
}

}  // namespace

// Keys are lower case and matched exactly. "dozen", "hundred" and words above twenty have no
// entry, so looking them up gives nothing.
const std::map<std::string, int, std::less<>>& numberWords()
{
    static const std::map<std::string, int, std::less<>> words{
        {"a", 1},          {"an", 1},         {"one", 1},       {"single", 1},   {"two", 2},       {"pair", 2},
        {"three", 3},      {"four", 4},       {"five", 5},      {"six", 6},      {"seven", 7},     {"eight", 8},
        {"nine", 9},       {"ten", 10},       {"eleven", 11},   {"twelve", 12},  {"thirteen", 13}, {"fourteen", 14},
        {"fifteen", 15},   {"sixteen", 16},   {"seventeen", 17}, {"eighteen", 18}, {"nineteen", 19}, {"twenty", 20},
    };
    return words;
}

std::optional<int> countValue(std::string_view digits)
{
    // Nine digits always fit: 999999999 is below the limit of a 32-bit int, while ten digits can
    // exceed it. This check is why the result of from_chars can go unread.
    if (digits.empty() || digits.size() > 9 || !text::isASCIIDigits(digits)) return std::nullopt;
    int value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return value;
}

std::string priceDoubt(std::string_view number)
{
    return quotedNumber(number) + " could be the quantity or a price. Check the quantity, then pick the item.";
}

std::string wholeCountDoubt(std::string_view number)
{
    return quotedNumber(number) + " isn't a whole count. Check the quantity, then pick the item.";
}

std::string mayBeQuantityDoubt(std::string_view number)
{
    return quotedNumber(number) + " may be the quantity. Check the quantity, then pick the item.";
}

// Tells whether number finishes a code that the words before it began, in which case it is no
// count. With the words "base b" and the number "30" it asks about "b30", then "baseb30", going
// back at most three words.
bool sizeAfter(const std::vector<std::string>& input, const std::string& number, const SKUTest& isSKU)
{
    std::vector<std::string> words = input;
    // Drops the "x" between two sizes, so "w30 x" and "36" are tried as "w3036".
    if (!words.empty() && words.back() == "x") words.pop_back();
    for (std::size_t k = 1; k <= 3 && k <= words.size(); ++k) {
        std::string code;
        for (std::size_t index = words.size() - k; index < words.size(); ++index) code += words[index];
        if (isSKU(code + number)) return true;
    }
    const std::string last = words.empty() ? std::string() : words.back();
    // No joined form is a code, so shape decides. A single digit never qualifies this way, which
    // leaves the 2 in "b 2" free to be a count.
    return number.size() > 1 && Pattern::skuFragment().found(last) && !isSKU(last);
}

// With hasSKU false, the rules for number columns, trailing numbers and trailing number words are
// skipped.
TakenQuantity takeQuantity(const std::string& text, bool hasSKU, const SKUTest& isSKU)
{
    // Each rule is tried only when the text holds what its pattern needs; a part is mostly a code.
    std::string t = text.find('+') != std::string::npos ? Pattern::plusCount().replacing(text, "$1") : text;
    const auto holds = [&t](std::string_view needle) { return t.find(needle) != std::string::npos; };
    const bool digits = hasDigit(t);
    const bool words = hasNumberWord(t);
    const bool times = holds("x") || holds("*");

    if (const auto match = holds("-") ? Pattern::signedCount().first(t) : std::nullopt) {
        return doubted(cut(t, match->location, match->length),
                       quotedNumber(match->group(1)) + " is a negative count. Check the quantity, then pick the item.");
    }
    // Runs before the single-word rules, which could read just one word of a compound.
    if (const auto match = words ? Pattern::compoundCount().first(t) : std::nullopt) {
        return doubted(cut(t, match->location, match->length), mayBeQuantityDoubt(match->group(0)));
    }
    if (const auto match = holds("(") || holds("[") || holds("{") ? Pattern::bracketedCount().first(t) : std::nullopt) {
        return bracketed(t, *match);
    }
    if (const auto match = digits && (holds(".") || holds("/")) ? Pattern::fractionCount().first(t) : std::nullopt) {
        return doubted(cut(t, match->location, match->length), wholeCountDoubt(firstGroup(*match)));
    }
    if (const auto match = digits && holds("ea") ? Pattern::eachCount().first(t) : std::nullopt) {
        return doubted(cut(t, match->location, match->length), priceDoubt(match->group(1)));
    }
    for (const text::Regex& member : Pattern::quantities()) {
        if (const auto match = digits ? member.first(t) : std::nullopt) {
            return counted(countValue(match->group(1)).value_or(0), cut(t, match->location, match->length));
        }
    }
    auto wordMatch = words ? Pattern::wordCount().first(t) : std::nullopt;
    if (!wordMatch && hasSKU && words) wordMatch = Pattern::trailingWordCount().first(t);
    if (wordMatch) {
        return counted(wordValue(firstGroup(*wordMatch)).value_or(1), cut(t, wordMatch->location, wordMatch->length));
    }
    for (const text::Regex::Match& match : digits && times ? Pattern::times().all(t) : std::vector<text::Regex::Match>{}) {
        const std::string head = text::trimmed(t.substr(0, std::min(t.size(), match.location + match.group(1).size())));
        const std::vector<std::string> pieces = Pattern::spaces().split(head);
        const std::string lastWord = head.empty() ? std::string() : pieces.back();
        // A measured word before the count, or a code that the count would complete, marks this
        // match as a size, so the next match is tried. For "w30 x 36" that happens when "w3036" is
        // a code.
        if (Pattern::measured().found(lastWord)) continue;
        if (sizeAfter(tokensOf(head), match.group(2), isSKU)) continue;
        return counted(countValue(match.group(2)).value_or(0), cut(t, match.location, match.length));
    }
    if (hasSKU && digits) {
        if (auto columns = numberColumns(t, isSKU)) return std::move(*columns);
        if (const auto match = times ? Pattern::danglingTimes().first(t) : std::nullopt) {
            const std::string head = text::trimmed(before(t, *match));
            if (hasLetter(head) && !sizeAfter(tokensOf(head), match->group(1), isSKU)) {
                return counted(countValue(match->group(1)).value_or(0), head);
            }
        }
    }
    const bool leadingDigit = !t.empty() && t.front() >= '0' && t.front() <= '9';
    if (const auto match = leadingDigit && times ? Pattern::leadingTimes().first(t) : std::nullopt) {
        return counted(countValue(match->group(1)).value_or(0), after(t, *match));
    }
    if (const auto match = words ? Pattern::countWord().first(t) : std::nullopt) {
        return counted(wordValue(match->group(1)).value_or(1), after(t, *match));
    }
    if (const auto match = leadingDigit ? Pattern::leading().first(t) : std::nullopt) {
        const int q = countValue(match->group(1)).value_or(0);
        const std::string tail = after(t, *match);
        // A number whose tail reads as sized is not a count. With no code and no digit in the
        // tail, the count may be at most 6: "6 fillers" gives 6, while "30 fillers" gives no count
        // here.
        if (!Pattern::sized().found(tail) && (hasSKU || hasDigit(tail) || q <= 6)) return counted(q, tail);
    }
    if (hasSKU && hasDigit(t)) {
        if (const auto match = Pattern::trailingDecimal().first(t)) {
            const std::string head = before(t, *match);
            if (hasLetter(head)) {
                const std::string g = match->group(1);
                char* end = nullptr;
                const double value = std::strtod(g.c_str(), &end);
                const bool reads = end != nullptr && *end == '\0';
                // strtod must consume the whole group for its value to be used. From 10 up the
                // number is doubted as a price, as 12.50 is; 2.5 is doubted as not whole.
                return doubted(text::trimmed(head), reads && value >= 10 ? priceDoubt(g) : wholeCountDoubt(g));
            }
        }
        if (const auto match = Pattern::trailing().first(t)) {
            const std::string head = text::trimmed(before(t, *match));
            // The number completes a code, so the search ends with no count and the number stays
            // in the text.
            if (sizeAfter(tokensOf(head), match->group(1), isSKU)) return {std::nullopt, t, std::nullopt};
            if (hasLetter(head) && !Pattern::inches().found(after(t, *match))) {
                const int q = countValue(match->group(1)).value_or(0);
                if (q <= 9) return counted(q, head);
                return doubted(head, priceDoubt(match->group(1)));
            }
        }
    }
    // No rule fired. t may still differ from the text passed in, through the plus replacement or
    // dropped columns.
    return {std::nullopt, t, std::nullopt};
}

}  // namespace tarnel::cabinetlist
