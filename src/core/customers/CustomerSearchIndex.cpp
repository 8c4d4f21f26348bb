/*
 * Answers directory searches from one buffer of normalized texts and a name order worked out
 * beforehand. An entry's position is the same in `customers_`, `spans_`, `active_` and `order_`,
 * while `byName_` is the inverse of `order_`. The constructor builds all of these and replace()
 * patches them together, since a search crosses from one to another by position. A search scans
 * the buffer for the first word, tests the other words inside each entry found, ranks it and marks
 * it at its place by name.
 */
#include "core/customers/CustomerSearchIndex.h"

#include "core/catalog/SearchIndex.h"
#include "core/common/RankedScan.h"
#include "core/common/Text.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <numeric>

namespace tarnel {

namespace {

constexpr char fieldSeparator = '\x01';

// An empty text adds not even a separator, so an entry without e-mail addresses simply has
// `emails` equal to `phones`.
void addField(std::string& texts, const std::string& text)
{
    if (text.empty()) return;
    texts += fieldSeparator;
    texts += text;
}

// The offsets are 32 bits wide, which holds as long as the buffer stays below 4 GiB.
std::uint32_t offset(const std::string& texts) { return static_cast<std::uint32_t>(texts.size()); }

}  // namespace

std::string CustomerSearchIndex::entryTexts(const Customer& customer, Span& span)
{
    std::string texts;
    addField(texts, SearchIndex::normalize(customer.name));
    addField(texts, SearchIndex::normalize(customer.company));
    addField(texts, SearchIndex::normalize(customer.contactName));
    for (const CustomerPerson& person : customer.people) addField(texts, SearchIndex::normalize(person.name));
    span.emails = offset(texts);
    addField(texts, SearchIndex::normalize(customer.email));
    for (const CustomerPerson& person : customer.people) addField(texts, SearchIndex::normalize(person.email));
    span.phones = offset(texts);
    addField(texts, SearchIndex::normalize(customer.phone));
    addField(texts, SearchIndex::normalize(customer.mobile));
    for (const CustomerPerson& person : customer.people) {
        addField(texts, SearchIndex::normalize(person.phone));
        addField(texts, SearchIndex::normalize(person.mobile));
    }
    return texts;
}

CustomerSearchIndex::CustomerSearchIndex(const std::vector<Customer>& customers) : customers_(customers)
{
    spans_.reserve(customers_.size() + 1);
    active_.reserve(customers_.size());
    for (const Customer& customer : customers_) {
        Span relative;
        const std::string texts = entryTexts(customer, relative);
        const std::uint32_t begin = offset(texts_);
        spans_.push_back(Span{.begin = begin, .emails = begin + relative.emails, .phones = begin + relative.phones});
        texts_ += texts;
        active_.push_back(customer.isActive());
    }
    // This closing span lets region() and replace() read the span at `position + 1` for the last
    // entry too.
    spans_.push_back(Span{.begin = offset(texts_), .emails = offset(texts_), .phones = offset(texts_)});

    // Names in the localized standard order; equal names by ID in plain character order.
    std::vector<std::uint32_t> byID(customers_.size());
    std::iota(byID.begin(), byID.end(), 0U);
    // Sorting by ID first lets the stable sort by name below leave equal names in ID order. The
    // IDs compare as text, so "10" comes before "9".
    std::stable_sort(byID.begin(), byID.end(),
                     [this](std::uint32_t a, std::uint32_t b) { return customers_[a].id < customers_[b].id; });
    std::vector<std::string_view> names;
    names.reserve(byID.size());
    for (const std::uint32_t position : byID) names.emplace_back(customers_[position].name);
    const std::vector<std::uint32_t> sorted = text::LocalizedStandardOrder(std::move(names)).stableOrder();
    order_.resize(customers_.size());
    byName_.reserve(sorted.size());
    for (std::uint32_t place = 0; place < sorted.size(); ++place) {
        // `sorted` holds indexes into `names`, which follows `byID`, so a second lookup is needed
        // to get back to the entry's position.
        const std::uint32_t position = byID[sorted[place]];
        order_[position] = place;
        byName_.push_back(position);
    }
}

// Has to give the same order as the constructor's two sorts, because replace() uses it for a
// binary search in `byName_`.
bool CustomerSearchIndex::namedBefore(std::uint32_t a, std::uint32_t b) const
{
    const int names = text::localizedStandardCompare(customers_[a].name, customers_[b].name);
    return names != 0 ? names < 0 : customers_[a].id < customers_[b].id;
}

bool CustomerSearchIndex::replace(const Customer& customer)
{
    // Takes the first entry with the ID; if several share it, the later ones stay as they are.
    const auto held = std::find_if(customers_.begin(), customers_.end(),
                                   [&customer](const Customer& entry) { return entry.id == customer.id; });
    if (held == customers_.end()) return false;
    const auto position = static_cast<std::uint32_t>(held - customers_.begin());
    // Compared before the old customer is overwritten. The ID is the same by now, so only a new
    // name can change the entry's place.
    const bool renamed = held->name != customer.name;
    *held = customer;
    active_[position] = customer.isActive();

    // The entry's texts change in place; every later entry moves by the difference in length.
    Span relative;
    const std::string texts = entryTexts(customer, relative);
    Span& span = spans_[position];
    // The old length has to be taken while the next span still holds its old start.
    const std::uint32_t length = spans_[position + 1].begin - span.begin;
    texts_.replace(span.begin, length, texts);
    span.emails = span.begin + relative.emails;
    span.phones = span.begin + relative.phones;
    // Unsigned arithmetic wraps, so a shorter entry moves the later ones back as well.
    const std::uint32_t shift = offset(texts) - length;
    // The closing span moves as well, so it still marks the end of the buffer. Going from 20 bytes
    // to 15 makes the shift 4294967291, and a start of 100 wraps round to 95.
    for (auto later = spans_.begin() + position + 1; later != spans_.end(); ++later) {
        later->begin += shift;
        later->emails += shift;
        later->phones += shift;
    }

    if (renamed) {
        // The entry leaves the list by its old place before the search, as under its new name it
        // would break the order that lower_bound relies on.
        byName_.erase(byName_.begin() + order_[position]);
        const auto place = std::lower_bound(byName_.begin(), byName_.end(), position,
                                            [this](std::uint32_t a, std::uint32_t b) { return namedBefore(a, b); });
        byName_.insert(place, position);
        // Entries between the old and the new place have each moved by one, so the places are
        // numbered afresh.
        for (std::uint32_t at = 0; at < byName_.size(); ++at) order_[byName_[at]] = at;
    }
    return true;
}

std::string_view CustomerSearchIndex::region(std::size_t position) const
{
    return std::string_view(texts_).substr(spans_[position].begin, spans_[position + 1].begin - spans_[position].begin);
}

// Gives 0 to 3, lower being better. For the key "ann" a name "anna" gives 1, but an e-mail or name
// "ann" ends the scan with 0. Phone numbers are not looked at, so a match found only there stays
// at 3. The key must not be empty, because its first character is read; search() answers an empty
// key before it gets here.
int CustomerSearchIndex::rank(std::size_t position, std::string_view key) const
{
    // One pass over the names and e-mail addresses, from text start to text start.
    const Span& span = spans_[position];
    const char* const base = texts_.data();
    const char* at = base + span.begin;
    const char* const end = base + span.phones;
    int best = 3;
    // `at` stands on a separator at the start of each round, and the last text ends at `end`,
    // where the phone numbers begin.
    while (at < end) {
        const char* const text = at + 1;
        const auto* next =
            static_cast<const char*>(std::memchr(text, fieldSeparator, static_cast<std::size_t>(end - text)));
        if (!next) next = end;
        const auto length = static_cast<std::size_t>(next - text);
        // The length test comes first, so neither the first character nor memcmp reads past the
        // text.
        if (length >= key.size() && text[0] == key[0] && std::memcmp(text, key.data(), key.size()) == 0) {
            if (length == key.size()) return 0;
            best = std::min(best, text < base + span.emails ? 1 : 2);
        }
        at = next;
    }
    return best;
}

std::vector<Customer> CustomerSearchIndex::search(std::string_view query, bool includeInactive, std::size_t limit) const
{
    std::vector<Customer> found;
    if (limit == 0) return found;
    const std::string key = SearchIndex::normalize(query);
    // With nothing to look for, the result is the directory itself in name order, cut at the
    // limit.
    if (key.empty()) {
        for (const std::uint32_t position : byName_) {
            if (found.size() == limit) break;
            if (includeInactive || active_[position]) found.push_back(customers_[position]);
        }
        return found;
    }

    const std::vector<std::string> words = SearchIndex::queryWords(query);
    // The steps below take the first word, so there has to be one.
    if (words.empty()) return found;
    // The first word is looked for once through all the texts, each hit standing for its entry;
    // the other words only within the entries that hold it. A kept entry is marked at its place in
    // the name order under its rank, so that reading the marks in order gives the results sorted.
    RankedScan::RankedMarks marks(4, customers_.size());
    const std::string& first = words.front();
    RankedScan::forEachEntryHolding(
        texts_, first, [&](std::size_t position) { return spans_[position].begin; },
        [&](std::size_t position) {
            if (!includeInactive && !active_[position]) return;
            const std::string_view fields = region(position);
            // Starts at the second word, since the scan has already found the first. Each word may
            // stand in a different text of the entry, phone numbers included.
            const bool holdsAll = std::all_of(words.begin() + 1, words.end(), [fields](const std::string& word) {
                return fields.find(word) != std::string_view::npos;
            });
            if (!holdsAll) return;
            marks.mark(static_cast<std::size_t>(rank(position, key)), order_[position]);
        });
    for (const std::uint32_t place : marks.places(limit)) found.push_back(customers_[byName_[place]]);
    return found;
}

}  // namespace tarnel
