/*
 * Checks a row of counts that can be changed at one place, summed below a place, and searched for
 * the place where the nth count falls.
 */
#include "core/common/PlaceCounts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <random>
#include <vector>

namespace tarnel {
namespace {

// Where a run of inserts, each at a place given as the row stood then, leaves every one: by the
// counts, from the last insert back, against inserting one after another.
TEST(PlaceCounts, InsertsPlacedFromTheLastBackMatchInsertingInTurn)
{
    std::mt19937 random(7);
    for (const std::size_t standing : {0u, 1u, 5u, 64u, 100u}) {
        for (const std::size_t coming : {1u, 2u, 9u, 40u}) {
            std::vector<int> row(standing, -1);
            std::vector<std::size_t> at;
            for (std::size_t k = 0; k < coming; ++k) {
                at.push_back(std::uniform_int_distribution<std::size_t>(0, row.size())(random));
                row.insert(row.begin() + static_cast<std::ptrdiff_t>(at.back()), static_cast<int>(k));
            }
            PlaceCounts free(row.size(), 1);
            std::vector<int> placed(row.size(), -1);
            // The last insert is never pushed on by another, so its place among the free ones is
            // final; once it is taken, the same holds for the one before. With one standing and
            // both inserts at 0, insert 1 takes place 0 and insert 0 the next free one, place 1,
            // which matches the row 1, 0, -1.
            for (std::size_t k = coming; k-- > 0;) {
                const std::size_t place = free.nth(at[k]);
                ASSERT_LT(place, placed.size());
                placed[place] = static_cast<int>(k);
                free.add(place, -1);
            }
            EXPECT_EQ(placed, row) << standing << " standing, " << coming << " coming";
            // Only `standing` places are still free, counted from 0, so asking for one more gives
            // size().
            EXPECT_EQ(free.nth(standing), free.size());
            if (standing > 0) {
                EXPECT_EQ(placed[free.nth(0)], -1);
            }
        }
    }
}

TEST(PlaceCounts, CountsBelowAPlace)
{
    PlaceCounts counts(10);
    for (const std::size_t place : {0u, 3u, 3u, 9u}) counts.add(place, 1);
    // The place itself is not included: the two counts at 3 first show below 4.
    const std::size_t expected[] = {0, 1, 1, 1, 3, 3, 3, 3, 3, 3, 4};
    for (std::size_t place = 0; place <= counts.size(); ++place) EXPECT_EQ(counts.below(place), expected[place]) << place;
    counts.add(3, -2);
    EXPECT_EQ(counts.below(10), 2u);
    // Only places 0 and 9 still count.
    EXPECT_EQ(counts.nth(1), 9u);
}

}  // namespace
}  // namespace tarnel
