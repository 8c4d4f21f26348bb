#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// The scan behind the directory searches: the texts of all entries lie in one buffer, each entry's
// from its start to the next one's, so a search reads memory in order and finds a word's first byte
// with the vectorised byte search.
namespace tarnel::RankedScan {

// The first place of `word` (not empty) from `at` on, before `end`; nothing when there is none.
const char* find(const char* at, const char* end, std::string_view word);

// Calls `visit(position)` once for each entry whose text holds `word`, in order. `startOf(position)`
// gives where an entry's text begins in `texts`, and for one past the last entry the end of `texts`.
template <class StartOf, class Visit>
void forEachEntryHolding(std::string_view texts, std::string_view word, StartOf startOf, Visit visit)
{
    const char* const base = texts.data();
    const char* const end = base + texts.size();
    const char* at = base;
    std::size_t position = 0;
    while (at < end) {
        const char* hit = find(at, end, word);
        if (hit == nullptr) return;
        const auto offset = static_cast<std::size_t>(hit - base);
        while (startOf(position + 1) <= offset) ++position;
        at = base + startOf(position + 1);
        visit(position);
    }
}

// Kept entries marked at their place in the result order under a rank (0 best), so that reading
// the marks gives the results sorted without a sort.
class RankedMarks {
public:
    RankedMarks(std::size_t ranks, std::size_t places);

    void mark(std::size_t rank, std::size_t place);

    // At most `limit` marked places: the best rank first, each rank in place order.
    std::vector<std::uint32_t> places(std::size_t limit) const;

private:
    std::size_t words_ = 0;  // 64-bit words per rank
    std::vector<std::uint64_t> marks_;
};

}  // namespace tarnel::RankedScan
