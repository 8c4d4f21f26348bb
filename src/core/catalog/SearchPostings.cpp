#include "core/catalog/SearchPostings.h"

#include <boost/unordered/unordered_flat_map.hpp>

#include <algorithm>
#include <array>
#include <limits>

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

// A gram of a text being indexed: its table place, or its bytes when it has none.
struct Gram {
    std::uint32_t place = noSlot;
    std::string_view bytes;
};

}  // namespace

struct SearchPostings::Slots {
    std::vector<std::uint32_t> table = std::vector<std::uint32_t>(tableSize, noSlot);
    boost::unordered_flat_map<std::uint32_t, std::uint32_t> others;

    std::uint32_t find(const Gram& gram) const
    {
        if (gram.place != noSlot) return table[gram.place];
        const auto found = others.find(hashKey(gram.bytes));
        return found == others.end() ? noSlot : found->second;
    }

    std::uint32_t add(const Gram& gram, std::uint32_t next)
    {
        if (gram.place != noSlot) {
            std::uint32_t& slot = table[gram.place];
            if (slot == noSlot) slot = next;
            return slot;
        }
        return others.try_emplace(hashKey(gram.bytes), next).first->second;
    }

    std::uint32_t find(std::string_view gram) const { return find(Gram{tablePlace(gram).value_or(noSlot), gram}); }
};

SearchPostings::SearchPostings(const std::vector<std::uint32_t>& positions,
                               const std::function<std::string_view(std::uint32_t)>& textAt, std::size_t shortest)
    : shortest_(std::clamp<std::size_t>(shortest, 1, longest))
{
    auto slots = std::make_shared<Slots>();
    // Two passes over the grams of every text, each gram once per text: the first gives every gram
    // its slot and counts its texts, the second fills the lists in the positions' order, so that
    // each comes out sorted. (A list of every gram seen would be as large as the lists themselves.)
    std::vector<std::uint32_t> counts;
    std::vector<std::uint32_t> lastText;
    // Each gram's table place comes from its bytes' symbols, worked out once per text; grams with
    // another byte take the hash map.
    std::vector<std::uint32_t> textSymbols;
    const auto eachGram = [&](const auto& visit) {
        for (std::size_t index = 0; index < positions.size(); ++index) {
            const std::string_view text = textAt(positions[index]);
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
                    visit(static_cast<std::uint32_t>(index),
                          inTable ? Gram{place + offset, {}} : Gram{noSlot, text.substr(start, length)});
                }
            }
        }
    };
    eachGram([&](std::uint32_t index, const Gram& gram) {
        const auto next = static_cast<std::uint32_t>(counts.size());
        const std::uint32_t slot = slots->add(gram, next);
        if (slot == next) {
            counts.push_back(0);
            lastText.push_back(noSlot);
        }
        if (lastText[slot] == index) return;
        lastText[slot] = index;
        ++counts[slot];
    });
    starts_.assign(counts.size() + 1, 0);
    for (std::size_t slot = 0; slot < counts.size(); ++slot) starts_[slot + 1] = starts_[slot] + counts[slot];
    positions_.resize(starts_.back());
    std::fill(lastText.begin(), lastText.end(), noSlot);
    std::vector<std::uint32_t>& filled = counts;
    std::copy(starts_.begin(), starts_.end() - 1, filled.begin());
    eachGram([&](std::uint32_t index, const Gram& gram) {
        const std::uint32_t slot = slots->find(gram);
        if (lastText[slot] == index) return;
        lastText[slot] = index;
        positions_[filled[slot]++] = positions[index];
    });
    slots_ = std::move(slots);
}

std::span<const std::uint32_t> SearchPostings::of(std::string_view gram) const
{
    if (!slots_ || gram.empty() || gram.size() > longest) return {};
    const std::uint32_t slot = slots_->find(gram);
    if (slot == noSlot) return {};
    return std::span<const std::uint32_t>(positions_).subspan(starts_[slot], starts_[slot + 1] - starts_[slot]);
}

std::optional<std::span<const std::uint32_t>> SearchPostings::candidates(std::string_view word) const
{
    if (word.size() < shortest_) return std::nullopt;
    const std::size_t length = std::min(word.size(), longest);
    std::optional<std::span<const std::uint32_t>> best;
    for (std::size_t start = 0; start + length <= word.size(); ++start) {
        const std::span<const std::uint32_t> list = of(word.substr(start, length));
        if (!best || list.size() < best->size()) best = list;
        if (best->empty()) break;
    }
    return best;
}

}  // namespace tarnel
