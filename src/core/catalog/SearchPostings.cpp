#include "core/catalog/SearchPostings.h"

#include "core/common/LargePages.h"

#include <boost/unordered/unordered_flat_map.hpp>

#include <algorithm>
#include <array>
#include <limits>
#include <memory>

namespace tarnel {

namespace {

constexpr std::uint32_t noSlot = std::numeric_limits<std::uint32_t>::max();
constexpr std::size_t longest = 3;

// Normalized texts are mostly lower-case ASCII letters and digits: their grams have a place in a
// table; others go through a hash map.
constexpr std::uint32_t symbols = 37;

std::uint32_t symbolOf(unsigned char byte)
{
    if (byte >= 'a' && byte <= 'z') return 1 + static_cast<std::uint32_t>(byte - 'a');
    if (byte >= '0' && byte <= '9') return 27 + static_cast<std::uint32_t>(byte - '0');
    return 0;
}

constexpr std::uint32_t tableSize = symbols + symbols * symbols + symbols * symbols * symbols;

// The table place of a gram of one to three bytes, or none.
std::optional<std::uint32_t> tablePlace(std::string_view gram)
{
    std::uint32_t place = 0;
    for (const char character : gram) {
        const std::uint32_t symbol = symbolOf(static_cast<unsigned char>(character));
        if (symbol == 0) return std::nullopt;
        place = place * symbols + symbol;
    }
    // Grams of each length take their own part of the table.
    if (gram.size() >= 2) place += symbols;
    if (gram.size() == 3) place += symbols * symbols;
    return place;
}

std::uint32_t hashKey(std::string_view gram)
{
    std::uint32_t key = static_cast<std::uint32_t>(gram.size()) << 24U;
    for (std::size_t index = 0; index < gram.size(); ++index) {
        key |= static_cast<std::uint32_t>(static_cast<unsigned char>(gram[index])) << (16U - 8U * index);
    }
    return key;
}

// A gram looked up: its table place, or its bytes when it has none.
struct Gram {
    std::uint32_t place = noSlot;
    std::string_view bytes;
};

// Bytes a distance takes, seven bits a byte.
std::size_t encodedSize(std::uint32_t distance)
{
    return 1 + static_cast<std::size_t>(distance >= 1U << 7U) + static_cast<std::size_t>(distance >= 1U << 14U) +
           static_cast<std::size_t>(distance >= 1U << 21U) + static_cast<std::size_t>(distance >= 1U << 28U);
}

std::uint8_t* encode(std::uint8_t* out, std::uint32_t distance)
{
    while (distance >= 0x80U) {
        *out++ = static_cast<std::uint8_t>(distance | 0x80U);
        distance >>= 7U;
    }
    *out++ = static_cast<std::uint8_t>(distance);
    return out;
}

}  // namespace

struct SearchPostings::Store {
    struct Span {
        std::size_t start = 0;  // in bytes
        std::uint32_t count = 0;
    };

    std::vector<std::uint32_t, LargePageAllocator<std::uint32_t>> table =
        std::vector<std::uint32_t, LargePageAllocator<std::uint32_t>>(tableSize, noSlot);
    boost::unordered_flat_map<std::uint32_t, std::uint32_t> others;
    std::vector<Span, LargePageAllocator<Span>> lists;  // per slot
    // Every list, one after another, in one allocation.
    std::uint8_t* bytes = nullptr;
    std::size_t size = 0;

    Store() = default;
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;
    ~Store() { LargePageAllocator<std::uint8_t>().deallocate(bytes, size); }

    std::uint32_t find(const Gram& gram) const
    {
        if (gram.place != noSlot) return table[gram.place];
        const auto found = others.find(hashKey(gram.bytes));
        return found == others.end() ? noSlot : found->second;
    }

    std::uint32_t find(std::string_view gram) const { return find(Gram{tablePlace(gram).value_or(noSlot), gram}); }
};

SearchPostings::SearchPostings(std::span<const std::uint32_t> positions, std::span<const std::string_view> texts,
                               std::size_t shortest)
    : shortest_(std::clamp<std::size_t>(shortest, 1, longest))
{
    auto store = std::make_shared<Store>();
    // Two passes: the first measures every gram's list and notes each text's grams (each gram once
    // per text), the second writes the lists from those notes in the positions' order, so that each
    // comes out sorted into memory of its exact size without the grams being worked out again. (A
    // list of every gram seen would be as large as the lists themselves.) While building, a gram of
    // the table is known by its table place and others by a number after the table's, so that
    // noting one reads a single record; the lists that hold something then take their slots.
    struct Building {
        std::uint32_t last = noSlot;  // the last position listed
        std::uint32_t count = 0;
        std::size_t end = 0;  // bytes measured, then where the next one is written
    };
    // Read at random once per gram: on large pages with the rest.
    std::vector<Building, LargePageAllocator<Building>> building(tableSize);
    boost::unordered_flat_map<std::uint32_t, std::uint32_t> otherNumbers;  // by the gram's bytes
    // Every text's grams, one after another; on large pages, since a large catalog notes tens of megabytes.
    std::vector<std::uint32_t, LargePageAllocator<std::uint32_t>> notes;
    std::vector<std::size_t, LargePageAllocator<std::size_t>> notesEnd;  // per position: where its text's grams end in `notes`
    notesEnd.reserve(positions.size());
    // Room for every gram of every text, so that the notes are never moved.
    std::size_t grams = 0;
    for (const std::string_view text : texts) {
        const std::size_t size = text.size();
        for (std::size_t length = shortest_; length <= std::min(size, longest); ++length) grams += size - length + 1;
    }
    notes.reserve(grams);
    const auto note = [&](std::uint32_t position, std::uint32_t number) {
        Building& list = building[number];
        if (list.last == position) return;
        list.end += encodedSize(list.last == noSlot ? position : position - list.last);
        list.last = position;
        ++list.count;
        notes.push_back(number);
    };
    // Each gram's table place comes from its bytes' symbols, worked out once per text; grams with
    // another byte take the hash map.
    std::vector<std::uint32_t> textSymbols;
    for (std::size_t index = 0; index < positions.size(); ++index) {
        const std::uint32_t position = positions[index];
        const std::string_view text = texts[index];
        textSymbols.resize(text.size());
        for (std::size_t at = 0; at < text.size(); ++at) {
            textSymbols[at] = symbolOf(static_cast<unsigned char>(text[at]));
        }
        for (std::size_t length = shortest_; length <= longest; ++length) {
            const std::uint32_t offset = length == 1 ? 0 : (length == 2 ? symbols : symbols + symbols * symbols);
            for (std::size_t start = 0; start + length <= text.size(); ++start) {
                std::uint32_t place = 0;
                bool inTable = true;
                for (std::size_t at = start; at < start + length; ++at) {
                    inTable = inTable && textSymbols[at] != 0;
                    place = place * symbols + textSymbols[at];
                }
                if (inTable) {
                    note(position, place + offset);
                    continue;
                }
                const auto [found, added] = otherNumbers.try_emplace(hashKey(text.substr(start, length)),
                                                                     static_cast<std::uint32_t>(building.size()));
                if (added) building.emplace_back();
                note(position, found->second);
            }
        }
        notesEnd.push_back(notes.size());
    }
    // The lists that hold something take their slots: the table's in its order, then the others.
    std::size_t total = 0;
    const auto assignSlot = [&](std::uint32_t number) {
        Building& list = building[number];
        const auto slot = static_cast<std::uint32_t>(store->lists.size());
        store->lists.push_back({total, list.count});
        total += list.end;
        list.end = store->lists.back().start;
        list.last = noSlot;
        return slot;
    };
    for (std::uint32_t place = 0; place < tableSize; ++place) {
        if (building[place].count > 0) store->table[place] = assignSlot(place);
    }
    store->others.reserve(otherNumbers.size());
    for (const auto& [key, number] : otherNumbers) store->others.emplace(key, assignSlot(number));
    store->size = std::max<std::size_t>(total, 1);
    store->bytes = LargePageAllocator<std::uint8_t>().allocate(store->size);
    std::uint8_t* const bytes = store->bytes;
    std::size_t from = 0;
    for (std::size_t index = 0; index < positions.size(); ++index) {
        const std::uint32_t position = positions[index];
        for (; from < notesEnd[index]; ++from) {
            Building& list = building[notes[from]];
            list.end = static_cast<std::size_t>(
                encode(bytes + list.end, list.last == noSlot ? position : position - list.last) - bytes);
            list.last = position;
        }
    }
    store_ = std::move(store);
}

SearchPostings::List SearchPostings::of(std::string_view gram) const
{
    if (!store_ || gram.empty() || gram.size() > longest) return {};
    const std::uint32_t slot = store_->find(gram);
    if (slot == noSlot) return {};
    const Store::Span& list = store_->lists[slot];
    return List(store_->bytes + list.start, list.count);
}

std::optional<SearchPostings::List> SearchPostings::candidates(std::string_view word) const
{
    if (word.size() < shortest_) return std::nullopt;
    const std::size_t length = std::min(word.size(), longest);
    std::optional<List> best;
    for (std::size_t start = 0; start + length <= word.size(); ++start) {
        const List list = of(word.substr(start, length));
        if (!best || list.size() < best->size()) best = list;
        if (best->empty()) break;
    }
    return best;
}

}  // namespace tarnel
