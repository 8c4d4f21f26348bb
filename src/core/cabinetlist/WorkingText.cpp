/*
 * Reduces pasted text to lower-case ASCII, takes prices out of it and cuts it into tokens or
 * words. The steps build on one another: workingText starts from foldedLower, which starts from
 * asciiFold, and tokensOf is meant for what workingText gives back. The letter tests here accept a
 * to z alone, so text must be folded and lower-cased before it is cut or tested; a capital would
 * count as a break or an edge. Several functions have a hand-written ASCII path beside a shared
 * pattern, and the two must keep giving the same answer when either changes.
 */
#include "core/cabinetlist/WorkingText.h"

#include "core/cabinetlist/Pattern.h"
#include "core/common/Text.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <utility>

namespace tarnel::cabinetlist {

namespace {

// The typographic characters a mail program or spreadsheet writes, and their ASCII forms.
std::string_view plainPunctuation(char32_t scalar)
{
    // An empty result means the character is not in this table, and asciiFold then tries
    // fractionGlyph. Prime marks and curly quotes share one result, so an inch or foot mark reads
    // the same however it was typed.
    switch (scalar) {
    case U'\u2033':
    case U'\u201D':
    case U'\u201C':
        return "\"";
    case U'\u2032':
    case U'\u2019':
    case U'\u2018':
        return "'";
    case U'\u00D7':
        return "x";
    case U'\u2010':
    case U'\u2011':
    case U'\u2012':
    case U'\u2013':
    case U'\u2014':
    case U'\u2212':
    case U'\uFE63':
    case U'\uFF0D':
        return "-";
    case U'\uFE62':
    case U'\uFF0B':
        return "+";
    case U'\u2044':
        return "/";
    default:
        return {};
    }
}

std::string_view fractionGlyph(char32_t scalar)
{
    switch (scalar) {
    case U'\u00BD': return "1/2";
    case U'\u2153': return "1/3";
    case U'\u2154': return "2/3";
    case U'\u00BC': return "1/4";
    case U'\u00BE': return "3/4";
    case U'\u2155': return "1/5";
    case U'\u2156': return "2/5";
    case U'\u2157': return "3/5";
    case U'\u2158': return "4/5";
    case U'\u2159': return "1/6";
    case U'\u215A': return "5/6";
    case U'\u2150': return "1/7";
    case U'\u215B': return "1/8";
    case U'\u215C': return "3/8";
    case U'\u215D': return "5/8";
    case U'\u215E': return "7/8";
    case U'\u2151': return "1/9";
    case U'\u2152': return "1/10";
    default: return {};
    }
}

// The cast matters: where char is signed, a byte of 0x80 or more is negative and would pass the
// comparison without it.
bool isASCII(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Each match replaced by what `replacement` makes of it. The text is ASCII here, so UTF-16 ranges
// are byte ranges.
template <typename Replacement>
std::string replacingEachASCII(const std::string& text, const text::Regex& regex, Replacement replacement)
{
    // `position` is the end of the last match copied. The text between matches is carried over
    // unchanged, and the tail is added after the loop, so a text without a match comes back whole.
    std::string result;
    std::size_t position = 0;
    for (const text::Regex::Match& match : regex.all(text)) {
        result.append(text, position, match.location - position);
        result += replacement(match);
        position = match.location + match.length;
    }
    result.append(text, position, std::string::npos);
    return result;
}

// Each run of white space made one space, as `Pattern::spaces` would: by hand for ASCII, where
// every part of a list passes at least once.
std::string singleSpaced(const std::string& text)
{
    if (!isASCII(text)) return Pattern::spaces().replacing(text, " ");
    std::string result;
    result.reserve(text.size());
    bool inRun = false;
    for (const char c : text) {
        // The range from tab to carriage return takes in line feed, vertical tab and form feed. A
        // run at either end still leaves one space, which the callers trim.
        const bool space = c == ' ' || (c >= '\t' && c <= '\r');
        if (!space) result += c;
        else if (!inRun) result += ' ';
        inRun = space;
    }
    return result;
}

// Drops one final s from words longer than three characters unless they end in a double s: "doors"
// gives "door" and "b36s" gives "b36", while "glass" and "gas" stay. "shelves" needs its own line
// because dropping the s would leave "shelve".
std::string singular(std::string word)
{
    if (word == "shelves") return "shelf";
    if (word.size() > 3 && word.back() == 's' && word[word.size() - 2] != 's') word.pop_back();
    return word;
}

}  // namespace

std::string asciiFold(std::string_view input)
{
    std::string spelled;
    if (isASCII(input)) {
        spelled = std::string(input);
    } else {
        std::u32string out;
        for (char32_t scalar : text::scalars(input)) {
            if (const std::string_view plain = plainPunctuation(scalar); !plain.empty()) {
                out.append(plain.begin(), plain.end());
            } else if (const std::string_view fraction = fractionGlyph(scalar); !fraction.empty()) {
                // The space keeps a whole number apart from its fraction. Without it "30½" would
                // become "301/2".
                out.push_back(U' ');
                out.append(fraction.begin(), fraction.end());
            } else {
                out.push_back(scalar);
            }
        }
        spelled = text::utf8(out);
    }
    // Folding comes after the tables, so the punctuation and fractions they know are already
    // spelled out and cannot be lost as spaces below.
    const std::string folded = text::folded(spelled, "en_US_POSIX");
    if (isASCII(folded)) return folded;
    std::string result;
    // One space for each character still outside ASCII, rather than nothing, so the words on both
    // sides do not run together.
    for (char32_t scalar : text::scalars(folded)) result += scalar < 128 ? static_cast<char>(scalar) : ' ';
    return result;
}

std::string trimZeros(std::string_view whole, std::string_view fraction)
{
    while (!fraction.empty() && fraction.back() == '0') fraction.remove_suffix(1);
    // Zeros are taken from the fraction alone: "10" and "20" give "10.2", and the zero of the
    // whole part stays.
    std::string result(whole);
    if (!fraction.empty()) {
        result += '.';
        result += fraction;
    }
    return result;
}

std::string foldedLower(std::string_view input)
{
    std::string t = asciiFold(input);
    for (char& c : t) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return t;
}

std::string workingText(std::string_view input)
{
    // The order of the steps matters, since each one reads what the earlier ones left. Decimal
    // counts are cleaned before the price steps can take their digits, and halves become decimals
    // only at the end. Removed prices mostly leave a space, so their neighbours stay separate
    // words.
    std::string t = foldedLower(input);
    // Each step runs only when the text holds what its pattern cannot match without; most parts
    // hold no price at all, and every part is worked this way several times.
    const auto holds = [&t](std::initializer_list<std::string_view> needles) {
        // `t` is captured by reference, so each test looks at the text as the steps before it have
        // rewritten it.
        return std::any_of(needles.begin(), needles.end(),
                           [&t](std::string_view needle) { return t.find(needle) != std::string::npos; });
    };
    // Taken once at the start. Should a later step remove the last digit, the remaining digit
    // steps may still be tried.
    const bool digits = hasDigit(t);
    if (digits && holds({"."}) && holds({"qty", "qnty", "quantity", "count"})) {
        t = replacingEachASCII(t, Pattern::labeledDecimal(), [](const text::Regex::Match& match) {
            return match.group(1) + trimZeros(match.group(2), match.group(3));
        });
    }
    if (digits && holds({"."})) {
        t = replacingEachASCII(t, Pattern::unitDecimal(), [](const text::Regex::Match& match) {
            const std::string number = match.group(1) + "." + match.group(2);
            char* end = nullptr;
            const double value = std::strtod(number.c_str(), &end);
            const bool readable = end != nullptr && *end == '\0';
            // A value of 10 or more is put back exactly as matched and left to the later steps.
            // Below 10 the zeros go: groups "3" and "00" become "3", followed by the third group.
            if (readable && value >= 10) return *match.groups[0];
            return trimZeros(match.group(1), match.group(2)) + match.group(3);
        });
    }
    if (digits) {
        if (holds({"*", "x"})) t = Pattern::timesPrice().replacing(t, "$1x ");
        if (holds({"for", "at", "per"})) t = Pattern::priceConnective().replacing(t, " ");
        if (holds({"@", "price", "rate", "cost", "msrp", "list", "total", "amount", "ext", "ea"})) {
            t = Pattern::labeledPrice().replacing(t, " ");
        }
        if (holds({"$", "usd", "cad", "dollar"})) t = Pattern::currencyAmount().replacing(t, " ");
        if (holds({"$"})) t = Pattern::dollars().replacing(t, " ");
        if (holds({","})) t = Pattern::thousands().replacing(t, " ");
        // This has to run before the halves are rewritten, or it would also see the decimal points
        // that step writes.
        if (holds({"."})) t = Pattern::cents().replacing(t, "$1 ");
    }
    if (holds({"usd", "each", "total"})) t = Pattern::currencyWord().replacing(t, " ");
    if (digits && holds({"/"})) {
        // Closing up the slash first lets the "1/2" test below see a half that was typed with
        // spaces. The half then turns into ".5" after the first group, as in "30.5".
        t = Pattern::spacedSlash().replacing(t, "$1/");
        if (holds({"1/2"})) t = Pattern::half().replacing(t, "$1.5");
    }
    return text::trimmed(singleSpaced(t));
}

std::vector<std::string> tokensOf(std::string_view input)
{
    std::vector<std::string> tokens;
    if (isASCII(input)) {
        // Working text is ASCII: the breaks and edges are cut by hand, as the patterns would cut them.
        const auto isBreak = [](char c) {
            // Breaks separate tokens, while other punctuation is trimmed from a token's ends only.
            // "(b-15), 2x" gives "b-15" and "2x".
            return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ',' || c == ';' || c == '(' ||
                   c == ')' || c == '[' || c == ']' || c == '{' || c == '}' || c == '|';
        };
        const auto isKept = [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); };
        std::size_t index = 0;
        while (index < input.size()) {
            while (index < input.size() && isBreak(input[index])) ++index;
            std::size_t end = index;
            while (end < input.size() && !isBreak(input[end])) ++end;
            std::size_t first = index;
            std::size_t last = end;
            while (first < last && !isKept(input[first])) ++first;
            while (last > first && !isKept(input[last - 1])) --last;
            // A piece made of punctuation alone shrinks to nothing here and gives no token.
            if (first < last) tokens.emplace_back(input.substr(first, last - first));
            index = end;
        }
        return tokens;
    }
    for (const std::string& piece : Pattern::tokenBreaks().split(input)) {
        if (piece.empty()) continue;
        std::string token = Pattern::tokenEdges().replacing(piece, "");
        if (!token.empty()) tokens.push_back(std::move(token));
    }
    return tokens;
}

std::vector<std::string> wordsOf(std::string_view input)
{
    // Runs of characters other than ASCII letters, digits and points break words; by hand rather
    // than with the pattern, because every catalog name is cut into words this way.
    std::vector<std::string> words;
    std::string word;
    const auto flush = [&words, &word] {
        // A lone point is not a word, but a point inside one stays, so "30.5" is kept together.
        // The word is moved out, and the clear below makes the string usable again for the next
        // one.
        if (!word.empty() && word != ".") words.push_back(singular(std::move(word)));
        word.clear();
    };
    for (char c : input) {
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.') {
            word += c;
        } else {
            flush();
        }
    }
    // The last word has no break after it, so it must be flushed here or it would be lost.
    flush();
    return words;
}

std::string cut(std::string_view input, std::size_t location, std::size_t length)
{
    if (isASCII(input)) {
        // The minimum keeps substr from throwing when the location lies past the end; the whole
        // text then comes back, tidied. The space put in place of the range keeps both sides
        // apart: cutting one character at 10 from "sink base 2 doors" gives "sink base doors".
        std::string result(input.substr(0, std::min(input.size(), location)));
        result += ' ';
        if (location + length < input.size()) result += input.substr(location + length);
        return text::trimmed(singleSpaced(result));
    }
    const std::size_t size = text::utf16Length(input);
    std::string result = text::utf16Slice(input, 0, std::min(size, location));
    result += ' ';
    if (location + length < size) result += text::utf16Slice(input, location + length, size);
    return text::trimmed(Pattern::spaces().replacing(result, " "));
}

namespace {

bool isWindowLetter(char c) { return c >= 'a' && c <= 'z'; }
bool isWindowDigit(char c) { return c >= '0' && c <= '9'; }
bool isWindowText(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return isWindowLetter(c) || isWindowDigit(c); });
}

// `Pattern::windowToken`, read by hand where the token is letters and digits alone, as working
// text nearly always is: the pattern runs for every window of every line.
bool isCodePiece(std::string_view token)
{
    // An empty token passes this test but has neither letters nor digits, so it is refused below.
    if (!isWindowText(token)) return Pattern::windowToken().found(token);
    const auto letters = static_cast<std::size_t>(
        std::find_if_not(token.begin(), token.end(), isWindowLetter) - token.begin());
    const std::string_view rest = token.substr(letters);
    const auto digits = static_cast<std::size_t>(std::find_if_not(rest.begin(), rest.end(), isWindowDigit) - rest.begin());
    const std::string_view after = rest.substr(digits);
    // Letters alone, one to three of them; letters and then digits to the end.
    if (digits == 0) return letters >= 1 && letters <= 3;
    // "b15" passes and "b15x" does not, because letters may not follow the digits once letters
    // have come before them. Written as "b", "15" and "x", each piece passes by itself.
    if (letters > 0) return after.empty();
    // Digits, and then letters alone to the end.
    return std::all_of(after.begin(), after.end(), isWindowLetter);
}

}  // namespace

bool windowQualifies(const std::vector<std::string>& window)
{
    // An empty window qualifies, because all_of is true for no elements. Callers that need at
    // least one token must check for it themselves.
    if (std::all_of(window.begin(), window.end(), [](const std::string& token) { return isCodePiece(token); }))
        return true;
    const std::string joined = text::joined(window, "");
    if (!isWindowText(joined)) return Pattern::lettersOnly().found(joined);
    // The second chance is for longer words: "sink" and "base" have too many letters to be pieces,
    // but "sinkbase" is letters alone. "base" and "15x" fail both tests.
    return !joined.empty() && std::all_of(joined.begin(), joined.end(), isWindowLetter);
}

std::string upper(std::string_view asciiText)
{
    std::string result(asciiText);
    for (char& c : result) {
        // Only a to z change; other bytes, including those of non-ASCII characters, stay as they
        // are.
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return result;
}

bool hasDigit(std::string_view text)
{
    return std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool hasLetter(std::string_view text)
{
    // Capitals do not count, so the text should be lower-cased first: "B15" has no letter by this
    // test.
    return std::any_of(text.begin(), text.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

}  // namespace tarnel::cabinetlist
