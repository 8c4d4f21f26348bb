#pragma once

#include "core/common/LargePages.h"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <iterator>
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
    // One gram's positions, ascending. Each is kept as its distance from the one before, seven bits
    // a byte, so a gram most texts hold takes a byte a text: a large catalog's lists are a fraction of
    // the memory they took as whole numbers, and the build writes (and faults in) that much less.
    class List {
    public:
        class Iterator {
        public:
            using iterator_category = std::input_iterator_tag;
            using value_type = std::uint32_t;
            using difference_type = std::ptrdiff_t;
            using pointer = const std::uint32_t*;
            using reference = std::uint32_t;

            Iterator() = default;
            Iterator(const std::uint8_t* bytes, std::uint32_t left) : next_(bytes), left_(left)
            {
                if (left_ > 0) value_ = read();
            }
            std::uint32_t operator*() const { return value_; }
            Iterator& operator++()
            {
                if (--left_ > 0) value_ += read();
                return *this;
            }
            void operator++(int) { ++*this; }
            // Iterators of one list are equal when as many positions are left after them.
            bool operator==(const Iterator& other) const { return left_ == other.left_; }

        private:
            std::uint32_t read()
            {
                std::uint32_t byte = *next_++;
                std::uint32_t value = byte & 0x7FU;
                for (unsigned shift = 7; byte >= 0x80U; shift += 7) {
                    byte = *next_++;
                    value |= (byte & 0x7FU) << shift;
                }
                return value;
            }

            const std::uint8_t* next_ = nullptr;
            std::uint32_t left_ = 0;
            std::uint32_t value_ = 0;
        };

        List() = default;
        List(const std::uint8_t* bytes, std::uint32_t count) : bytes_(bytes), count_(count) {}

        std::size_t size() const { return count_; }
        bool empty() const { return count_ == 0; }
        Iterator begin() const { return Iterator(bytes_, count_); }
        Iterator end() const { return Iterator(bytes_, 0); }

    private:
        const std::uint8_t* bytes_ = nullptr;
        std::uint32_t count_ = 0;
    };

    SearchPostings() = default;

    // Indexes the grams of `shortest` to three bytes of `texts`, the texts of the given positions
    // (one each, in the same order), which must come in ascending order.
    SearchPostings(std::span<const std::uint32_t> positions, std::span<const std::string_view> texts,
                   std::size_t shortest);

    // The same with `textAt` giving a position's text: called once per position, directly.
    template <typename TextAt>
        requires std::invocable<const TextAt&, std::uint32_t>
    SearchPostings(std::span<const std::uint32_t> positions, const TextAt& textAt, std::size_t shortest)
        : SearchPostings(positions, textsOf(positions, textAt), shortest)
    {
    }

    // The positions of the texts that hold this gram of one to three bytes.
    List of(std::string_view gram) const;

    // The shortest list among the word's grams of three bytes (of all of it when shorter): every
    // text that holds the word is on it. Nothing when the word is shorter than the shortest
    // indexed gram.
    std::optional<List> candidates(std::string_view word) const;

    std::size_t shortest() const { return shortest_; }

private:
    struct Store;
    using Texts = std::vector<std::string_view, LargePageAllocator<std::string_view>>;

    template <typename TextAt>
    static Texts textsOf(std::span<const std::uint32_t> positions, const TextAt& textAt)
    {
        Texts texts;
        texts.reserve(positions.size());
        for (const std::uint32_t position : positions) texts.push_back(std::string_view(textAt(position)));
        return texts;
    }

    std::size_t shortest_ = 3;
    std::shared_ptr<const Store> store_;  // shared by copies
};

}  // namespace tarnel
