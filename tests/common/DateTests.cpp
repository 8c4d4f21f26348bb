// Calendar days in a time zone.
#include "core/common/Date.h"

#include <gtest/gtest.h>

namespace tarnel {
namespace {

TEST(Date, WritesTheDayOfTheGivenZone)
{
    const Date instant = Date::fromUnixSeconds(1741073400);  // 2025-03-04 07:30 UTC
    EXPECT_EQ(dayText(instant, "UTC"), "2025-03-04");
    EXPECT_EQ(dayText(instant, "America/Los_Angeles"), "2025-03-03");
}

TEST(Date, WritesFixedPatternsAndTheLocalesOwnForm)
{
    const Date noon = Date::fromUnixSeconds(1741176000);  // 2025-03-05 12:00 UTC, that day in every zone
    EXPECT_EQ(patternText(noon, "MMM dd, yyyy", "UTC"), "Mar 05, 2025");
    EXPECT_EQ(patternText(noon, "yyyy-MM-dd"), dayText(noon));
    EXPECT_EQ(dateAndTimeText(noon, "en_US").rfind("Mar 5, 2025", 0), 0u);
    EXPECT_EQ(dateAndTimeText(noon, "de_DE").rfind("05.03.2025", 0), 0u);
}

TEST(Date, AddsCalendarDaysAcrossADaylightSavingChange)
{
    const Date instant = Date::fromUnixSeconds(1741073400);
    const auto week = addingCalendarDays(instant, 7, "America/Los_Angeles");
    ASSERT_TRUE(week);
    // The spring change makes that week an hour shorter, keeping 23:30 local time.
    EXPECT_DOUBLE_EQ(week->secondsSince(instant), 7 * 86400.0 - 3600.0);
    EXPECT_EQ(dayText(*week, "America/Los_Angeles"), "2025-03-10");
}

TEST(Date, AnExactDayTextExistsAndIsWrittenInFull)
{
    for (const char* good : {"2025-03-10", "2024-02-29", "0001-01-01"}) EXPECT_TRUE(isExactDayText(good)) << good;
    for (const char* bad : {"2025-02-30", "2023-02-29", "2025-3-10", "2025-03-1", "2025-03-10 ", " 2025-03-10", "",
                            "2025/03/10", "2025-03-10T00:00", "20250310"}) {
        EXPECT_FALSE(isExactDayText(bad)) << bad;
    }
}

}  // namespace
}  // namespace tarnel
