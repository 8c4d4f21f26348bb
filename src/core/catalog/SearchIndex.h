#pragma once

#include "core/catalog/CatalogAssemblyFilter.h"
#include "core/catalog/CatalogCategoryFilter.h"
#include "core/catalog/InventoryItem.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tarnel {

// An item as the index holds it: shared and never changed, so that a search hands out its matches
// without copying them.
using SharedInventoryItem = std::shared_ptr<const InventoryItem>;

// The catalog search behind every item search. Immutable once built; its owner builds a new one
// whenever the catalog changes. The panel searches on every key press, so all per-item work
// (normalized texts, the sort order of the keys) is done here once, and a search is one pass over
// the entries with substring tests.
class SearchIndex {
public:
    SearchIndex() = default;
    explicit SearchIndex(std::vector<InventoryItem> items);

    // The program's one text key: folded for case and diacritics in "en_US_POSIX", keeping only
    // Unicode letters, marks and numbers ("W09-30 Café" → "w0930cafe").
    static std::string normalize(std::string_view text);

    // At most `limit` active, unhidden items that pass both filters and contain every word of the
    // query, best first.
    std::vector<SharedInventoryItem> search(std::string_view query, CatalogAssemblyFilter assembly,
                                            CatalogCategoryFilter category, std::size_t limit) const;

    // Regular items, then composite ones, one per identifier (a composite wins); in no defined order.
    static std::vector<InventoryItem> merge(const std::vector<InventoryItem>& regular,
                                            const std::vector<InventoryItem>& composite);

    std::size_t size() const { return items_.size(); }

private:
    // Which bytes and byte pairs a normalized text holds, hashed into a few bits: a text that lacks
    // one of a query's bits cannot contain it, so most entries are passed over without a substring test.
    struct Signature {
        std::uint64_t bytes = 0;
        std::array<std::uint64_t, 2> pairs{};

        void add(std::string_view text);
        bool covers(const Signature& wanted) const
        {
            return (bytes & wanted.bytes) == wanted.bytes && (pairs[0] & wanted.pairs[0]) == wanted.pairs[0]
                   && (pairs[1] & wanted.pairs[1]) == wanted.pairs[1];
        }
    };

    struct Entry {
        Signature signature;     // of `text`
        std::uint32_t item = 0;  // position in items_
        std::uint32_t sku = 0;   // offsets and lengths of the normalized texts in texts_
        std::uint32_t skuLength = 0;
        std::uint32_t name = 0;
        std::uint32_t nameLength = 0;
        std::uint32_t text = 0;
        std::uint32_t textLength = 0;
        std::optional<QuoteAssemblyMode> assembly;
        CatalogCategory category = CatalogCategory::uncategorized;
        bool searchable = false;  // active and not hidden
    };

    std::vector<SharedInventoryItem> items_;  // in the order given
    std::vector<Entry> entries_;        // in the order of their keys
    std::string texts_;
    // How many searchable entries have each normalized SKU, so that a search can stop early once no
    // exact match is left to find.
    std::unordered_map<std::string, std::uint32_t> exactSKUs_;
};

}  // namespace tarnel
