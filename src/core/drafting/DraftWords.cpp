/*
 * Rewrites spoken or typed wording as plain text through fixed word tables and patterns. The
 * cleaning of an utterance is a chain whose order matters: quotes and spacing are evened out,
 * fillers stripped, number words turned into digits, and only then are quote numbers, percents and
 * dollar amounts matched, because those patterns look for digits. The yes and no tests judge the
 * cleaned text, and phone numbers go through the same number reading. Tables and patterns are
 * function-local constants built on first use, so calls share no changing state.
 */
#include "core/drafting/DraftWords.h"

#include "core/common/Text.h"
#include "core/drafting/JSNumber.h"
#include "core/drafting/JSPattern.h"
#include "core/drafting/WordRule.h"

#include <algorithm>

#include <charconv>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace tarnel::DraftWords {

namespace {

// Keys are lower case and matched exactly, so a word has to be lowercased before it is looked up.
// Ten to nineteen sit beside the single digits; code that needs one digit also checks that the
// value is under ten.
const std::unordered_map<std::string, std::int64_t>& unitWords()
{
    static const std::unordered_map<std::string, std::int64_t> table{
        {"zero", 0},     {"one", 1},      {"two", 2},        {"three", 3},     {"four", 4},
        {"five", 5},     {"six", 6},      {"seven", 7},      {"eight", 8},     {"nine", 9},
        {"ten", 10},     {"eleven", 11},  {"twelve", 12},    {"thirteen", 13}, {"fourteen", 14},
        {"fifteen", 15}, {"sixteen", 16}, {"seventeen", 17}, {"eighteen", 18}, {"nineteen", 19}};
    return table;
}

// Kept apart from the units because a tens word may still take a unit after it: "forty" then "two"
// makes 42, while "forty" then "twelve" makes two numbers.
const std::unordered_map<std::string, std::int64_t>& tensWords()
{
    static const std::unordered_map<std::string, std::int64_t> table{{"twenty", 20}, {"thirty", 30}, {"forty", 40},
                                                                     {"fifty", 50},  {"sixty", 60},  {"seventy", 70},
                                                                     {"eighty", 80}, {"ninety", 90}};
    return table;
}

// These close a group: what was read so far is multiplied and moved to the total. "hundred" and
// "dozen" are not here because they multiply inside the group that is still open.
const std::unordered_map<std::string, std::int64_t>& scaleWords()
{
    static const std::unordered_map<std::string, std::int64_t> table{{"thousand", 1000}, {"million", 1000000}};
    return table;
}

// None means the word is not in the table, which keeps it apart from "zero", whose value is 0.
std::optional<std::int64_t> valueIn(const std::unordered_map<std::string, std::int64_t>& table, const std::string& word)
{
    auto found = table.find(word);
    return found == table.end() ? std::nullopt : std::optional<std::int64_t>(found->second);
}

// "a", "and" and "point" are not number words by themselves; spokenNumbers decides on them from
// the words beside them.
bool isNumberWord(const std::string& word)
{
    return unitWords().count(word) > 0 || tensWords().count(word) > 0 || scaleWords().count(word) > 0 ||
           word == "hundred" || word == "dozen";
}

const JSPattern& leadingFillers()
{
    static const JSPattern rule(
        "^(?:hey (?:brimmoral|tarnel|siri|google)[,\\s]+|ok(?:ay)? google[,\\s]+|(?:hey|ok|okay|so|um+|uh+|and|now|"
        "also|then|alright|all right|actually|oh|yeah|well|right|just)[,\\s]+|(?:please|kindly)\\s+|(?:can|could|"
        "would|will) you(?: please)?\\s+|would you mind\\s+|do me a favou?r and\\s+|(?:i|we)(?:'d| would) like "
        "(?:you )?to\\s+(?=(?:add|remove|delete|take|change|set|make|put|send|open|load|create|start|read|list|show|"
        "find|look|check|export|share|save|use|go|switch|clear|update|get|drop|move|know|see|hear)\\b)|(?:i|we) "
        "(?:want|need) (?:you )?to\\s+(?=(?:add|remove|delete|take|change|set|make|put|send|open|load|create|start|"
        "read|list|show|find|look|check|export|share|save|use|go|switch|clear|update|get|drop|move|know|see|hear)"
        "\\b)|i need you to\\s+|let'?s\\s+|go ahead and\\s+)+",
        "i");
    return rule;
}

// A comma or space must come before each phrase, so a text that is nothing but "okay" or "please"
// is not emptied. The match is tied to the end of the text: closing punctuation has to be gone
// already.
const JSPattern& trailingFillers()
{
    static const JSPattern rule("(?:[,\\s]+(?:please|for me|thanks|thank you|now|right now|ok|okay))+$", "i");
    return rule;
}

bool allDigits(const std::string& word)
{
    static const WordRule rule("^\\d+$", WordRule::digits);
    return rule.test(word);
}

std::string withoutSurroundingSpace(std::string_view text) { return text::trimmed(text); }

// A run of digits as a number; the engine's numbers stay well inside a double.
double digitValue(const std::string& digits)
{
    // A run too large for a double makes from_chars report an error, and the value is then 0.
    double value = 0;
    auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return result.ec == std::errc() ? value : 0;
}

// What was read last decides what may follow. At the start or after a multiplier, a unit, teen or
// tens word fits; after a tens word, only a unit up to nine; after a unit or teen, neither, so
// "two three" stays two numbers. Multipliers are accepted in each state, as in "nineteen hundred"
// for 1900.
enum class NumberState { start, afterMultiplier, afterTens, afterUnit, afterTeen };

}  // namespace

std::string spokenNumbers(std::string_view text)
{
    static const JSPattern joinedWords("\\p{L}+-\\p{L}+", "gu");
    // Plain text without a hyphen has no joined words: a long run of numbers is spared the pass.
    const bool unjoined = text.find('-') == std::string_view::npos && std::all_of(text.begin(), text.end(), [](char c) {
                              return static_cast<unsigned char>(c) < 0x80;
                          });
    std::string separated =
        unjoined ? std::string(text) : joinedWords.replace(text, [](const JSPattern::Groups& groups) {
            const std::string& joined = *groups[0];
            // The pattern takes letters, one hyphen, letters, so the hyphen is always found and
            // both halves hold text.
            std::size_t hyphen = joined.find('-');
            std::string before = joined.substr(0, hyphen);
            std::string after = joined.substr(hyphen + 1);
            // One number word on either side is enough: "twenty-one" opens up to be read as 21,
            // and "three-drawer" ends as "3 drawer". A name such as "lazy-susan" keeps its hyphen.
            if (isNumberWord(text::lowercased(before)) || isNumberWord(text::lowercased(after))) {
                return before + " " + after;
            }
            return joined;
        });
    const std::vector<std::string> tokens = spacedWords(separated);
    // Past the last token this gives an empty string, which matches no word, so the look-ahead
    // below needs no bounds check of its own.
    auto lower = [&tokens](std::size_t index) {
        return index < tokens.size() ? text::lowercased(tokens[index]) : std::string();
    };
    std::vector<std::string> output;
    output.reserve(tokens.size());
    std::size_t position = 0;
    while (position < tokens.size()) {
        const std::string word = lower(position);
        const std::string next = lower(position + 1);
        // An article counts as 1 only right before one of these multipliers; in "a sink base" it
        // stays a word.
        const bool article =
            (word == "a" || word == "an") && (next == "hundred" || next == "thousand" || next == "dozen");
        // Digits are read as a number only when "point" follows. Otherwise the token is passed on
        // as written, leading zeros included.
        const bool digitsBeforePoint = allDigits(word) && next == "point";
        if (!isNumberWord(word) && !article && !digitsBeforePoint) {
            output.push_back(tokens[position]);
            ++position;
            continue;
        }
        // `current` is the group being built and `total` holds the groups closed by a scale word.
        // "two thousand five hundred" goes 2, then total 2000 with current back at 0, then 5, then
        // 500, and sums to 2500.
        double current = 0;
        double total = 0;
        std::size_t reading = position;
        int read = 0;
        NumberState state = NumberState::start;
        if (allDigits(word)) {
            current = digitValue(word);
            read = 1;
            state = NumberState::afterMultiplier;
            reading = position + 1;
        } else if (article) {
            current = 1;
            reading = position + 1;
        }
        while (reading < tokens.size()) {
            const std::string token = lower(reading);
            if (auto unit = valueIn(unitWords(), token)) {
                bool accepted = state == NumberState::start || state == NumberState::afterMultiplier ||
                                (state == NumberState::afterTens && *unit <= 9);
                // Stopping here ends this number but leaves the token for the next round of the
                // outer loop: "thirty thirty six" becomes "30 36", not one sum.
                if (!accepted) {
                    break;
                }
                current += static_cast<double>(*unit);
                state = *unit >= 10 ? NumberState::afterTeen : NumberState::afterUnit;
            } else if (auto tens = valueIn(tensWords(), token)) {
                if (state != NumberState::start && state != NumberState::afterMultiplier) {
                    break;
                }
                current += static_cast<double>(*tens);
                state = NumberState::afterTens;
            } else if (token == "hundred") {
                // With nothing before it the multiplier stands for itself, so a bare "hundred" is
                // 100; "two hundred" is 200.
                current = current == 0 ? 100 : current * 100;
                state = NumberState::afterMultiplier;
            } else if (token == "dozen") {
                current = current == 0 ? 12 : current * 12;
                state = NumberState::afterMultiplier;
            } else if (auto scale = valueIn(scaleWords(), token)) {
                total += (current == 0 ? 1 : current) * static_cast<double>(*scale);
                current = 0;
                state = NumberState::afterMultiplier;
            } else if (token == "and" && state == NumberState::afterMultiplier) {
                // "and" joins only when a unit or tens word follows: "two hundred and five" is
                // 205, but in "two hundred and a filler" the "and" stays in the text. It is
                // stepped over without counting as a number word read.
                const std::string after = lower(reading + 1);
                if (unitWords().count(after) == 0 && tensWords().count(after) == 0) {
                    break;
                }
                ++reading;
                continue;
            } else {
                break;
            }
            ++read;
            ++reading;
        }
        std::string number = JSNumber::string(current + total);
        // The fraction is gathered as text, so zeros keep their place: "two point oh five" gives
        // "2.05" and "one point five oh" gives "1.50". If no digit follows "point", `reading` is
        // not moved and "point" is written out as an ordinary word.
        if (read > 0 && lower(reading) == "point" && reading + 1 < tokens.size()) {
            std::string fraction;
            std::size_t fractionEnd = reading + 1;
            while (fractionEnd < tokens.size()) {
                const std::string token = lower(fractionEnd);
                auto unit = valueIn(unitWords(), token);
                if (allDigits(token)) {
                    fraction += tokens[fractionEnd];
                } else if (unit && *unit < 10) {
                    fraction += std::to_string(*unit);
                } else if (token == "oh") {
                    fraction += "0";
                } else {
                    break;
                }
                ++fractionEnd;
            }
            if (!fraction.empty()) {
                number += "." + fraction;
                reading = fractionEnd;
            }
        }
        if (read == 0) {
            output.push_back(tokens[position]);
            ++position;
            continue;
        }
        output.push_back(std::move(number));
        position = reading;
    }
    std::string result;
    result.reserve(text.size());
    for (std::size_t index = 0; index < output.size(); ++index) {
        if (index > 0) {
            result += ' ';
        }
        result += output[index];
    }
    return result;
}

std::string spokenQuoteNumbers(std::string_view text)
{
    // The number has to be in digits already, so spoken ones pass through spokenNumbers first. Up
    // to three groups are taken because recognition may split one number by spaces.
    static const JSPattern quoteNumber(
        "\\b(?:q\\.?\\s?t\\.?|cutie|cue tee|queue tee|q tee|cue t)(?:\\s*(?:-|dash|hyphen|number|#))?\\s*"
        "(\\d{1,6}(?:\\s\\d{1,4}){0,2})\\b",
        "gi");
    return quoteNumber.replace(text, [](const JSPattern::Groups& groups) {
        const std::string& said = *groups[1];
        std::string digits;
        for (char character : said) {
            if (character >= '0' && character <= '9') {
                digits += character;
            }
        }
        // Joined groups of more than eight digits are not taken as one number; only the first
        // group is kept, so "123456 7890" gives "QT-123456". The first group holds at most six
        // digits, so a space is sure to be found here.
        if (digits.size() > 8) {
            digits = said.substr(0, said.find_first_not_of("0123456789"));
        }
        return "QT-" + digits;
    });
}

std::string cleanUtterance(std::string_view utterance)
{
    static const JSPattern curlyDouble("[“”]", "g");
    static const JSPattern curlySingle("[‘’]", "g");
    static const JSPattern marks("[?!]+", "g");
    // The space after a hesitation is only looked at, not consumed, so it can open the next match
    // and "um uh" loses both. Needing a space, comma, period or the end there keeps words that
    // merely begin this way.
    static const JSPattern hesitation("(?:^|\\s)(?:um+|uh+|uhm+|erm+|er|hmm+|ah+)(?=[\\s,.]|$),?", "gi");
    static const JSPattern allSpaces("\\s+", "g");
    static const JSPattern endPunctuation("[.,;:]+$");
    static const JSPattern halfDozen("\\bhalf (?:a )?dozen\\b", "gi");
    static const JSPattern pairOf("\\b(?:a )?pair of\\b", "gi");
    static const JSPattern percent("(\\d)\\s*(?:%|percent\\b|per cent\\b)", "gi");
    static const JSPattern dollar("\\$\\s+(\\d)", "g");
    std::string text = curlyDouble.replace(utterance, "\"");
    text = curlySingle.replace(text, "'");
    text = marks.replace(text, " ");
    text = hesitation.replace(text, " ");
    text = withoutSurroundingSpace(allSpaces.replace(text, " "));
    // Has to come before the trailing fillers, which match at the very end: with its period left
    // on, "thanks." would stay.
    text = withoutSurroundingSpace(endPunctuation.replace(text, ""));
    for (int round = 0; round < 3; ++round) {
        text = leadingFillers().replace(text, "");
        text = withoutSurroundingSpace(trailingFillers().replace(text, ""));
    }
    // Must run before the number words: "dozen" alone reads as 12, so "half a dozen" would turn
    // into "half 12".
    text = halfDozen.replace(text, "6");
    text = pairOf.replace(text, "2");
    // Number words first, since the quote number pattern takes digits only: "cutie twelve thirty
    // four" becomes "cutie 12 34", then "QT-1234". The percent step below needs the digits too:
    // "ten percent" is "10 percent" by then and ends as "10%".
    text = spokenQuoteNumbers(spokenNumbers(text));
    text = percent.replace(text, [](const JSPattern::Groups& groups) { return *groups[1] + "%"; });
    text = dollar.replace(text, [](const JSPattern::Groups& groups) { return "$" + *groups[1]; });
    return withoutSurroundingSpace(text);
}

std::string spokenPhone(std::string_view text)
{
    // Matches lower case only, which is why the text is lowercased first. "oh" is replaced before
    // spokenNumbers, which reads it as a zero only after "point".
    static const JSPattern oh("\\boh\\b", "g");
    static const JSPattern notDigits("[^\\d+]", "g");
    // A leading 1 is dropped only when exactly ten digits follow, so a shorter number that starts
    // with 1 keeps it. If the rest is not ten digits, the result is `said`, with any plus sign
    // still in place.
    static const JSPattern countryCode("^\\+?1(?=\\d{10}$)");
    static const JSPattern tenDigits("^\\d{10}$");
    const std::string said = notDigits.replace(spokenNumbers(oh.replace(text::lowercased(text), "0")), "");
    const std::string digits = countryCode.replace(said, "");
    if (tenDigits.test(digits)) {
        return "(" + digits.substr(0, 3) + ") " + digits.substr(3, 3) + "-" + digits.substr(6);
    }
    return said.empty() ? withoutSurroundingSpace(text) : said;
}

std::string titleCase(std::string_view name)
{
    static const JSPattern allSpaces("\\s+", "g");
    static const JSPattern wordStart("(^|[\\s'-])(\\p{L})", "gu");
    std::string text = allSpaces.replace(withoutSurroundingSpace(name), " ");
    // Any capital means the writer chose the casing, so only the spacing is evened out. In an all
    // lower case name, letters at the start or after a space, apostrophe or hyphen are raised:
    // "master bath" gives "Master Bath".
    if (text != text::lowercased(text)) {
        return text;
    }
    return wordStart.replace(text, [](const JSPattern::Groups& groups) {
        return groups[1].value_or(std::string()) + text::uppercased(*groups[2]);
    });
}

bool isYes(std::string_view utterance)
{
    static const JSPattern stops("[.,]", "g");
    // The whole text must be made of these phrases, one or more in a row: "yes, go ahead" passes,
    // "yes add two" does not, and an empty text fails. Cleaning may already have shortened the
    // answer, as "let's do it" arrives as "do it", so a phrase must be listed in the form that is
    // left.
    static const JSPattern yes(
        "^(?:(?:yes|yeah|yea|yep|yup|ya|sure|ok|okay|alright|all right|correct|right|confirm|confirmed|affirmative|"
        "absolutely|definitely|of course|please|please do|do it|do that|go ahead|go for it|go|that'?s right|that'?s "
        "correct|that'?s it|exactly|sounds good|perfect|create it|send it|make it|load it|open it|delete it|replace "
        "it|start it|yes sir|let'?s do it|you bet)(?:[\\s,]+|$))+$",
        "i");
    return yes.test(stops.replace(cleanUtterance(utterance), ""));
}

bool isNo(std::string_view utterance)
{
    static const JSPattern stops("[.,]", "g");
    // Built like the yes pattern, but not its opposite: "two b30s" is neither, so a false here
    // does not mean yes. "no thanks" arrives as "no", its polite ending already stripped.
    static const JSPattern no(
        "^(?:(?:no|nope|nah|cancel|cancel that|stop|don'?t|do not|don'?t do (?:it|that)|never ?mind|forget it|not "
        "now|not yet|no thanks|no thank you|negative|wait|hold on|hang on|scratch that|abort|not that)(?:[\\s,]+|$))+$",
        "i");
    return no.test(stops.replace(cleanUtterance(utterance), ""));
}

std::vector<std::string> spacedWords(std::string_view text)
{
    // Where the definitions of white space could differ (other control characters, text beyond
    // ASCII), the pattern decides.
    const bool plain = std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 0x20 && c < 0x7F) || c == '\t' || c == '\n' || c == '\r';
    });
    std::vector<std::string> words;
    if (!plain) {
        // A run of white space never matches empty and has no groups: the plain split reads it alike.
        static const JSPattern spaces("\\s+");
        for (auto& piece : spaces.regex().split(text)) {
            if (!piece.empty()) words.push_back(std::move(piece));
        }
        return words;
    }
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    // Counts word starts, a non-space at the front or after a space, so the vector is allocated
    // once.
    std::size_t count = 0;
    for (std::size_t index = 0; index < text.size(); ++index) {
        count += !isSpace(text[index]) && (index == 0 || isSpace(text[index - 1])) ? 1 : 0;
    }
    words.reserve(count);
    // Leading or trailing space leaves `start` equal to `end` at some point; the check below keeps
    // that from adding an empty word.
    for (auto start = text.begin(); start != text.end();) {
        start = std::find_if_not(start, text.end(), isSpace);
        const auto end = std::find_if(start, text.end(), isSpace);
        if (start != end) words.emplace_back(start, end);
        start = end;
    }
    return words;
}

std::optional<std::string> digitOf(std::string_view word)
{
    // The word is not lowercased here, so "Five" gives none. A run of digits comes back whole,
    // "12" as "12", while "ten" gives none because it is not a single digit.
    const std::string text(word);
    if (allDigits(text)) {
        return text;
    }
    if (auto unit = valueIn(unitWords(), text); unit && *unit < 10) {
        return std::to_string(*unit);
    }
    if (text == "oh") {
        return "0";
    }
    return std::nullopt;
}

}  // namespace tarnel::DraftWords
