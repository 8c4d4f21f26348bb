/*
 * Ranks help topics against a typed query. Query and topic text both go through `normalize`, so
 * they meet as lowercase words parted by single spaces. `termsOf` splits the query, `grade` rates
 * one word in one field, and `scoreOf` adds up each word's best grade or rejects the topic when a
 * word is nowhere in it. Topic fields are normalized afresh for each topic scored; nothing is
 * cached.
 */
#include "core/help/HelpLibrary.h"

#include "core/common/Text.h"

#include <algorithm>
#include <array>
#include <utility>

namespace tarnel::HelpLibrary {

namespace {

// Pasted key symbols read as the words a query may use for them.
constexpr std::array<std::pair<std::string_view, std::string_view>, 10> keySymbolWords{{
    {"\u2318", "command cmd"},
    {"\u2325", "option opt alt"},
    {"\u21E7", "shift"},
    {"\u2303", "control ctrl"},
    {"\u21A9", "return enter"},
    {"\u232B", "delete backspace"},
    {"\u2191", "up arrow"},
    {"\u2193", "down arrow"},
    {"\u2190", "left arrow"},
    {"\u2192", "right arrow"},
}};

bool isPlainASCIIText(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// A gap is only noted when met and written before the next word character, so the result has no
// space at either end and a run of separators gives just one.
void appendWordCharacter(std::string& out, bool& pendingSpace, std::string_view character)
{
    if (pendingSpace && !out.empty()) out += ' ';
    pendingSpace = false;
    out += character;
}

// Letters, marks and numbers kept, everything else one gap between words.
std::string wordsOnly(std::string_view folded)
{
    std::string out;
    out.reserve(folded.size());
    bool pendingSpace = false;
    if (isPlainASCIIText(folded)) {
        for (const char c : folded) {
            const bool word = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
            if (word) appendWordCharacter(out, pendingSpace, std::string_view(&c, 1));
            else pendingSpace = true;
        }
        return out;
    }
    for (const char32_t scalar : text::scalars(folded)) {
        if (!text::isAlphanumeric(scalar)) {
            pendingSpace = true;
            continue;
        }
        char32_t one[1] = {scalar};
        appendWordCharacter(out, pendingSpace, text::utf8(std::u32string_view(one, 1)));
    }
    return out;
}

// The padding lets a plain substring search see word edges, including those of the first and last
// words.
struct HelpField {
    std::string padded;  // " words of the field "
    double weight;
};

HelpField fieldOf(std::string_view text, double weight) { return {" " + normalize(text) + " ", weight}; }

// The tests run from strictest to loosest, since a whole word would pass all three. In a title
// (weight 4) a whole word gives 4.5, a word start 4 and a match inside a word 1. That last grade
// only equals a word start in the body, and ranks below one in the keywords at 3.
double grade(const HelpField& field, const std::string& term)
{
    if (field.padded.find(" " + term + " ") != std::string::npos) return field.weight + 0.5;
    if (field.padded.find(" " + term) != std::string::npos) return field.weight;
    if (field.padded.find(term) != std::string::npos) return field.weight * 0.25;
    return 0;
}

std::string bodyText(const HelpTopic& topic)
{
    std::vector<std::string> parts = topic.paragraphs;
    for (const HelpShortcut& row : topic.shortcuts) parts.push_back(row.keys + " " + row.action);
    return text::joined(parts, " ");
}

std::vector<std::string> termsOf(std::string_view query)
{
    std::vector<std::string> terms;
    const std::string normalized = normalize(query);
    for (std::size_t start = 0; start < normalized.size();) {
        // With no further space `find` gives `npos`, which `min` turns into the text's end;
        // `start` then passes the end and the loop stops. Repeated words stay, and each counts
        // towards the total.
        const std::size_t end = std::min(normalized.find(' ', start), normalized.size());
        terms.push_back(normalized.substr(start, end - start));
        start = end + 1;
    }
    return terms;
}

std::optional<double> scoreOf(const std::vector<std::string>& terms, const HelpTopic& topic)
{
    const std::array<HelpField, 4> fields{fieldOf(topic.title, 4.0), fieldOf(text::joined(topic.keywords, " "), 3.0),
                                          fieldOf(topic.summary, 2.0), fieldOf(bodyText(topic), 1.0)};
    double total = 0;
    for (const std::string& term : terms) {
        double best = 0;
        // The fields compete rather than add up, so a word repeated across fields earns no more
        // than its best one. "dark theme" on the title "Theme, dark mode and text size" gives 4.5
        // + 4.5 = 9.
        for (const HelpField& field : fields) best = std::max(best, grade(field, term));
        if (best <= 0) return std::nullopt;
        total += best;
    }
    return total;
}

}  // namespace

std::string normalize(std::string_view text)
{
    // Folding never reaches across a space, so plain pieces take the short way and only the
    // others go through ICU.
    std::string out;
    out.reserve(text.size());
    // A piece made only of punctuation leaves no words and is skipped, so it adds no second space.
    const auto append = [&out](std::string_view words) {
        if (words.empty()) return;
        if (!out.empty()) out += ' ';
        out += words;
    };
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find(' ', start), text.size());
        const std::string_view piece = text.substr(start, end - start);
        start = end + 1;
        if (isPlainASCIIText(piece)) {
            std::string words = wordsOnly(piece);
            for (char& c : words)
                if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            append(words);
            continue;
        }
        std::string folded = text::folded(text::widthFolded(piece), "en_US_POSIX");
        // Symbols must be spelt out before `wordsOnly`, which would drop them. The added spaces
        // keep the words apart from their neighbours: "⌘K" becomes "command cmd k", three terms
        // that must all be found.
        for (const auto& [symbol, words] : keySymbolWords)
            if (folded.find(symbol) != std::string::npos)
                folded = text::replacedAll(std::move(folded), symbol, " " + std::string(words) + " ");
        append(wordsOnly(folded));
    }
    return out;
}

std::optional<double> score(std::string_view query, const HelpTopic& topic)
{
    const std::vector<std::string> terms = termsOf(query);
    if (terms.empty()) return std::nullopt;
    return scoreOf(terms, topic);
}

std::vector<HelpTopic> search(std::string_view query, const std::vector<HelpTopic>& topics)
{
    const std::vector<std::string> terms = termsOf(query);
    // A query without words keeps the whole list here, although `score` gives none for it.
    if (terms.empty()) return topics;
    std::vector<std::pair<double, std::size_t>> kept;
    for (std::size_t position = 0; position < topics.size(); ++position)
        if (const std::optional<double> total = scoreOf(terms, topics[position])) kept.emplace_back(*total, position);
    // Highest total first; equal totals fall back to the position in the given list.
    std::stable_sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) {
        if (a.first > b.first) return true;
        if (b.first > a.first) return false;
        return a.second < b.second;
    });
    std::vector<HelpTopic> results;
    results.reserve(kept.size());
    for (const auto& [total, position] : kept) results.push_back(topics[position]);
    return results;
}

}  // namespace tarnel::HelpLibrary
