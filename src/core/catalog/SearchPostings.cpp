#include "core/catalog/SearchPostings.h"

#include "core/common/LargePages.h"
#include "core/common/Processors.h"

#include <boost/unordered/unordered_flat_map.hpp>
#include <boost/unordered/unordered_flat_set.hpp>

#include <algorithm>
#include <array>
#include <cstring>
#include <deque>
#include <limits>
#include <memory>
#include <numeric>
#include <utility>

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

// Texts with fewer grams than this, counted with repeats, hold too few to pay for filling and
// walking a table (two for each postings, and a table place for each): their grams go through the
// hash map, by table place where they have one. A gram's bytes key the map above any table place.
constexpr std::size_t fewestForTable = tableSize / 4;

// Grams of `shortest` to three bytes in the texts, counted with repeats.
std::size_t gramsIn(std::span<const std::string_view> texts, std::size_t shortest)
{
    std::size_t grams = 0;
    for (const std::string_view text : texts) {
        const std::size_t size = text.size();
        for (std::size_t length = shortest; length <= std::min(size, longest); ++length) grams += size - length + 1;
    }
    return grams;
}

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
    static_assert(tableSize < 1U << 24U, "a gram's key lies above every table place");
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

    // By table place; empty when every gram is in `others`.
    std::vector<std::uint32_t, LargePageAllocator<std::uint32_t>> table;
    // By the gram's key, or by its table place when there is no table.
    boost::unordered_flat_map<std::uint32_t, std::uint32_t> others;
    std::vector<Span, LargePageAllocator<Span>> lists;  // per slot
    // Every list, one after another, in one allocation.
    std::uint8_t* bytes = nullptr;
    std::size_t size = 0;

    explicit Store(bool withTable)
    {
        if (withTable) table.assign(tableSize, noSlot);
    }
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;
    ~Store() { LargePageAllocator<std::uint8_t>().deallocate(bytes, size); }

    std::uint32_t find(const Gram& gram) const
    {
        if (gram.place != noSlot && !table.empty()) return table[gram.place];
        const auto found = others.find(gram.place != noSlot ? gram.place : hashKey(gram.bytes));
        return found == others.end() ? noSlot : found->second;
    }

    std::uint32_t find(std::string_view gram) const { return find(Gram{tablePlace(gram).value_or(noSlot), gram}); }
};

namespace {

// While a run is built, each gram's list grows in a chain of blocks of one cache line: its gaps in
// the first bytes, the number of the gram it belongs to in the last four. One pass writes every gap
// where it belongs and touches only the blocks being filled; the lists are then copied out whole.
constexpr std::size_t blockBytes = 64;
constexpr std::uint32_t blockData = 60;
constexpr std::uint32_t longestGap = 5;

// The blocks of one run in one allocation, known by number, so that growing moves none of their
// numbers; on large pages, since a large catalog's lists take megabytes.
class Blocks {
public:
    explicit Blocks(std::size_t expected) { grow(std::max<std::size_t>(expected, 64)); }
    Blocks(const Blocks&) = delete;
    Blocks& operator=(const Blocks&) = delete;
    ~Blocks() { LargePageAllocator<std::uint8_t>().deallocate(memory_, capacity_ * blockBytes); }

    std::uint8_t* at(std::uint32_t block) const { return memory_ + std::size_t{block} * blockBytes; }
    std::uint32_t add()
    {
        if (used_ == capacity_) grow(2 * capacity_);
        return static_cast<std::uint32_t>(used_++);
    }
    std::size_t used() const { return used_; }
    std::uint32_t owner(std::uint32_t block) const
    {
        std::uint32_t number = 0;
        std::memcpy(&number, at(block) + blockData, sizeof number);
        return number;
    }
    void own(std::uint32_t block, std::uint32_t number)
    {
        std::memcpy(at(block) + blockData, &number, sizeof number);
    }

private:
    void grow(std::size_t capacity)
    {
        LargePageAllocator<std::uint8_t> allocator;
        std::uint8_t* const grown = allocator.allocate(capacity * blockBytes);
        if (memory_ != nullptr) {
            std::memcpy(grown, memory_, used_ * blockBytes);
            allocator.deallocate(memory_, capacity_ * blockBytes);
        }
        memory_ = grown;
        capacity_ = capacity;
    }

    std::uint8_t* memory_ = nullptr;
    std::size_t capacity_ = 0;
    std::size_t used_ = 0;
};

// One gram's part of a list, as a run found it.
struct Part {
    std::uint32_t first = 0;        // the first position listed
    std::uint32_t firstLength = 0;  // bytes of its gap (from zero)
    std::uint32_t last = 0;
    std::uint32_t count = 0;
    std::size_t bytes = 0;
};

// One run of the positions, indexed on a thread of its own: every gram is numbered as it is first
// seen, so that the records noted at every byte are dense (a gram of the table found by its table
// place, others through a hash map), and each text's gram is listed once however often it holds it.
class Shard {
public:
    // `grams` counts the texts' grams with repeats.
    Shard(std::span<const std::uint32_t> positions, std::span<const std::string_view> texts, std::size_t shortest,
          std::size_t grams, bool withTable)
        : positions_(positions), texts_(texts), shortest_(shortest), numbers_(withTable ? tableSize : 0, noSlot),
          // Room for a byte a gram with some to spare: a gram most texts hold takes a byte a text.
          blocks_(grams / blockData + grams / 256 + 1)
    {
        // Without a table every gram is keyed, and there are no more of them than that.
        if (!withTable) otherNumbers_.reserve(grams);
    }

    void measure()
    {
        if (numbers_.empty()) {
            measureWith<false>();
        } else {
            measureWith<true>();
        }
    }

    // The number of a gram this run holds, by its table place or its key (or its place without a
    // table), or `noSlot`.
    std::uint32_t ofPlace(std::uint32_t place) const { return numbers_[place]; }
    std::uint32_t ofKey(std::uint32_t key) const
    {
        const auto found = otherNumbers_.find(key);
        return found == otherNumbers_.end() ? noSlot : found->second;
    }
    const boost::unordered_flat_map<std::uint32_t, std::uint32_t>& otherNumbers() const { return otherNumbers_; }

    Part part(std::uint32_t number) const
    {
        const Gram& gram = grams_[number];
        const std::uint8_t* const head = blocks_.at(chains_[number].head);
        // The first gap, from zero, lies whole in the head block.
        Part found;
        std::uint32_t byte = 0;
        unsigned shift = 0;
        do {
            byte = head[found.firstLength++];
            found.first |= (byte & 0x7FU) << shift;
            shift += 7;
        } while (byte >= 0x80U);
        found.last = gram.last;
        found.count = gram.count;
        found.bytes = std::size_t{chains_[number].full} * blockData + gram.used;
        return found;
    }

    // Where a gram's part goes in the lists, and the position listed before it there (none for a
    // list's first part, whose gap from zero is kept).
    void settle(std::uint32_t number, std::size_t at, std::uint32_t lastBefore)
    {
        chains_[number].destination = at;
        chains_[number].lastBefore = lastBefore;
    }

    // Once every part has its place: copies them there. The blocks are read in the order they lie
    // in, each sent to its gram's list: following each chain instead would wait on memory at every
    // block. A chain's blocks lie in its order, so the ones of a gram seen so far tell where the next goes.
    void write(std::uint8_t* bytes) const
    {
        struct Copied {
            std::uint32_t blocks = 0;
            // Where the byte at offset zero of the gram's blocks goes, from its part's place: after
            // an earlier part the first gap is written anew, in a length of its own.
            std::ptrdiff_t shift = 0;
        };
        std::vector<Copied> copied(grams_.size());
        for (std::uint32_t block = 0; block < blocks_.used(); ++block) {
            const std::uint32_t number = blocks_.owner(block);
            const Chain& chain = chains_[number];
            Copied& gram = copied[number];
            const std::size_t total = std::size_t{chain.full} * blockData + grams_[number].used;
            std::size_t from = std::size_t{gram.blocks} * blockData;
            if (gram.blocks == 0) {
                std::uint8_t* out = bytes + chain.destination;
                if (chain.lastBefore != noSlot) {
                    const Part first = part(number);
                    const std::uint8_t* const after = encode(out, first.first - chain.lastBefore);
                    from = first.firstLength;
                    gram.shift = (after - out) - static_cast<std::ptrdiff_t>(first.firstLength);
                }
            }
            const std::size_t to = std::min<std::size_t>(std::size_t{gram.blocks + 1} * blockData, total);
            std::memcpy(bytes + static_cast<std::ptrdiff_t>(chain.destination) + gram.shift +
                            static_cast<std::ptrdiff_t>(from),
                        blocks_.at(block) + (from - std::size_t{gram.blocks} * blockData), to - from);
            ++gram.blocks;
        }
    }

private:
    // Each gram's table place comes from its bytes' symbols, worked out once per text, and every
    // length's gram at a start is noted in the same step. Made for either store, so that the
    // loop over every byte asks no more than it did.
    template <bool withTable>
    void measureWith()
    {
        constexpr std::uint32_t pairs = symbols;
        constexpr std::uint32_t triples = symbols + symbols * symbols;
        // A text's grams are numbered first and noted after, so that the lookups of one step do not
        // wait on the notes of the one before.
        std::vector<std::uint32_t> textSymbols;
        std::vector<std::uint32_t> textGrams;
        for (std::size_t index = 0; index < positions_.size(); ++index) {
            const std::uint32_t position = positions_[index];
            const std::string_view text = texts_[index];
            const std::size_t size = text.size();
            textSymbols.resize(size);
            textGrams.resize(size * (longest + 1 - shortest_));
            std::uint32_t* gram = textGrams.data();
            for (std::size_t at = 0; at < size; ++at) textSymbols[at] = symbolOf(static_cast<unsigned char>(text[at]));
            const std::uint32_t* const symbol = textSymbols.data();
            for (std::size_t start = 0; start < size; ++start) {
                const std::uint32_t first = symbol[start];
                if (shortest_ == 1) {
                    if (first != 0) {
                        *gram++ = numberOfPlace<withTable>(first);
                    } else {
                        *gram++ = numberOfOther(text.substr(start, 1));
                    }
                }
                if (shortest_ <= 2 && start + 2 <= size) {
                    const std::uint32_t second = symbol[start + 1];
                    if (first != 0 && second != 0) {
                        *gram++ = numberOfPlace<withTable>(pairs + first * symbols + second);
                    } else {
                        *gram++ = numberOfOther(text.substr(start, 2));
                    }
                }
                if (start + 3 <= size) {
                    const std::uint32_t second = symbol[start + 1];
                    const std::uint32_t third = symbol[start + 2];
                    if (first != 0 && second != 0 && third != 0) {
                        *gram++ = numberOfPlace<withTable>(triples + (first * symbols + second) * symbols + third);
                    } else {
                        *gram++ = numberOfOther(text.substr(start, 3));
                    }
                }
            }
            for (const std::uint32_t* noted = textGrams.data(); noted != gram; ++noted) note(position, *noted);
        }
    }

    // What every gap noted reads and writes, kept small so that the grams in use stay in cache.
    struct Gram {
        std::uint32_t block = 0;  // being filled
        std::uint32_t last = noSlot;
        std::uint32_t count = 0;
        std::uint32_t used = 0;  // bytes of the block filled
    };
    struct Chain {
        std::uint32_t head = 0;
        std::uint32_t full = 0;  // blocks filled before the one being filled
        std::size_t destination = 0;
        std::uint32_t lastBefore = noSlot;
    };

    std::uint32_t added()
    {
        const auto number = static_cast<std::uint32_t>(grams_.size());
        const std::uint32_t block = blocks_.add();
        blocks_.own(block, number);
        grams_.push_back(Gram{.block = block});
        chains_.push_back(Chain{.head = block});
        return number;
    }

    template <bool withTable>
    std::uint32_t numberOfPlace(std::uint32_t place)
    {
        if constexpr (withTable) {
            std::uint32_t& number = numbers_[place];
            if (number == noSlot) number = added();
            return number;
        } else {
            return numberOfKey(place);
        }
    }

    // A gram with a byte outside the table's takes the hash map.
    std::uint32_t numberOfOther(std::string_view gram) { return numberOfKey(hashKey(gram)); }

    // Kept inline in the loop over every byte: called, it costs that loop some 4% more instructions.
    [[gnu::always_inline]] std::uint32_t numberOfKey(std::uint32_t key)
    {
        const auto [found, inserted] = otherNumbers_.try_emplace(key, 0);
        if (inserted) found->second = added();
        return found->second;
    }

    void note(std::uint32_t position, std::uint32_t number)
    {
        Gram& gram = grams_[number];
        if (gram.last == position) return;
        const std::uint32_t gap = position - (gram.last == noSlot ? 0 : gram.last);
        gram.last = position;
        ++gram.count;
        if (gram.used + longestGap > blockData) {
            noteAtEnd(number, gap);
            return;
        }
        std::uint8_t* const block = blocks_.at(gram.block);
        gram.used = static_cast<std::uint32_t>(encode(block + gram.used, gap) - block);
    }

    // Near a block's end the gap goes on byte by byte, into a new block where it is full.
    [[gnu::noinline]] void noteAtEnd(std::uint32_t number, std::uint32_t gap)
    {
        Gram& gram = grams_[number];
        do {
            if (gram.used == blockData) {
                const std::uint32_t next = blocks_.add();
                blocks_.own(next, number);
                ++chains_[number].full;
                gram.block = next;
                gram.used = 0;
            }
            auto byte = static_cast<std::uint8_t>(gap & 0x7FU);
            gap >>= 7U;
            if (gap != 0) byte |= 0x80U;
            blocks_.at(gram.block)[gram.used++] = byte;
        } while (gap != 0);
    }

    std::span<const std::uint32_t> positions_;
    std::span<const std::string_view> texts_;
    std::size_t shortest_;
    std::vector<std::uint32_t> numbers_;                                    // by table place, if a table is kept
    boost::unordered_flat_map<std::uint32_t, std::uint32_t> otherNumbers_;  // by the gram's key
    std::vector<Gram> grams_;                                               // by number
    std::vector<Chain> chains_;                                             // by number
    Blocks blocks_;
};

// A large catalog's texts are split into runs of at least this many, one thread each, up to `mostShards`
// and no more than the processors the process may run on: on one, every further run is only its
// own table to clear and merge.
constexpr std::size_t shardPositions = 16'384;
constexpr std::size_t mostShards = 4;

// Runs `step` on every shard, the first on this thread and the rest on threads of their own.
template <typename Step>
void onEveryShard(std::deque<Shard>& shards, const Step& step)
{
    onThreads(shards.size(), [&step, &shards](std::size_t index) { step(shards[index]); });
}

}  // namespace

SearchPostings::SearchPostings(std::span<const std::uint32_t> positions, std::span<const std::string_view> texts,
                               std::size_t shortest)
    : shortest_(std::clamp<std::size_t>(shortest, 1, longest))
{
    const std::size_t count = positions.size();
    const std::size_t shardCount =
        std::clamp<std::size_t>(count / shardPositions, 1, std::min(mostShards, usableProcessors()));
    const auto range = [count, shardCount](std::size_t shard) {
        return std::pair(count * shard / shardCount, count * (shard + 1) / shardCount);
    };
    std::vector<std::size_t> grams(shardCount);
    for (std::size_t shard = 0; shard < shardCount; ++shard) {
        const auto [from, to] = range(shard);
        grams[shard] = gramsIn(texts.subspan(from, to - from), shortest_);
    }
    const bool withTable = std::reduce(grams.begin(), grams.end()) >= fewestForTable;
    auto store = std::make_shared<Store>(withTable);
    std::deque<Shard> shards;
    for (std::size_t shard = 0; shard < shardCount; ++shard) {
        const auto [from, to] = range(shard);
        shards.emplace_back(positions.subspan(from, to - from), texts.subspan(from, to - from), shortest_, grams[shard],
                            withTable);
    }
    onEveryShard(shards, [](Shard& shard) { shard.measure(); });

    // The lists that hold something take their slots: the table's in its order, then the others.
    // A gram's list is its runs' parts one after another; each run measured its first position
    // from zero, which after an earlier part becomes the distance from that part's last.
    std::size_t total = 0;
    std::vector<std::uint32_t> parts(shardCount);
    const auto assignSlot = [&]() -> std::uint32_t {
        const std::size_t start = total;
        std::uint32_t listed = 0;
        std::uint32_t lastBefore = noSlot;
        for (std::size_t shard = 0; shard < shardCount; ++shard) {
            if (parts[shard] == noSlot) continue;
            const Part part = shards[shard].part(parts[shard]);
            std::size_t size = part.bytes;
            if (lastBefore != noSlot) size = size - part.firstLength + encodedSize(part.first - lastBefore);
            shards[shard].settle(parts[shard], total, lastBefore);
            lastBefore = part.last;
            total += size;
            listed += part.count;
        }
        if (listed == 0) return noSlot;
        const auto slot = static_cast<std::uint32_t>(store->lists.size());
        store->lists.push_back({start, listed});
        return slot;
    };
    const auto places = static_cast<std::uint32_t>(store->table.size());
    for (std::uint32_t place = 0; place < places; ++place) {
        bool held = false;
        for (std::size_t shard = 0; shard < shardCount; ++shard) {
            parts[shard] = shards[shard].ofPlace(place);
            held = held || parts[shard] != noSlot;
        }
        store->table[place] = held ? assignSlot() : noSlot;
    }
    const auto assignKeyed = [&](std::uint32_t key) {
        for (std::size_t shard = 0; shard < shardCount; ++shard) parts[shard] = shards[shard].ofKey(key);
        store->others.emplace(key, assignSlot());
    };
    if (shardCount == 1) {
        // A run's own keys are every key, once each.
        store->others.reserve(shards.front().otherNumbers().size());
        for (const auto& [key, number] : shards.front().otherNumbers()) assignKeyed(key);
    } else {
        boost::unordered_flat_set<std::uint32_t> otherKeys;
        for (const Shard& shard : shards) {
            for (const auto& [key, number] : shard.otherNumbers()) otherKeys.insert(key);
        }
        store->others.reserve(otherKeys.size());
        for (const std::uint32_t key : otherKeys) assignKeyed(key);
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
