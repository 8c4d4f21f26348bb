#pragma once

#include "core/common/Date.h"

#include <string>
#include <string_view>

namespace tarnel::Format {

// A moment as the locale writes it with its abbreviated date and standard time ("Dec 17, 2026,
// 3:04:05 PM" in en_US), in a time zone named by its IANA id (empty: the computer's own).
std::string dateTime(Date date, std::string_view locale, std::string_view timeZone = {});

// The same with the locale's short time, without seconds ("Dec 17, 2026, 3:04 PM").
std::string dateShortTime(Date date, std::string_view locale, std::string_view timeZone = {});

// The time of day alone, in the locale's short time style ("3:04 PM" in en_US).
std::string shortTime(Date date, std::string_view locale, std::string_view timeZone = {});
// The day alone, in the locale's abbreviated date style ("Dec 17, 2026" in en_US).
std::string date(Date date, std::string_view locale, std::string_view timeZone = {});
// The day alone, in the locale's long date style ("December 17, 2026" in en_US).
std::string longDate(Date date, std::string_view locale, std::string_view timeZone = {});

// How long ago (or ahead) `date` is from `now`, named where the locale has a name and in wide
// units: "yesterday", "3 days ago", "in 2 hours" in en_US.
std::string relativeDate(Date date, Date now, std::string_view locale);

}  // namespace tarnel::Format
