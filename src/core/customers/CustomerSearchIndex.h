#pragma once

#include "core/customers/Customer.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

// The ranked search of the customer directory over names, companies, contact people, e-mail
// addresses and telephone numbers. Immutable once built: its owner builds a new one whenever the
// directory changes, and every key press asks it again, so all per-customer work (normalized texts,
// the name order) is done here once.
class CustomerSearchIndex {
public:
    static constexpr std::size_t defaultLimit = 100;

    CustomerSearchIndex() = default;
    explicit CustomerSearchIndex(const std::vector<Customer>& customers);

    // At most `limit` customers holding every word of the query, best first: a name or e-mail equal
    // to the whole query, a name starting with it, an e-mail starting with it, any other match; equal
    // ranks by name in the localized standard order, then by ID. Inactive customers only when asked.
    std::vector<Customer> search(std::string_view query, bool includeInactive, std::size_t limit = defaultLimit) const;

    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        Customer customer;
        std::vector<std::string> names;
        std::vector<std::string> emails;
        // Every searchable text, each behind a separator no normalized text holds, so that a word
        // is found within one text and never across two.
        std::string fields;
        bool active = true;
        // Place in the order of names, then IDs.
        std::uint32_t order = 0;
    };

    static int rank(const Entry& entry, std::string_view key);

    std::vector<Entry> entries_;
    // Entry positions in name order, for a query without words.
    std::vector<std::uint32_t> byName_;
};

}  // namespace tarnel
