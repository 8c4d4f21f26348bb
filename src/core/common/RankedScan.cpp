/*
 * Finds a word in a text buffer and collects hits as bits in one flat table, a row of 64-bit words
 * for each rank, so that reading the table from front to back gives the places already ordered by
 * rank.
 */
#include "core/common/RankedScan.h"

#include <bit>
#include <cstring>

namespace tarnel::RankedScan {

const char* find(const char* at, const char* end, std::string_view word)
{
    while (at < end) {
        const auto* first = static_cast<const char*>(std::memchr(at, word.front(), static_cast<std::size_t>(end - at)));
        // Later places leave even less room, so too short a rest ends the search.
        if (!first || static_cast<std::size_t>(end - first) < word.size()) return nullptr;
        // Most first bytes found are not followed by the second: that test saves a call.
        if (word.size() == 1 || (first[1] == word[1] && std::memcmp(first + 2, word.data() + 2, word.size() - 2) == 0))
            return first;
        at = first + 1;
    }
    return nullptr;
}

RankedMarks::RankedMarks(std::size_t ranks, std::size_t places) : words_((places + 63) / 64), marks_(ranks * words_, 0)
{
}

void RankedMarks::mark(std::size_t rank, std::size_t place)
{
    marks_[rank * words_ + place / 64] |= std::uint64_t{1} << (place % 64);
}

std::vector<std::uint32_t> RankedMarks::places(std::size_t limit) const
{
    std::vector<std::uint32_t> found;
    for (std::size_t word = 0; word < marks_.size() && found.size() < limit; ++word) {
        for (std::uint64_t bits = marks_[word]; bits != 0 && found.size() < limit; bits &= bits - 1) {
            found.push_back(
                static_cast<std::uint32_t>((word % words_) * 64 + static_cast<std::size_t>(std::countr_zero(bits))));
        }
    }
    return found;
}

}  // namespace tarnel::RankedScan
