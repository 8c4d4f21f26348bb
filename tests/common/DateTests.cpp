// Calendar days in a time zone.
#include "core/common/Date.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace tarnel {
namespace {

TEST(Date, WritesTheDayOfTheGivenZone)
{
    const Date instant = Date::fromUnixSeconds(1741073400);  // 2025-03-04 07:30 UTC
    EXPECT_EQ(dayText(instant, "UTC"), "2025-03-04");
    // In early March Los Angeles is eight hours behind UTC, so 07:30 UTC is 23:30 of the day
    // before.
    EXPECT_EQ(dayText(instant, "America/Los_Angeles"), "2025-03-03");
}

TEST(Date, WritesFixedPatternsAndTheLocalesOwnForm)
{
    const Date noon = Date::fromUnixSeconds(1741176000);  // 2025-03-05 12:00 UTC, that day in every zone
    EXPECT_EQ(patternText(noon, "MMM dd, yyyy", "UTC"), "Mar 05, 2025");
    // Neither call names a zone, so this holds only while both fall back to the same one.
    EXPECT_EQ(patternText(noon, "yyyy-MM-dd"), dayText(noon));
    // Searching backwards from position 0 can match only at the very start, so the date is checked
    // and the time after it is left open.
    EXPECT_EQ(dateAndTimeText(noon, "en_US").rfind("Mar 5, 2025", 0), 0u);
    EXPECT_EQ(dateAndTimeText(noon, "de_DE").rfind("05.03.2025", 0), 0u);
}

TEST(Date, AddsCalendarDaysAcrossADaylightSavingChange)
{
    const Date instant = Date::fromUnixSeconds(1741073400);
    const auto week = addingCalendarDays(instant, 7, "America/Los_Angeles");
    // Stops the test here when there is no result, because the lines below dereference it.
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

// The check works the calendar out itself; its answer is the one ICU's own parse and write of the
// day give, across leap years, the skipped days of 1582 and the Julian years before them.
TEST(Date, AnExactDayTextIsWhatTheCalendarReadsAndWritesBack)
{
    // Ten characters and the closing zero fit: the largest values written are 9999, 13 and 32.
    char text[16];
    for (const int year : {0, 1, 4, 100, 300, 400, 1000, 1500, 1581, 1582, 1583, 1600, 1700, 1900, 2000, 2024, 2026,
                           2100, 9999}) {
        // Months 0 and 13 and days 0 and 32 give texts of the right shape that name no day.
        for (int month = 0; month <= 13; ++month)
            for (int day = 0; day <= 32; ++day) {
                std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
                const auto start = dayStart(text, "UTC");
                // An empty start and a written day that differs from the text both mean that there
                // is no such day, so a parse that rolled 30 February into March would still count
                // as a refusal.
                EXPECT_EQ(isExactDayText(text), start && dayText(*start, "UTC") == text) << text;
            }
    }
}

// The system clock counts nanoseconds from 1970 in 64 bits: 1677-09-21T00:12:43.145224192Z to
// 2262-04-11T23:47:16.854775807Z.
TEST(Date, AnInternetDateTimeTheClockCannotHoldIsRefused)
{
    struct Case {
        const char* text;
        const char* utcDay;  // nothing when refused
    };
    // The offset counts before the range is judged: 23:12:44 on the 20th at -01:00 is 00:12:44 UTC
    // on the 21st and fits, while 00:12:44 at +00:02 is 00:10:44 UTC and is too early.
    const Case cases[] = {
        {"1677-09-21T00:12:43.145224192Z", "1677-09-21"},
        {"1677-09-21T00:12:43.999999999Z", "1677-09-21"},
        {"1677-09-21T00:12:44Z", "1677-09-21"},
        {"1677-09-20T23:12:44-01:00", "1677-09-21"},
        {"2262-04-11T23:47:16.854775807Z", "2262-04-11"},
        {"2262-04-11T23:47:16Z", "2262-04-11"},
        {"2262-04-12T00:47:16.5+01:00", "2262-04-11"},
        {"1677-09-21T00:12:43.145224191Z", nullptr},
        {"1677-09-21T00:12:43Z", nullptr},
        {"1677-09-21T00:12:42.999Z", nullptr},
        {"1677-09-21T00:12:44+00:02", nullptr},
        {"2262-04-11T23:47:16.854775808Z", nullptr},
        {"2262-04-11T23:47:17Z", nullptr},
        {"2262-04-11T23:47:16-00:01", nullptr},
        {"0775-12-19T15:04:05.250Z", nullptr},
        {"2300-01-01T00:00:00Z", nullptr},
        {"9999-12-31T23:59:59.999Z", nullptr},
        {"0000-01-01T00:00:00Z", nullptr},
    };
    for (const Case& row : cases) {
        const auto read = Date::fromInternetDateTime(row.text);
        if (row.utcDay == nullptr) {
            EXPECT_EQ(read, std::nullopt) << row.text;
        } else {
            ASSERT_TRUE(read) << row.text;
            EXPECT_EQ(dayText(*read, "UTC"), row.utcDay) << row.text;
        }
    }
    // Near 9.2e9 neighbouring doubles lie about 2e-6 apart, so the nanoseconds cannot be compared
    // exactly; the tolerance allows a few such steps.
    EXPECT_NEAR(Date::fromInternetDateTime("1677-09-21T00:12:43.145224192Z")->unixSeconds(), -9223372036.854775808,
                1e-5);
    EXPECT_NEAR(Date::fromInternetDateTime("2262-04-11T23:47:16.854775807Z")->unixSeconds(), 9223372036.854775807,
                1e-5);
}

}  // namespace
}  // namespace tarnel
