/*
 * Checks the allocator that starts large blocks on a large page, first through a std::vector that
 * grows and shrinks across largepages::threshold, then through allocate and release directly at
 * sizes around that threshold.
 */
#include "core/common/LargePages.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <numeric>
#include <vector>

namespace tarnel {
namespace {

TEST(LargePageAllocator, ArraysKeepTheirContentsAsTheyGrowPastTheThreshold)
{
    std::vector<std::uint32_t, LargePageAllocator<std::uint32_t>> numbers;
    // Comes to three times the threshold in bytes, so the growing vector moves its contents from
    // small blocks into large ones.
    const std::size_t count = largepages::threshold / sizeof(std::uint32_t) * 3;
    for (std::size_t index = 0; index < count; ++index) numbers.push_back(static_cast<std::uint32_t>(index));
    ASSERT_EQ(numbers.size(), count);
    EXPECT_EQ(numbers.front(), 0U);
    EXPECT_EQ(numbers.back(), count - 1);
    std::uint64_t sum = std::accumulate(numbers.begin(), numbers.end(), std::uint64_t{0});
    EXPECT_EQ(sum, std::uint64_t{count} * (count - 1) / 2);
    numbers.shrink_to_fit();
    // Three elements are far below the threshold, so shrinking may now move them back into a small
    // block.
    numbers.resize(3);
    numbers.shrink_to_fit();
    EXPECT_EQ(numbers, (std::vector<std::uint32_t, LargePageAllocator<std::uint32_t>>{0, 1, 2}));
}

TEST(LargePageAllocator, LargeBlocksStartOnALargePageAndSmallOnesAreAligned)
{
    for (const std::size_t bytes : {std::size_t{0}, std::size_t{1}, std::size_t{4096}, largepages::threshold - 1,
                                    largepages::threshold, largepages::threshold * 2 + 1}) {
        SCOPED_TRACE(bytes);
        void* memory = largepages::allocate(bytes);
        ASSERT_NE(memory, nullptr);
        const auto address = reinterpret_cast<std::uintptr_t>(memory);
        EXPECT_EQ(address % alignof(std::max_align_t), 0U);
        if (bytes >= largepages::threshold) {
            // 2 << 20 is 2,097,152 bytes, or 2 MiB.
            EXPECT_EQ(address % (std::size_t{2} << 20U), 0U);
        }
        auto* bytesOf = static_cast<unsigned char*>(memory);
        // Writes into every 4096-byte step and the last byte, so memory that is not really usable
        // shows up here.
        for (std::size_t index = 0; index < bytes; index += 4096) bytesOf[index] = 1;
        if (bytes > 0) bytesOf[bytes - 1] = 2;
        // release is given the same byte count that allocate was.
        largepages::release(memory, bytes);
    }
    // That many 8-byte elements come to about twice what std::size_t can count, so the product
    // would wrap to a smaller size; the allocator must throw instead.
    EXPECT_THROW(LargePageAllocator<std::uint64_t>().allocate(static_cast<std::size_t>(-1) / 4),
                 std::bad_array_new_length);
}

}  // namespace
}  // namespace tarnel
