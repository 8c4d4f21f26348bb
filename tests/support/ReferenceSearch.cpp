/*
 * Sorts the items once at construction and keeps their normalized texts in that order; a search
 * then scans the entries and puts the matches into five ranked lists. Because the scan follows the
 * key order, each list is in key order too, and reading the lists one after another gives the
 * final order without another sort. The results point into the items held here, so they are valid
 * only while this object lives.
 */
#include "support/ReferenceSearch.h"

#include "core/catalog/CatalogCategory.h"
#include "core/catalog/SearchIndex.h"
#include "core/common/Text.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <unordered_set>

namespace tarnel::testing {

namespace {

// By key in the localized standard order, one comparison at a time; keys the order calls the same
// go by canonical text in the order the texts first appear, each text's items by identifier.
std::vector<std::size_t> keyOrder(const std::vector<InventoryItem>& items)
{
    const auto keyOf = [&items](std::size_t index) -> const std::string& {
        return items[index].sku.empty() ? items[index].name : items[index].sku;
    };
    std::vector<std::size_t> order(items.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return text::localizedStandardCompare(keyOf(a), keyOf(b)) < 0;
    });
    // Each pass takes one run of keys that compare as equal, from start up to end, and reorders it
    // in place.
    for (std::size_t start = 0; start < order.size();) {
        std::size_t end = start + 1;
        while (end < order.size() && text::localizedStandardCompare(keyOf(order[end]), keyOf(order[start])) == 0) ++end;
        std::vector<std::size_t> firstOfTexts;
        std::vector<std::pair<std::size_t, std::size_t>> groupOf;  // (first item of the text, item)
        for (std::size_t position = start; position < end; ++position) {
            const std::size_t item = order[position];
            const auto same = std::find_if(firstOfTexts.begin(), firstOfTexts.end(), [&](std::size_t first) {
                return text::canonicallyEquivalent(keyOf(first), keyOf(item));
            });
            const std::size_t first = same == firstOfTexts.end() ? item : *same;
            if (first == item) firstOfTexts.push_back(item);
            groupOf.emplace_back(first, item);
        }
        std::stable_sort(groupOf.begin(), groupOf.end(), [&](const auto& a, const auto& b) {
            // The first sort was stable, so within a run the lowest index stands for its text, and
            // comparing these indexes keeps the texts in order of appearance. Items 0 to 3 with
            // texts A, B, A, B and identifiers 9, 5, 2, 7 come out as 2, 0, 1, 3.
            if (a.first != b.first) return a.first < b.first;
            return items[a.second].id < items[b.second].id;
        });
        for (std::size_t position = start; position < end; ++position)
            order[position] = groupOf[position - start].second;
        start = end;
    }
    return order;
}

}  // namespace

ReferenceSearch::ReferenceSearch(std::vector<InventoryItem> items) : items_(std::move(items))
{
    // Gathered from all the items before any entry is made, since an item's assembly is worked out
    // against the full set of active SKUs.
    std::unordered_set<std::string> activeSKUs;
    for (const InventoryItem& item : items_) {
        if (item.isActive()) activeSKUs.insert(item.sku);
    }
    for (std::size_t index : keyOrder(items_)) {
        const InventoryItem& item = items_[index];
        Entry entry;
        entry.item = index;
        entry.sku = SearchIndex::normalize(item.sku);
        entry.name = SearchIndex::normalize(item.name);
        entry.text = entry.sku + entry.name + SearchIndex::normalize(item.invoiceDescription);
        entry.assembly = assemblyOf(item.sku, activeSKUs);
        entry.category = catalogCategoryOf(item.sku);
        entry.searchable = item.isActive() && !isHiddenFromBrowsing(item.sku);
        entries_.push_back(std::move(entry));
    }
}

std::vector<const InventoryItem*> ReferenceSearch::search(std::string_view query, CatalogAssemblyFilter assembly,
                                                          CatalogCategoryFilter category, std::size_t limit) const
{
    std::vector<const InventoryItem*> result;
    if (limit == 0) return result;
    const std::string q = SearchIndex::normalize(query);
    const std::vector<std::string> words = q.empty() ? std::vector<std::string>() : SearchIndex::queryWords(query);
    // One list for each rank, best first: 0 the whole SKU, 1 the start of the SKU, 2 elsewhere in
    // the SKU, 3 the start of the name, 4 any other match. For the normalized query "ab", SKU "ab"
    // ranks 0, "abc" 1 and "xab" 2.
    std::array<std::vector<std::size_t>, 5> matches;
    for (const Entry& entry : entries_) {
        if (!entry.searchable || !includes(assembly, entry.assembly) || !includes(category, entry.category)) continue;
        if (q.empty()) {
            matches[4].push_back(entry.item);
            continue;
        }
        // The words may stand in any order and in different texts, while the rank below looks for
        // the whole query; words found only apart therefore rank 4.
        const bool holdsAll = std::all_of(words.begin(), words.end(), [&](const std::string& word) {
            return entry.text.find(word) != std::string::npos;
        });
        if (!holdsAll) continue;
        const std::size_t inSKU = entry.sku.find(q);
        std::size_t score = 4;
        if (inSKU == 0) {
            score = entry.sku == q ? 0 : 1;
        } else if (inSKU != std::string::npos) {
            score = 2;
        } else if (entry.name.starts_with(q)) {
            score = 3;
        }
        matches[score].push_back(entry.item);
    }
    for (const auto& matched : matches) {
        for (std::size_t item : matched) {
            // Checked before adding, so the result never exceeds the limit; a limit of 0 has
            // already returned above.
            if (result.size() == limit) return result;
            result.push_back(&items_[item]);
        }
    }
    return result;
}

}  // namespace tarnel::testing
