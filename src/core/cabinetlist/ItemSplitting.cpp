/*
 * Cuts a text that names several items into one text per item, in two independent ways. splitItems
 * cuts at separators and keeps the cut if every piece looks like it holds a code. splitCounts has
 * no separators to go by: it marks words as codes or counts, then cuts so that each count stays
 * with its code. When the signs are too weak, both give back the whole text as a single entry, so
 * a caller always gets at least one.
 */
#include "core/cabinetlist/ItemSplitting.h"

#include "core/cabinetlist/Pattern.h"
#include "core/cabinetlist/WorkingText.h"
#include "core/common/Text.h"

#include <algorithm>

namespace tarnel::cabinetlist {

namespace {

// The start is an index into the word list, not a character offset. One mark can cover up to four
// words, so positions in the mark list and in the word list differ.
struct Mark {
    std::size_t start = 0;
    std::string kind;  // "sku", "count" or ""
};

// Joins whatever tokens one written word breaks into, so the squashed list keeps one entry per
// word and shares its indexes with the original words.
std::string squashed(const std::string& word) { return text::joined(tokensOf(workingText(word)), ""); }

// Tries the words joined as they stand, then without a lone "x": "w", "30", "x", "36" is looked up
// as "w30x36" and then as "w3036".
bool windowIsSKU(const std::vector<std::string>& window, const SKUTest& isSKU)
{
    if (isSKU(text::joined(window, ""))) return true;
    if (std::find(window.begin(), window.end(), "x") == window.end()) return false;
    std::vector<std::string> withoutX;
    for (const std::string& word : window) {
        if (word != "x") withoutX.push_back(word);
    }
    return isSKU(text::joined(withoutX, ""));
}

}  // namespace

std::vector<std::string> splitItems(std::string_view text)
{
    const std::string lower = foldedLower(text);
    // A cheap test that spares most texts the patterns. "and" inside a longer word passes it too,
    // but the separator pattern then finds nothing to cut there.
    if (lower.find_first_of(",;&+") == std::string::npos && lower.find("and") == std::string::npos) {
        return {text::trimmed(text)};
    }
    std::vector<std::string> pieces;
    for (const std::string& piece : Pattern::separators().split(text)) {
        std::string trimmedPiece = text::trimmed(piece);
        if (!trimmedPiece.empty()) pieces.push_back(std::move(trimmedPiece));
    }
    // One piece without a code cancels the whole split: "B30, W3036" gives two items, while "B30,
    // white" stays one text because "white" is probably a remark on B30.
    const bool allName = std::all_of(pieces.begin(), pieces.end(),
                                     [](const std::string& piece) { return Pattern::namesSKU().found(asciiFold(piece)); });
    if (pieces.size() > 1 && allName) return pieces;
    return {text::trimmed(text)};
}

std::vector<std::string> splitCounts(std::string_view text, const SKUTest& isSKU)
{
    std::vector<std::string> words;
    for (std::string& piece : Pattern::spaces().split(text)) {
        if (!piece.empty()) words.push_back(std::move(piece));
    }
    // Two SKUs and a count take three words at least.
    if (words.size() < 3) return {std::string(text)};
    std::vector<std::string> squashedWords;
    squashedWords.reserve(words.size());
    for (const std::string& word : words) squashedWords.push_back(squashed(word));

    const std::size_t n = words.size();
    std::vector<Mark> marks;
    std::size_t s = 0;
    while (s < n) {
        bool marked = false;
        // Longest window first, so a code written over four words isn't taken for a shorter one.
        // This runs before the single-word tests, since the "30" of "w 30" would otherwise be
        // marked as a count.
        for (std::size_t length = std::min<std::size_t>(4, n - s); length >= 2 && n - s >= 2; --length) {
            const std::vector<std::string> window(squashedWords.begin() + static_cast<std::ptrdiff_t>(s),
                                                  squashedWords.begin() + static_cast<std::ptrdiff_t>(s + length));
            if (windowQualifies(window) && windowIsSKU(window, isSKU)) {
                marks.push_back({s, "sku"});
                s += length;
                marked = true;
                break;
            }
        }
        if (marked) continue;
        const std::string& word = squashedWords[s];
        std::string kind;
        // The order settles words that fit two kinds: a bare number such as "30" is a count even
        // if the catalog knows it, while a number word such as "ten" is first tried as a code.
        if (Pattern::countToken().found(word)) {
            kind = "count";
        } else if (Pattern::skuToken().found(word) || isSKU(word)) {
            kind = "sku";
        } else if (Pattern::wordCountToken().found(word)) {
            kind = "count";
        }
        marks.push_back({s, kind});
        ++s;
    }

    const auto skus = std::count_if(marks.begin(), marks.end(), [](const Mark& mark) { return mark.kind == "sku"; });
    const bool anyCount = std::any_of(marks.begin(), marks.end(), [](const Mark& mark) { return mark.kind == "count"; });
    // Past this point at least two marks have a kind, so the search for the first one below can't
    // come back empty.
    if (skus < 2 || !anyCount) return {std::string(text)};

    const auto firstKind = std::find_if(marks.begin(), marks.end(), [](const Mark& mark) { return !mark.kind.empty(); });
    std::vector<std::size_t> cuts;
    // Counts stand before their codes. "2 B30 3 W3036" has its codes at words 1 and 3 and a count
    // at 2 between them, so the cuts are 0, 2 and 4: "2 B30" and "3 W3036". Words without a kind
    // ahead of the first count are left out.
    if (firstKind->kind == "count") {
        cuts.push_back(firstKind->start);
        std::optional<std::size_t> previousSKU;
        for (std::size_t index = 0; index < marks.size(); ++index) {
            if (marks[index].kind != "sku") continue;
            if (previousSKU) {
                // With no count between two codes, the cut falls right before the second code;
                // with several, the first one starts the new item.
                std::size_t cutAt = marks[index].start;
                for (std::size_t between = *previousSKU + 1; between < index; ++between) {
                    if (marks[between].kind == "count") {
                        cutAt = marks[between].start;
                        break;
                    }
                }
                cuts.push_back(cutAt);
            }
            previousSKU = index;
        }
    } else {
        // Codes come first, so a count belongs to the code before it: "B30 2 W3036 3" is cut at 0,
        // 2 and 4. Starting at 0 keeps any leading words.
        cuts.push_back(0);
        bool first = true;
        for (const Mark& mark : marks) {
            if (mark.kind != "sku") continue;
            if (!first) cuts.push_back(mark.start);
            first = false;
        }
    }
    // The end of the list closes the last item, so each pair of neighboring cuts is one item.
    cuts.push_back(n);
    std::vector<std::string> result;
    for (std::size_t index = 0; index + 1 < cuts.size(); ++index) {
        result.push_back(
            text::joined(std::vector<std::string>(words.begin() + static_cast<std::ptrdiff_t>(cuts[index]),
                                                  words.begin() + static_cast<std::ptrdiff_t>(cuts[index + 1])),
                         " "));
    }
    return result;
}

}  // namespace tarnel::cabinetlist
