#include "core/catalog/SearchPostings.h"

#include "core/common/LargePages.h"

#include <boost/unordered/unordered_flat_map.hpp>
#include <boost/unordered/unordered_flat_set.hpp>

#include <sched.h>

#include <algorithm>
#include <array>
#include <deque>
#include <future>
#include <limits>
#include <memory>
#include <thread>

namespace tarnel {

namespace {

constexpr std::uint32_t noSlot = std::numeric_limits<std::uint32_t>::max();
constexpr std::size_t longest = 3;

// Normalized texts are mostly lower-case ASCII letters and digits: their grams have a place in a
// table; others go through a hash map.
constexpr std::uint32_t symbols = 37;

// Each byte's symbol: 1 to 26 for the letters, 27 to 36 for the digits, 0 for every other byte.
constexpr std::array<std::uint8_t, 256> symbolTable = [] {
    std::array<std::uint8_t, 256> table{};
    for (unsigned byte = 'a'; byte <= 'z'; ++byte) table[byte] = static_cast<std::uint8_t>(1 + byte - 'a');
    for (unsigned byte = '0'; byte <= '9'; ++byte) table[byte] = static_cast<std::uint8_t>(27 + byte - '0');
    return table;
}();

std::uint32_t symbolOf(unsigned char byte) { return symbolTable[byte]; }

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

namespace {

// A list while it is built: measured (from its first position to its last), then written.
struct Building {
    std::uint32_t first = noSlot;  // the first position listed
    std::uint32_t last = noSlot;   // the last position listed
    std::uint32_t count = 0;
    std::size_t end = 0;  // bytes measured, then where the next one is written
};

// Every gram of a run of texts, one after another: room for all of them, so that they are written
// through a plain pointer and never moved; on large pages, since a large catalog notes tens of
// megabytes. Left unset: only what is written is read.
class Notes {
public:
    explicit Notes(std::size_t count) : size_(std::max<std::size_t>(count, 1)), memory_(allocator().allocate(size_)) {}
    Notes(const Notes&) = delete;
    Notes& operator=(const Notes&) = delete;
    ~Notes() { allocator().deallocate(memory_, size_); }

    std::uint32_t* data() const { return memory_; }

private:
    static LargePageAllocator<std::uint32_t> allocator() { return {}; }
    std::size_t size_;
    std::uint32_t* memory_;
};

// One run of the positions, measured and written on a thread of its own. Two passes: the first
// measures every gram's list and notes each text's grams (each gram once per text), the second
// writes the lists from those notes in the positions' order, so that each comes out sorted into
// memory of its exact size without the grams being worked out again. (A list of every gram seen
// would be as large as the lists themselves.) While building, a gram of the table is known by its
// table place and others by a number after the table's, so that noting one reads a single record.
class Shard {
public:
    Shard(std::span<const std::uint32_t> positions, std::span<const std::string_view> texts, std::size_t shortest)
        : positions_(positions), texts_(texts), shortest_(shortest), notes_(gramsOf(texts, shortest)),
          notesEnd_(positions.size())
    {
    }

    void measure()
    {
        std::uint32_t* noted = notes_.data();
        const auto note = [this, &noted](std::uint32_t position, std::uint32_t number) {
            Building& list = building_[number];
            if (list.last == position) return;
            list.end += encodedSize(position - (list.last == noSlot ? 0 : list.last));
            list.first = list.count == 0 ? position : list.first;
            list.last = position;
            ++list.count;
            *noted++ = number;
        };
        // A gram with a byte outside the table's takes the hash map.
        const auto noteOther = [&](std::uint32_t position, std::string_view gram) {
            const auto [found, added] =
                otherNumbers_.try_emplace(hashKey(gram), static_cast<std::uint32_t>(building_.size()));
            if (added) building_.emplace_back();
            note(position, found->second);
        };
        // Each gram's table place comes from its bytes' symbols, worked out once per text, and every
        // length's gram at a start is noted in the same step.
        constexpr std::uint32_t pairs = symbols;
        constexpr std::uint32_t triples = symbols + symbols * symbols;
        std::vector<std::uint32_t> textSymbols;
        for (std::size_t index = 0; index < positions_.size(); ++index) {
            const std::uint32_t position = positions_[index];
            const std::string_view text = texts_[index];
            const std::size_t size = text.size();
            textSymbols.resize(size);
            for (std::size_t at = 0; at < size; ++at) textSymbols[at] = symbolOf(static_cast<unsigned char>(text[at]));
            const std::uint32_t* const symbol = textSymbols.data();
            for (std::size_t start = 0; start < size; ++start) {
                const std::uint32_t first = symbol[start];
                if (shortest_ == 1) {
                    if (first != 0) {
                        note(position, first);
                    } else {
                        noteOther(position, text.substr(start, 1));
                    }
                }
                if (shortest_ <= 2 && start + 2 <= size) {
                    const std::uint32_t second = symbol[start + 1];
                    if (first != 0 && second != 0) {
                        note(position, pairs + first * symbols + second);
                    } else {
                        noteOther(position, text.substr(start, 2));
                    }
                }
                if (start + 3 <= size) {
                    const std::uint32_t second = symbol[start + 1];
                    const std::uint32_t third = symbol[start + 2];
                    if (first != 0 && second != 0 && third != 0) {
                        note(position, triples + (first * symbols + second) * symbols + third);
                    } else {
                        noteOther(position, text.substr(start, 3));
                    }
                }
            }
            notesEnd_[index] = static_cast<std::size_t>(noted - notes_.data());
        }
    }

    // Once every list has its place: each gram's `end` is where this run's part of it begins, and
    // its `last` the position listed before that part (none for the first part).
    void write(std::uint8_t* bytes)
    {
        std::size_t from = 0;
        const std::uint32_t* const notes = notes_.data();
        for (std::size_t index = 0; index < positions_.size(); ++index) {
            const std::uint32_t position = positions_[index];
            for (; from < notesEnd_[index]; ++from) {
                Building& list = building_[notes[from]];
                list.end = static_cast<std::size_t>(
                    encode(bytes + list.end, position - (list.last == noSlot ? 0 : list.last)) - bytes);
                list.last = position;
            }
        }
    }

    // The record of a gram by its table place or its key, if this run holds the gram.
    Building* ofPlace(std::uint32_t place) { return building_[place].count > 0 ? &building_[place] : nullptr; }
    Building* ofKey(std::uint32_t key)
    {
        const auto found = otherNumbers_.find(key);
        return found == otherNumbers_.end() ? nullptr : &building_[found->second];
    }
    const boost::unordered_flat_map<std::uint32_t, std::uint32_t>& otherNumbers() const { return otherNumbers_; }

private:
    static std::size_t gramsOf(std::span<const std::string_view> texts, std::size_t shortest)
    {
        std::size_t grams = 0;
        for (const std::string_view text : texts) {
            const std::size_t size = text.size();
            for (std::size_t length = shortest; length <= std::min(size, longest); ++length) grams += size - length + 1;
        }
        return grams;
    }

    std::span<const std::uint32_t> positions_;
    std::span<const std::string_view> texts_;
    std::size_t shortest_;
    // Read at random once per gram: on large pages with the rest.
    std::vector<Building, LargePageAllocator<Building>> building_ =
        std::vector<Building, LargePageAllocator<Building>>(tableSize);
    boost::unordered_flat_map<std::uint32_t, std::uint32_t> otherNumbers_;  // by the gram's bytes
    Notes notes_;
    std::vector<std::size_t, LargePageAllocator<std::size_t>> notesEnd_;  // per position: where its text's grams end
};

// A large catalog's texts are split into runs of at least this many, one thread each, up to `mostShards`
// and no more than the processors the process may run on: on one, every further run is only its
// own table to clear and merge.
constexpr std::size_t shardPositions = 16'384;
constexpr std::size_t mostShards = 4;

std::size_t usableProcessors()
{
    static const std::size_t count = [] {
        cpu_set_t set;
        CPU_ZERO(&set);
        if (::sched_getaffinity(0, sizeof set, &set) != 0)
            return std::max<std::size_t>(std::thread::hardware_concurrency(), 1);
        return std::max<std::size_t>(static_cast<std::size_t>(CPU_COUNT(&set)), 1);
    }();
    return count;
}

// Runs `step` on every shard, the first on this thread and the rest on threads of their own.
template <typename Step>
void onEveryShard(std::deque<Shard>& shards, const Step& step)
{
    std::vector<std::future<void>> others;
    others.reserve(shards.size());
    for (std::size_t index = 1; index < shards.size(); ++index) {
        others.push_back(std::async(std::launch::async, [&step, &shards, index] { step(shards[index]); }));
    }
    step(shards.front());
    for (std::future<void>& other : others) other.get();
}

}  // namespace

SearchPostings::SearchPostings(std::span<const std::uint32_t> positions, std::span<const std::string_view> texts,
                               std::size_t shortest)
    : shortest_(std::clamp<std::size_t>(shortest, 1, longest))
{
    auto store = std::make_shared<Store>();
    const std::size_t count = positions.size();
    const std::size_t shardCount =
        std::clamp<std::size_t>(count / shardPositions, 1, std::min(mostShards, usableProcessors()));
    std::deque<Shard> shards;
    for (std::size_t shard = 0; shard < shardCount; ++shard) {
        const std::size_t from = count * shard / shardCount;
        const std::size_t to = count * (shard + 1) / shardCount;
        shards.emplace_back(positions.subspan(from, to - from), texts.subspan(from, to - from), shortest_);
    }
    onEveryShard(shards, [](Shard& shard) { shard.measure(); });

    // The lists that hold something take their slots: the table's in its order, then the others.
    // A gram's list is its runs' parts one after another; each run measured its first position
    // from zero, which after an earlier part becomes the distance from that part's last.
    std::size_t total = 0;
    std::vector<Building*> parts(shardCount);
    const auto assignSlot = [&]() -> std::uint32_t {
        const std::size_t start = total;
        std::uint32_t listed = 0;
        std::uint32_t lastBefore = noSlot;
        for (Building* part : parts) {
            if (part == nullptr) continue;
            std::size_t size = part->end;
            if (lastBefore != noSlot) size = size - encodedSize(part->first) + encodedSize(part->first - lastBefore);
            const std::uint32_t partLast = part->last;
            part->end = total;
            part->last = lastBefore;
            lastBefore = partLast;
            total += size;
            listed += part->count;
        }
        if (listed == 0) return noSlot;
        const auto slot = static_cast<std::uint32_t>(store->lists.size());
        store->lists.push_back({start, listed});
        return slot;
    };
    for (std::uint32_t place = 0; place < tableSize; ++place) {
        for (std::size_t shard = 0; shard < shardCount; ++shard) parts[shard] = shards[shard].ofPlace(place);
        store->table[place] = assignSlot();
    }
    boost::unordered_flat_set<std::uint32_t> otherKeys;
    for (const Shard& shard : shards) {
        for (const auto& [key, number] : shard.otherNumbers()) otherKeys.insert(key);
    }
    store->others.reserve(otherKeys.size());
    for (const std::uint32_t key : otherKeys) {
        for (std::size_t shard = 0; shard < shardCount; ++shard) parts[shard] = shards[shard].ofKey(key);
        store->others.emplace(key, assignSlot());
    }
    store->size = std::max<std::size_t>(total, 1);
    store->bytes = LargePageAllocator<std::uint8_t>().allocate(store->size);
    std::uint8_t* const bytes = store->bytes;
    onEveryShard(shards, [bytes](Shard& shard) { shard.write(bytes); });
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
