#pragma once

#include "core/common/Date.h"

#include <optional>
#include <string_view>

// Whole days of the Gregorian calendar in a time zone named by its IANA id (empty: the
// computer's own).
namespace tarnel {

// A day of the calendar: month 1 to 12.
struct CalendarDay {
    int year = 1970;
    int month = 1;
    int day = 1;

    friend bool operator==(const CalendarDay&, const CalendarDay&) = default;
};

// The day `date` falls on in the zone.
CalendarDay calendarDayOf(Date date, std::string_view timeZone = {});
// Noon of `day` in the zone (the middle of the day stays on it across daylight-saving changes);
// nothing for a day the calendar does not have.
std::optional<Date> noonOf(CalendarDay day, std::string_view timeZone = {});
// The first moment (00:00) of the day of `date` in the zone; nothing when the calendar cannot tell.
std::optional<Date> startOfCalendarDay(Date date, std::string_view timeZone = {});

}  // namespace tarnel
