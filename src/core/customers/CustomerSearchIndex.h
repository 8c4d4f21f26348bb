#pragma once

#include "core/customers/Customer.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

// The ranked search of the customer directory over names, companies, contact people, e-mail
// addresses and telephone numbers. Built once for a directory: every key press asks it again, so all
// per-customer work (normalized texts, the name order) is done here once, and a change to one
// customer is made in place.
class CustomerSearchIndex {
public:
    static constexpr std::size_t defaultLimit = 100;

    CustomerSearchIndex() = default;
    explicit CustomerSearchIndex(const std::vector<Customer>& customers);

    // At most `limit` customers holding every word of the query, best first: a name or e-mail equal
    // to the whole query, a name starting with it, an e-mail starting with it, any other match; equal
    // ranks by name in the localized standard order, then by ID. Inactive customers only when asked.
    std::vector<Customer> search(std::string_view query, bool includeInactive, std::size_t limit = defaultLimit) const;

    std::size_t size() const { return customers_.size(); }

    // Puts `customer` in place of the held customer with its ID, its texts and place in the name
    // order made anew; false, changing nothing, when no held customer has that ID.
    bool replace(const Customer& customer);

private:
    // An entry's searchable texts in `texts_`, from `begin` to the next entry's: its names, then its
    // e-mail addresses (from `emails`), then its phone numbers (from `phones`), each non-empty text
    // behind a separator no normalized text holds, so that a word is found within one text and never
    // across two. The texts of all entries lie in one buffer, so a search reads memory in order.
    struct Span {
        std::uint32_t begin = 0;
        std::uint32_t emails = 0;
        std::uint32_t phones = 0;
    };

    // The entry's searchable texts, laid out as `Span` describes, relative to the entry's start.
    static std::string entryTexts(const Customer& customer, Span& span);
    bool namedBefore(std::uint32_t a, std::uint32_t b) const;
    std::string_view region(std::size_t position) const;
    int rank(std::size_t position, std::string_view key) const;

    std::vector<Customer> customers_;
    std::string texts_;
    // One more than the entries: the last holds the end of `texts_`.
    std::vector<Span> spans_;
    std::vector<bool> active_;
    // Place of each entry in the order of names, then IDs; and the entries in that order.
    std::vector<std::uint32_t> order_;
    std::vector<std::uint32_t> byName_;
};

}  // namespace tarnel
