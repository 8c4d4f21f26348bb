#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace tarnel {

// Which texts hold each run of a few bytes ("grams"), as lists of the texts' positions in
// ascending order, so that a search walks only the texts that may hold a word, in their order.
class SearchPostings {
public:
    SearchPostings() = default;

    // Indexes the grams of `shortest` to three bytes of the texts at the given positions, which
    // must come in ascending order; `textAt` gives a position's text.
    SearchPostings(const std::vector<std::uint32_t>& positions,
                   const std::function<std::string_view(std::uint32_t)>& textAt, std::size_t shortest);

    // The positions of the texts that hold this gram of one to three bytes.
    std::span<const std::uint32_t> of(std::string_view gram) const;

    // The shortest list among the word's grams of three bytes (of all of it when shorter): every
    // text that holds the word is on it. Nothing when the word is shorter than the shortest
    // indexed gram.
    std::optional<std::span<const std::uint32_t>> candidates(std::string_view word) const;

    std::size_t shortest() const { return shortest_; }

private:
    struct Slots;

    std::size_t shortest_ = 3;
    std::shared_ptr<const Slots> slots_;  // shared by copies
    std::vector<std::uint32_t> starts_;   // per slot, where its list starts in positions_; one more at the end
    std::vector<std::uint32_t> positions_;
};

}  // namespace tarnel
