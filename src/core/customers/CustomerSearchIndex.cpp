#include "core/customers/CustomerSearchIndex.h"

#include "core/catalog/SearchIndex.h"
#include "core/common/Text.h"

#include <algorithm>
#include <numeric>

namespace tarnel {

namespace {

constexpr char fieldSeparator = '\x01';

void addField(std::string& fields, const std::string& text)
{
    if (text.empty()) return;
    fields += fieldSeparator;
    fields += text;
}

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

}  // namespace

CustomerSearchIndex::CustomerSearchIndex(const std::vector<Customer>& customers)
{
    entries_.reserve(customers.size());
    for (const Customer& customer : customers) {
        Entry entry;
        entry.customer = customer;
        entry.names = {SearchIndex::normalize(customer.name), SearchIndex::normalize(customer.company),
                       SearchIndex::normalize(customer.contactName)};
        entry.emails = {SearchIndex::normalize(customer.email)};
        for (const CustomerPerson& person : customer.people) {
            entry.names.push_back(SearchIndex::normalize(person.name));
            entry.emails.push_back(SearchIndex::normalize(person.email));
        }
        for (const std::string& name : entry.names) addField(entry.fields, name);
        for (const std::string& email : entry.emails) addField(entry.fields, email);
        addField(entry.fields, SearchIndex::normalize(customer.phone));
        addField(entry.fields, SearchIndex::normalize(customer.mobile));
        for (const CustomerPerson& person : customer.people) {
            addField(entry.fields, SearchIndex::normalize(person.phone));
            addField(entry.fields, SearchIndex::normalize(person.mobile));
        }
        entry.active = customer.isActive();
        entries_.push_back(std::move(entry));
    }

    // Names in the localized standard order; equal names by ID in plain character order.
    std::vector<std::uint32_t> byID(entries_.size());
    std::iota(byID.begin(), byID.end(), 0U);
    std::stable_sort(byID.begin(), byID.end(), [this](std::uint32_t a, std::uint32_t b) {
        return entries_[a].customer.id < entries_[b].customer.id;
    });
    std::vector<std::string_view> names;
    names.reserve(byID.size());
    for (const std::uint32_t position : byID) names.emplace_back(entries_[position].customer.name);
    const std::vector<std::uint32_t> sorted = text::LocalizedStandardOrder(std::move(names)).stableOrder();
    byName_.reserve(sorted.size());
    for (std::uint32_t place = 0; place < sorted.size(); ++place) {
        const std::uint32_t position = byID[sorted[place]];
        entries_[position].order = place;
        byName_.push_back(position);
    }
}

int CustomerSearchIndex::rank(const Entry& entry, std::string_view key)
{
    const auto equal = [key](const std::string& text) { return text == key; };
    const auto starts = [key](const std::string& text) { return startsWith(text, key); };
    if (std::any_of(entry.names.begin(), entry.names.end(), equal) ||
        std::any_of(entry.emails.begin(), entry.emails.end(), equal))
        return 0;
    if (std::any_of(entry.names.begin(), entry.names.end(), starts)) return 1;
    if (std::any_of(entry.emails.begin(), entry.emails.end(), starts)) return 2;
    return 3;
}

std::vector<Customer> CustomerSearchIndex::search(std::string_view query, bool includeInactive, std::size_t limit) const
{
    std::vector<Customer> found;
    if (limit == 0) return found;
    const std::string key = SearchIndex::normalize(query);
    if (key.empty()) {
        for (const std::uint32_t position : byName_) {
            if (found.size() == limit) break;
            const Entry& entry = entries_[position];
            if (includeInactive || entry.active) found.push_back(entry.customer);
        }
        return found;
    }

    const std::vector<std::string> words = SearchIndex::queryWords(query);
    // Rank and name order packed in one number, compared once per pair.
    std::vector<std::pair<std::uint64_t, std::uint32_t>> kept;
    for (std::uint32_t position = 0; position < entries_.size(); ++position) {
        const Entry& entry = entries_[position];
        if (!includeInactive && !entry.active) continue;
        const bool holdsAll = std::all_of(words.begin(), words.end(), [&entry](const std::string& word) {
            return entry.fields.find(word) != std::string::npos;
        });
        if (!holdsAll) continue;
        const auto order = (static_cast<std::uint64_t>(rank(entry, key)) << 32) | entry.order;
        kept.emplace_back(order, position);
    }
    const auto shown = std::min(limit, kept.size());
    std::partial_sort(kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(shown), kept.end());
    found.reserve(shown);
    for (std::size_t place = 0; place < shown; ++place) found.push_back(entries_[kept[place].second].customer);
    return found;
}

}  // namespace tarnel
