#pragma once

#include <chrono>
#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace tarnel {

// A moment in time as seconds (with fraction) since 2001-01-01 00:00:00 UTC, the form every stored
// file uses, so a date read back from a file equals the one written.
struct Date {
    double referenceSeconds = 0;

    static Date fromReferenceSeconds(double seconds) { return Date{seconds}; }
    static Date fromUnixSeconds(double seconds);
    static Date fromTimePoint(std::chrono::system_clock::time_point timePoint);
    // An internet date-time (RFC 3339), with or without fractional seconds; nothing otherwise.
    static std::optional<Date> fromInternetDateTime(std::string_view text);

    double unixSeconds() const;
    std::chrono::system_clock::time_point timePoint() const;

    // Later or earlier by a number of seconds.
    Date advanced(double seconds) const { return Date{referenceSeconds + seconds}; }
    template <class Rep, class Period>
    Date advanced(std::chrono::duration<Rep, Period> duration) const
    {
        return advanced(std::chrono::duration<double>(duration).count());
    }
    // Seconds from `earlier` to this date (negative when this one is earlier).
    double secondsSince(Date earlier) const { return referenceSeconds - earlier.referenceSeconds; }

    friend auto operator<=>(const Date&, const Date&) = default;
};

// Calendar days of the Gregorian calendar in a time zone, named by its IANA id
// ("America/Chicago"); an empty id is the computer's own zone.

// The day of `date` in the zone, written "yyyy-MM-dd".
std::string dayText(Date date, std::string_view timeZone = {});
// `date` in the computer's zone as the locale writes a date in short (abbreviated month) and a time
// in its shortest style: "Mar 5, 2025, 2:07 PM" in "en_US".
std::string dateAndTimeText(Date date, std::string_view locale);
// `date` in the computer's zone, written with the locale's own pattern for a skeleton ("MMMdjmm":
// abbreviated month, day, hour in the locale's 12- or 24-hour style, minutes); the default
// locale when `locale` is empty.
std::string skeletonText(Date date, std::string_view skeleton, std::string_view locale = {});
// `date` in the zone, written with an ICU date pattern ("MMM dd, yyyy") in "en_US_POSIX".
std::string patternText(Date date, std::string_view pattern, std::string_view timeZone = {});
// `date` as an internet date-time in UTC to the whole second: "2026-12-19T07:30:00Z".
std::string internetDateTimeText(Date date);
// `date` moved by whole calendar days in the zone, so a daylight-saving change does not shift
// the day; nothing when the calendar cannot do it.
std::optional<Date> addingCalendarDays(Date date, int days, std::string_view timeZone = {});
// True when `text` is a day that exists, written exactly as "yyyy-MM-dd" writes it
// ("2025-02-30", "2025-3-05" and a trailing blank are not).
bool isExactDayText(std::string_view text);

}  // namespace tarnel
