#pragma once

#include "core/catalog/CatalogAssemblyFilter.h"
#include "core/catalog/CatalogCategoryFilter.h"
#include "core/catalog/InventoryItem.h"
#include "core/catalog/SearchPostings.h"
#include "core/common/LargePages.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

// The matches of one search, best first. They share the index's items, which live as long as
// either does, so that a search on every key press copies no item.
class SearchResults {
public:
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = InventoryItem;
        using difference_type = std::ptrdiff_t;
        using pointer = const InventoryItem*;
        using reference = const InventoryItem&;

        Iterator() = default;
        explicit Iterator(std::vector<const InventoryItem*>::const_iterator position) : position_(position) {}
        reference operator*() const { return **position_; }
        pointer operator->() const { return *position_; }
        Iterator& operator++()
        {
            ++position_;
            return *this;
        }
        Iterator operator++(int)
        {
            Iterator previous = *this;
            ++position_;
            return previous;
        }
        bool operator==(const Iterator&) const = default;

    private:
        std::vector<const InventoryItem*>::const_iterator position_;
    };

    SearchResults() = default;

    std::size_t size() const { return matches_.size(); }
    bool empty() const { return matches_.empty(); }
    const InventoryItem& operator[](std::size_t index) const { return *matches_[index]; }
    Iterator begin() const { return Iterator(matches_.begin()); }
    Iterator end() const { return Iterator(matches_.end()); }

private:
    friend class SearchIndex;
    SharedInventoryItems items_;
    std::vector<const InventoryItem*> matches_;
};

// The catalog search behind every item search. Immutable once built; its owner builds a new one
// whenever the catalog changes. The panel searches on every key press, so all per-item work
// (normalized texts, the order of the keys, postings of their short runs of bytes) is done here
// once, and a search walks only the entries that may hold its words, stopping at the limit as soon
// as no better match can follow.
class SearchIndex {
public:
    SearchIndex() = default;
    explicit SearchIndex(std::vector<InventoryItem> items);
    explicit SearchIndex(SharedInventoryItems items);

    // The program's one text key: folded for case and diacritics in "en_US_POSIX", keeping only
    // Unicode letters, marks and numbers ("W09-30 Café" → "w0930cafe").
    static std::string normalize(std::string_view text);

    // The words of a query, each normalized; an item matches when its text holds every one.
    static std::vector<std::string> queryWords(std::string_view query);

    // At most `limit` active, unhidden items that pass both filters and contain every word of the
    // query, best first.
    SearchResults search(std::string_view query, CatalogAssemblyFilter assembly, CatalogCategoryFilter category,
                         std::size_t limit) const;

    // The order of an empty query's results, as positions in `items`: by key (the SKU, or the name
    // without one) in the localized standard order. Items kept in this order (as the stored catalog
    // is) are indexed without sorting.
    static std::vector<std::uint32_t> keyOrder(const std::vector<InventoryItem>& items);

    // Regular items, then composite ones, one per identifier (a composite wins); in no defined order.
    static std::vector<InventoryItem> merge(const std::vector<InventoryItem>& regular,
                                            const std::vector<InventoryItem>& composite);

    std::size_t size() const { return items_ ? items_->size() : 0; }

private:
    // Which bytes and byte pairs a normalized text holds, hashed into a few bits: a text that lacks
    // one of a query's bits cannot contain it, so most entries are passed over without a substring test.
    struct Signature {
        std::uint64_t bytes = 0;
        std::array<std::uint64_t, 4> pairs{};

        void add(std::string_view text);
        bool covers(const Signature& wanted) const
        {
            std::uint64_t missing = wanted.bytes & ~bytes;
            for (std::size_t index = 0; index < pairs.size(); ++index) missing |= wanted.pairs[index] & ~pairs[index];
            return missing == 0;
        }
    };

    struct Entry {
        Signature signature;     // of the text
        std::uint32_t item = 0;  // position in items_
        // The normalized "sku name description" in texts_: the SKU's key, then the name's, then the rest.
        std::uint32_t text = 0;
        std::uint32_t textLength = 0;
        std::uint32_t skuLength = 0;
        std::uint32_t nameLength = 0;
        std::optional<QuoteAssemblyMode> assembly;
        CatalogCategory category = CatalogCategory::uncategorized;
        bool searchable = false;  // active and not hidden
    };

    class Walk;
    // Positions of entries, one per searchable entry.
    using Positions = std::vector<std::uint32_t, LargePageAllocator<std::uint32_t>>;

    std::string_view textOf(const Entry& entry) const
    {
        return std::string_view(texts_).substr(entry.text, entry.textLength);
    }
    std::string_view skuOf(const Entry& entry) const
    {
        return std::string_view(texts_).substr(entry.text, entry.skuLength);
    }
    std::string_view nameOf(const Entry& entry) const
    {
        return std::string_view(texts_).substr(entry.text + entry.skuLength, entry.nameLength);
    }
    // How many searchable entries have a key (of SKU or name, as `keyOf` picks) that begins with
    // `prefix`, or equals it.
    std::size_t countBeginning(const Positions& sorted, std::string_view prefix, bool whole,
                               std::string_view (SearchIndex::*keyOf)(const Entry&) const) const;

    // Sorts positions of entries by their key's bytes.
    void sortByKey(Positions& positions,
                   std::string_view (SearchIndex::*keyOf)(const Entry&) const) const;

    // In the order given; shared with the results.
    SharedInventoryItems items_;
    std::vector<Entry, LargePageAllocator<Entry>> entries_;  // in the order of their keys
    std::basic_string<char, std::char_traits<char>, LargePageAllocator<char>> texts_;
    // Of the searchable entries, by position: the grams of one to three bytes of the SKUs' keys,
    // the grams of three bytes of the texts.
    SearchPostings skuGrams_;
    SearchPostings textGrams_;
    // The positions of the searchable entries by their SKU's key, and by their name's, byte by byte:
    // how many entries a search can still find in the better score classes.
    Positions bySKU_;
    Positions byName_;
};

}  // namespace tarnel
