/*
 * Checks the arithmetic and text limits behind paging through cards, the override reason and the
 * form's date. Each test calls static helpers with fixed inputs and compares exact results, with a
 * small tolerance just for card widths. The tests share no state, so their order does not matter.
 */
#include "core/salesorders/SalesOrderDay.h"
#include "core/salesorders/SalesOrderOverride.h"
#include "core/salesorders/SalesOrderPaging.h"

#include <gtest/gtest.h>

#include <string>

namespace tarnel::testing {
namespace {

TEST(SalesOrderPaging, TheInsetRoundsHalvesAwayAndCardsKeepOnePoint)
{
    struct Case {
        double width, inset, card;
    };
    // The card is what two insets leave, with a floor of 1: 800 gives 120 and 800 - 240 = 560,
    // while 0 would leave nothing and yields 1.
    for (const Case& c : {Case{0, 0, 1}, Case{800, 120, 560}, Case{330, 50, 230}, Case{10, 2, 6}, Case{5, 1, 3},
                          Case{3.4, 1, 1.4}, Case{6.6, 1, 4.6}, Case{1, 0, 1}}) {
        EXPECT_EQ(SalesOrderPaging::inset(c.width), c.inset) << c.width;
        EXPECT_NEAR(SalesOrderPaging::cardWidth(c.width), c.card, 1e-6) << c.width;
    }
    // 0.15 × 10 is 1.5: halves go away from zero.
    EXPECT_EQ(SalesOrderPaging::inset(10), 2);
}

TEST(SalesOrderPaging, ThePositionStaysInsideTheList)
{
    // The arguments are index and count; a count of 0 gives position 0 rather than -1.
    EXPECT_EQ(SalesOrderPaging::current(4, 3), 2);
    EXPECT_EQ(SalesOrderPaging::current(1, 4), 1);
    EXPECT_EQ(SalesOrderPaging::current(3, 0), 0);
    EXPECT_EQ(SalesOrderPaging::asked(-1, 5), 0);
    EXPECT_EQ(SalesOrderPaging::asked(5, 5), 4);
    EXPECT_EQ(SalesOrderPaging::asked(2, 0), 0);
    // Shrinking below the index moves it to the last card; anything else leaves it.
    EXPECT_EQ(SalesOrderPaging::afterCount(4, 3), 2);
    EXPECT_EQ(SalesOrderPaging::afterCount(1, 4), 1);
    EXPECT_EQ(SalesOrderPaging::afterCount(2, 0), 0);
    EXPECT_EQ(SalesOrderPaging::afterCount(2, 9), 2);
}

TEST(SalesOrderPaging, TheReasonFieldKeepsFiveHundredCharactersAsSeen)
{
    EXPECT_EQ(SalesOrderOverride::kept(std::string(600, 'a')), std::string(500, 'a'));
    std::string accented;
    // Each round adds an e and a combining accent: three bytes, one visible character. The cut
    // leaves 500 of them, 1500 bytes, without splitting a pair.
    for (int i = 0; i < 501; ++i) accented += "e\xCC\x81";
    EXPECT_EQ(SalesOrderOverride::kept(accented).size(), 500u * 3);
    // 300 characters of two UTF-16 units each stay whole in the field but are not a valid reason.
    std::string wide;
    for (int i = 0; i < 300; ++i) wide += "\xF0\x9F\x98\x80";
    EXPECT_EQ(SalesOrderOverride::kept(wide), wide);
    EXPECT_FALSE(SalesOrderOverride::isValidReason(wide));
}

TEST(SalesOrderPaging, TheFormsDayReadsAndWritesOneCalendarDay)
{
    for (const char* day : {"2026-12-19", "2024-02-29", "0001-01-01"}) {
        const auto read = SalesOrderDay::read(day);
        ASSERT_TRUE(read) << day;
        EXPECT_EQ(SalesOrderDay::written(*read), day);
        // A moment 23 hours later still writes the same day, so written() drops the time.
        EXPECT_EQ(SalesOrderDay::written(read->advanced(23 * 3600)), day);
    }
    for (const char* bad : {"", "2026-02-30", "2026-1-01", " 2026-01-01", "2026-01-01T00:00"})
        EXPECT_FALSE(SalesOrderDay::read(bad)) << bad;
}

}  // namespace
}  // namespace tarnel::testing
