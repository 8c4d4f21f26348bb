/*
 * Writes the catalog text for the AI and tidies the texts around it. catalogText() filters the
 * items, folds assembled twins into their base SKU, picks a description for each and sorts the
 * lines, using firstLine() where a name says nothing. The other functions work on single texts or
 * lists and share no state.
 */
#include "core/drafting/DraftText.h"

#include "core/catalog/SearchIndex.h"
#include "core/common/Text.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace tarnel::drafting {

namespace {

// Ends with a line break, so the first entry starts on its own line; with no entries the result is
// this header alone.
constexpr std::string_view catalogHeader =
    "# Catalog\nSKU | name | \"x\" when an assembled version exists (the same SKU with \"x\" added)\n";

// Comparing UTF-16 units orders characters above U+FFFF before U+E000 to U+FFFF, unlike code
// points. U+1F600 becomes 0xF600 after the subtraction, giving the pair D83D and DE00.
std::u16string utf16Units(std::string_view text)
{
    std::u16string units;
    for (char32_t scalar : text::scalars(text)) {
        if (scalar >= 0x10000) {
            scalar -= 0x10000;
            units.push_back(static_cast<char16_t>(0xD800 + (scalar >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + (scalar & 0x3FF)));
        } else {
            units.push_back(static_cast<char16_t>(scalar));
        }
    }
    return units;
}

// The sort key is stored so that it is computed once per entry, not at every comparison.
struct CatalogEntry {
    std::string sku;
    std::string line;
    std::string sortKey;
};

}  // namespace

std::string catalogText(const std::vector<InventoryItem>& items)
{
    // All SKUs are gathered before any line is written, because a twin can stand before or after
    // its base item. Blank SKUs are left out here, so taking the last character below is valid.
    std::vector<const InventoryItem*> kept;
    std::unordered_set<std::string> skus;
    for (const auto& item : items) {
        if (item.isActive() && !text::trimmed(item.sku).empty()) {
            kept.push_back(&item);
            skus.insert(item.sku);
        }
    }
    std::vector<CatalogEntry> entries;
    std::unordered_set<std::string> listed;
    for (const InventoryItem* item : kept) {
        const std::string& sku = item->sku;
        // With B12 and B12x both kept, only B12 is listed, marked "x"; B12x without B12 gets a
        // line of its own.
        if (sku.back() == 'x' && skus.count(sku.substr(0, sku.size() - 1)) > 0) {
            continue;  // the assembled twin of a listed RTA SKU
        }
        // Of several items with the same SKU, the first one is listed.
        if (!listed.insert(sku).second) {
            continue;
        }
        std::string described = item->name;
        // A name that is empty or merely repeats the SKU tells the reader nothing, so the invoice
        // description's first line replaces it, unless that is blank too.
        if (described.empty() || SearchIndex::normalize(described) == SearchIndex::normalize(sku)) {
            described = firstLine(item->invoiceDescription);
            if (described.empty()) {
                described = item->name;
            }
        }
        std::string line = sku + " | " + text::collapsedWhitespace(described);
        if (skus.count(sku + "x") > 0) {
            line += " | x";
        }
        entries.push_back({sku, std::move(line), text::localizedStandardSortKey(sku)});
    }
    std::stable_sort(entries.begin(), entries.end(), [](const CatalogEntry& a, const CatalogEntry& b) {
        if (a.sortKey != b.sortKey) {
            return a.sortKey < b.sortKey;
        }
        // Settles SKUs whose sort keys are equal, so the order doesn't depend on the order of the
        // items.
        return utf16Units(a.sku) < utf16Units(b.sku);
    });
    std::string result(catalogHeader);
    for (std::size_t index = 0; index < entries.size(); ++index) {
        if (index > 0) {
            result += '\n';
        }
        result += entries[index].line;
    }
    return result;
}

std::string firstLine(std::string_view text)
{
    // Without a line break find returns npos, which the minimum turns into the whole length.
    return text::collapsedWhitespace(text.substr(0, std::min(text.find('\n'), text.size())));
}

std::string tidied(const std::optional<std::string>& value)
{
    return value ? text::collapsedWhitespace(*value) : std::string();
}

std::vector<std::string> tidiedTexts(const std::optional<std::vector<std::string>>& list, std::size_t limit)
{
    std::vector<std::string> result;
    if (!list) {
        return result;
    }
    for (const auto& entry : *list) {
        // Counts kept texts, so blank ones don't use up the limit: "a", "", "b" with a limit of 2
        // gives both a and b.
        if (result.size() >= limit) {
            break;
        }
        std::string tidy = text::collapsedWhitespace(entry);
        if (!tidy.empty()) {
            result.push_back(std::move(tidy));
        }
    }
    return result;
}

std::vector<std::string> withoutTrimNote(const std::vector<std::string>& notes)
{
    std::vector<std::string> pieces;
    for (const auto& note : notes) {
        std::string_view rest = note;
        while (true) {
            std::size_t cut = rest.find("; ");
            std::string_view piece = rest.substr(0, cut);
            // substr clamps to the piece's length, so a piece shorter than the prefix simply
            // doesn't match.
            if (!piece.empty() && piece.substr(0, trimNoteStart.size()) != trimNoteStart) {
                pieces.emplace_back(piece);
            }
            if (cut == std::string_view::npos) {
                break;
            }
            // Steps over the two-character separator; "A; Tarnel's count for B; C" leaves A and C.
            rest.remove_prefix(cut + 2);
        }
    }
    return pieces;
}

}  // namespace tarnel::drafting
