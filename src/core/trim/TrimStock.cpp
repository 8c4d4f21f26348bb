/*
 * Works out how many stock boards a set of runs takes, and reads and writes lengths in feet and
 * inches. plan() splits runs into cuts, packs the cuts onto boards and then raises the board count
 * for waste. length() turns typed text into spaced tokens, which lengthParts() groups into values
 * with units before they are summed in inches. Results are rounded to a thousandth of an inch, and
 * the comparisons in plan() allow the same slack.
 */
#include "core/trim/TrimStock.h"

#include "core/common/Text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <functional>
#include <numeric>

namespace tarnel::TrimStock {

namespace {

// Whole values as integers; others with at most three fraction digits, trailing zeros dropped,
// always with a point whatever the locale.
std::string stockNumber(double value)
{
    if (value == std::round(value)) {
        return std::to_string(static_cast<std::int64_t>(value));
    }
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 3);
    std::string text(buffer, written.ptr);
    while (!text.empty() && text.back() == '0') {
        text.pop_back();
    }
    if (!text.empty() && text.back() == '.') {
        text.pop_back();
    }
    return text;
}

bool allDigits(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Takes digits and at most one point, so signs and exponents such as "-5" or "1e3" give none, as
// does a value too large for a double.
std::optional<double> readNumber(std::string_view token)
{
    if (token.empty() || std::count(token.begin(), token.end(), '.') > 1 ||
        !std::all_of(token.begin(), token.end(), [](char c) { return (c >= '0' && c <= '9') || c == '.'; }) ||
        token == ".") {
        return std::nullopt;
    }
    // "5." and ".5" read as people mean them.
    std::string padded(token);
    if (padded.front() == '.') padded.insert(padded.begin(), '0');
    if (padded.back() == '.') padded.push_back('0');
    double value = 0;
    const auto read = std::from_chars(padded.data(), padded.data() + padded.size(), value, std::chars_format::fixed);
    if (read.ec != std::errc() || read.ptr != padded.data() + padded.size()) return std::nullopt;
    return value;
}

// An empty unit means none was typed and counts as inches. The unit views the token's text, which
// has to outlive the part.
struct LengthPart {
    double value = 0;
    std::string_view unit;
};

// The (value, unit) parts of the tokens, or none when they do not read as a length.
std::optional<std::vector<LengthPart>> lengthParts(const std::vector<std::string_view>& tokens)
{
    std::vector<LengthPart> parts;
    // fresh means no value is waiting for its unit; fractionAllowed means the waiting value is a
    // whole number without a point. So "6 1/2" adds up to 6.5, while "6.5 1/2" and "1/2 1/2" are
    // refused.
    bool fresh = true;
    bool fractionAllowed = false;
    double value = 0;
    for (std::size_t index = 0; index < tokens.size(); ++index) {
        const std::string_view token = tokens[index];
        if (token == "ft" || token == "in") {
            if (fresh) return std::nullopt;
            parts.push_back({value, token});
            fresh = true;
            fractionAllowed = false;
            value = 0;
            continue;
        }
        if (const auto slash = token.find('/'); slash != std::string_view::npos) {
            const std::string_view numerator = token.substr(0, slash);
            const std::string_view denominator = token.substr(slash + 1);
            if (!allDigits(numerator) || !allDigits(denominator)) return std::nullopt;
            const auto top = readNumber(numerator);
            const auto bottom = readNumber(denominator);
            if (!top || !bottom || *bottom <= 0) return std::nullopt;
            if (fresh) {
                value = *top / *bottom;
            } else if (fractionAllowed) {
                value += *top / *bottom;
            } else {
                return std::nullopt;
            }
            fresh = false;
            fractionAllowed = false;
        } else {
            if (!fresh) return std::nullopt;
            const auto number = readNumber(token);
            if (!number) return std::nullopt;
            value = *number;
            fresh = false;
            fractionAllowed = token.find('.') == std::string_view::npos;
        }
        // A last number without a unit still becomes a part: "10 ft 6" gives 10 ft and a bare 6,
        // 126 inches in all.
        if (index + 1 == tokens.size()) parts.push_back({value, {}});
    }
    return parts;
}

bool acceptedUnits(const std::vector<LengthPart>& parts)
{
    // One part may have any unit or none; two must be feet and then inches, so "6 in 10 ft" and "5
    // ft 6 ft" are refused.
    if (parts.size() == 1) return true;
    return parts.size() == 2 && parts[0].unit == "ft" && parts[1].unit != "ft";
}

}  // namespace

double round(double value)
{
    return std::round(value * 1000) / 1000;
}

TrimStockPlan plan(const std::vector<double>& runs, double stockLength, double waste)
{
    std::vector<double> kept;
    for (const double run : runs) {
        if (std::isfinite(run) && run > 0) {
            kept.push_back(run);
        }
    }
    TrimStockPlan result;
    result.stockLength = stockLength;
    if (!std::isfinite(stockLength) || stockLength <= 0) {
        return result;
    }
    for (double run : kept) {
        // A run longer than a board is cut into full boards and a rest: 190 on 96-inch stock gives
        // 96 and 94. The 0.001 keeps rounding noise from adding a sliver.
        while (run > stockLength + 0.001) {
            result.cuts.push_back(stockLength);
            run = round(run - stockLength);
        }
        if (run > 0.001) {
            result.cuts.push_back(run);
        }
    }
    // Longest first, then each cut goes on the first board with room, so short cuts fill the ends
    // that long ones leave.
    std::stable_sort(result.cuts.begin(), result.cuts.end(), std::greater<>());
    for (const double cut : result.cuts) {
        auto board = std::find_if(result.boards.begin(), result.boards.end(), [&](const std::vector<double>& pieces) {
            // One kerf is charged for each piece already on the board, none for the first piece on
            // a new one, so a full-length cut takes exactly one board.
            const double used = static_cast<double>(pieces.size()) * kerf + std::accumulate(pieces.begin(), pieces.end(), 0.0);
            return used + cut <= stockLength + 0.001;
        });
        if (board == result.boards.end()) {
            result.boards.push_back({cut});
        } else {
            board->push_back(cut);
        }
    }
    result.installedLength = round(std::accumulate(kept.begin(), kept.end(), 0.0));
    // A negative or non-finite waste counts as none. With a waste of 10, 190 inches become 209,
    // which takes 3 boards of 96 although packing filled only 2. quantity takes the larger number,
    // while boards still lists 2.
    const double factor = std::isfinite(waste) ? 1 + std::max(waste, 0.0) / 100 : 1;
    const double needed = std::ceil(factor * result.installedLength / stockLength);
    result.quantity = std::max(static_cast<std::int64_t>(result.boards.size()), static_cast<std::int64_t>(needed));
    result.remainingLength = round(static_cast<double>(result.quantity) * stockLength - result.installedLength);
    return result;
}

std::string feet(double inches)
{
    // Rounded before the split, so 11.9996 becomes 12 and prints as 1′ 0″ instead of 0′ 12″.
    const double rounded = round(inches);
    const double whole = std::floor(rounded / 12);
    return stockNumber(whole) + "′ " + stockNumber(round(rounded - 12 * whole)) + "″";
}

std::string inches(double length) { return stockNumber(round(length)) + "″"; }

std::string_view typedText(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::optional<double> length(std::string_view typed)
{
    std::string text = text::lowercased(typed);
    // Each replacement has spaces around it, so 10'6½" falls apart into the tokens 10, ft, 6, 1/2
    // and in.
    static const std::pair<std::vector<std::string_view>, std::string_view> symbols[] = {
        {{"″", "”", "“", "\""}, " in "}, {{"′", "’", "‘", "'"}, " ft "}, {{"½"}, " 1/2 "},
        {{"¼"}, " 1/4 "},  {{"¾"}, " 3/4 "},  {{"⅛"}, " 1/8 "},  {{"⅜"}, " 3/8 "},
        {{"⅝"}, " 5/8 "},  {{"⅞"}, " 7/8 "},
    };
    for (const auto& [characters, replacement] : symbols)
        for (const std::string_view character : characters) text = text::replacedAll(std::move(text), character, replacement);
    // Longer words come first: replacing "in" earlier would split "inches" into "in" and a stray
    // "ches". The last two entries pad units already replaced once more, which only adds blanks.
    static const std::pair<std::string_view, std::string_view> words[] = {
        {"inches", " in "}, {"inch", " in "}, {"feet", " ft "}, {"foot", " ft "}, {"ft", " ft "}, {"in", " in "},
    };
    for (const auto& [word, replacement] : words) text = text::replacedAll(std::move(text), word, replacement);

    std::vector<std::string_view> tokens;
    const std::string_view all(text);
    std::size_t start = 0;
    while (start < all.size()) {
        const std::size_t end = all.find_first_of(" \t", start);
        const std::size_t stop = end == std::string_view::npos ? all.size() : end;
        if (stop > start) tokens.push_back(all.substr(start, stop - start));
        start = stop + 1;
    }
    const auto parts = lengthParts(tokens);
    if (!parts || parts->empty() || !acceptedUnits(*parts)) return std::nullopt;
    double total = 0;
    for (const LengthPart& part : *parts) total += part.unit == "ft" ? part.value * 12 : part.value;
    if (!std::isfinite(total) || total <= 0 || total >= 10000) return std::nullopt;
    return round(total);
}

}  // namespace tarnel::TrimStock
