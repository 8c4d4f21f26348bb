#pragma once

#include <bit>
#include <cstddef>
#include <vector>

namespace tarnel {

// A count at each of a row of places (a Fenwick tree): the sum below a place and the place of the
// n-th counted one, each in logarithmic time. Where many lines come or go one after another at
// places each given as the lines stood then, it finds every line's place without moving the rest.
class PlaceCounts {
public:
    // `size` places, each counting `each` (0 or 1).
    explicit PlaceCounts(std::size_t size, std::size_t each = 0) : tree_(size + 1, 0)
    {
        if (each == 0) return;
        for (std::size_t node = 1; node < tree_.size(); ++node) tree_[node] = (node & (~node + 1)) * each;
    }

    std::size_t size() const { return tree_.size() - 1; }

    // Raises (or, with a negative `delta`, lowers) the count at `place`.
    void add(std::size_t place, std::ptrdiff_t delta)
    {
        for (std::size_t node = place + 1; node < tree_.size(); node += node & (~node + 1))
            tree_[node] = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(tree_[node]) + delta);
    }

    // The sum of the counts at the places before `place`.
    std::size_t below(std::size_t place) const
    {
        std::size_t sum = 0;
        for (std::size_t node = place; node > 0; node &= node - 1) sum += tree_[node];
        return sum;
    }

    // The place that holds the `n`-th count (from 0) of counts of 0 or 1; `size()` when there are
    // not that many.
    std::size_t nth(std::size_t n) const
    {
        std::size_t place = 0;
        std::size_t left = n + 1;
        for (std::size_t step = std::bit_floor(size()); step > 0; step >>= 1) {
            if (place + step < tree_.size() && tree_[place + step] < left) {
                place += step;
                left -= tree_[place];
            }
        }
        return place;
    }

private:
    std::vector<std::size_t> tree_;
};

}  // namespace tarnel
