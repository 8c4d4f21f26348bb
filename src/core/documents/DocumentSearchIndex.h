#pragma once

#include "core/documents/DocumentRecord.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

// The search over one kind's document directory. Immutable once built: its owner builds a new one
// whenever the directory changes, and every key press asks it again, so all text work (folding,
// splitting into words) and the order of the records are done here once.
class DocumentSearchIndex {
public:
    static constexpr std::size_t defaultLimit = 100;
    static constexpr int exactNumberScore = 1000;
    static constexpr int numberPrefixScore = 700;

    DocumentSearchIndex() = default;
    explicit DocumentSearchIndex(std::vector<DocumentRecord> records);

    // At most `limit` records of `status` (any status when empty) that hold every word of the query
    // in some search field, best first: the record whose number is the query, then those whose
    // number begins with it, then the others; equal scores newest date first, then greatest number
    // in natural order, then greatest number text, then smallest identifier. An empty query (or one
    // without letters or digits) gives every record of the status in that order.
    std::vector<DocumentRecord> search(std::string_view query, std::string_view status = {},
                                       std::size_t limit = defaultLimit) const;

    // Folded for case and diacritics, split at everything but letters, marks and digits, and the
    // words joined with single spaces ("O'Brien & Sons, Inc." → "o brien sons inc").
    static std::string normalize(std::string_view text);

    std::size_t size() const { return records_.size(); }

private:
    struct Entry {
        std::uint32_t text = 0;          // the entry's compact fields in texts_, each after a separator
        std::uint32_t numberLength = 0;  // the first of them is the compact number
        std::uint32_t status = 0;        // index into statuses_
        std::uint32_t place = 0;         // place in the order of equal scores
    };

    std::string_view region(std::size_t position) const;
    std::string_view number(std::size_t position) const;

    std::vector<DocumentRecord> records_;
    std::vector<Entry> entries_;
    std::string texts_;
    std::vector<std::string> statuses_;
    // The records' positions by place.
    std::vector<std::uint32_t> byPlace_;
};

}  // namespace tarnel
