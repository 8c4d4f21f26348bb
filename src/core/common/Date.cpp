/*
 * Turns moments counted from 2001 into text and calendar days, and back. Internet date-times are
 * parsed by hand and checked against the system clock's range, while patterns, locales and day
 * arithmetic go through ICU, which is handed Unix milliseconds and a zone. Failures come back as
 * an empty optional or empty text, except in calendarDayOf, which falls back to a default day.
 * Formatters made for patternText are kept per thread, so they are shared without a lock.
 */
#include "core/common/Date.h"

#include "core/common/CalendarDays.h"

#include <unicode/dtptngen.h>
#include <unicode/gregocal.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace tarnel {

namespace {

// 2001-01-01 00:00:00 UTC in seconds since the Unix epoch.
constexpr double referenceEpochUnixSeconds = 978'307'200;

// Reads exactly `count` ASCII digits, so a sign or blank fails. After a failure `value` may hold a
// part of the number and must not be used.
bool digitsAt(std::string_view text, std::size_t at, std::size_t count, int& value)
{
    if (at + count > text.size()) return false;
    value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

// The system clock's moment at a whole second and a fraction of one; nothing when the clock cannot
// hold it (its nanoseconds reach from 1677-09-21 to 2262-04-11), as counting past its edges would
// wrap into another century.
std::optional<std::chrono::system_clock::time_point> clockTime(std::chrono::sys_seconds whole,
                                                                std::chrono::nanoseconds fraction)
{
    using Ticks = std::chrono::system_clock::duration;
    using std::chrono::seconds;
    // The whole seconds nearest 1970 at each edge; the second beyond the earliest is held in part.
    constexpr auto earliest = std::chrono::duration_cast<seconds>(Ticks::min());
    constexpr auto latest = std::chrono::duration_cast<seconds>(Ticks::max());
    const seconds since = whole.time_since_epoch();
    const Ticks part = std::chrono::duration_cast<Ticks>(fraction);
    if (since > latest || since < earliest - seconds(1)) return std::nullopt;
    // With nanosecond ticks `latest` is 9223372036 s and leaves 854775807 ns, so a fraction of .9
    // in that second is refused.
    if (since == latest && part > Ticks::max() - Ticks(latest)) return std::nullopt;
    if (since < earliest) {
        // Counted from the second after, so the ticks never pass below the earliest on the way.
        if (part - seconds(1) < Ticks::min() - Ticks(earliest)) return std::nullopt;
        // For second -9223372037 with a fraction of .5, this adds -0.5 s to -9223372036 s, giving
        // -9223372036.5 s. A fraction of .1 would need -0.9 s, past the roughly -0.85 s that are
        // left, and was refused above.
        return std::chrono::system_clock::time_point(Ticks(earliest) + (part - seconds(1)));
    }
    return std::chrono::system_clock::time_point(Ticks(since) + part);
}

// An internet date-time (RFC 3339): with fractional seconds when `fraction`, else without.
std::optional<Date> internetDate(std::string_view text, bool fraction)
{
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // The length test stands before the first direct index, and short-circuiting keeps the later
    // ones within the text.
    if (!digitsAt(text, 0, 4, year) || text.size() < 19 || text[4] != '-' || !digitsAt(text, 5, 2, month) ||
        text[7] != '-' || !digitsAt(text, 8, 2, day) || (text[10] != 'T' && text[10] != 't') ||
        !digitsAt(text, 11, 2, hour) || text[13] != ':' || !digitsAt(text, 14, 2, minute) || text[16] != ':' ||
        !digitsAt(text, 17, 2, second)) {
        return std::nullopt;
    }
    std::size_t at = 19;
    std::chrono::nanoseconds fractionPart{0};
    if (fraction) {
        if (at >= text.size() || text[at] != '.') return std::nullopt;
        ++at;
        const std::size_t start = at;
        std::int64_t nanos = 0;
        int scale = 100000000;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
            // The first digit weighs 100,000,000 ns: ".25" adds 200,000,000 and 50,000,000. After
            // nine digits the scale is 0, so further digits are passed over without effect.
            nanos += (text[at] - '0') * static_cast<std::int64_t>(scale);
            scale /= 10;
            ++at;
        }
        // A dot without digits after it is refused.
        if (at == start) return std::nullopt;
        fractionPart = std::chrono::nanoseconds(nanos);
    }
    int offsetMinutes = 0;
    if (at < text.size() && (text[at] == 'Z' || text[at] == 'z')) {
        ++at;
    } else if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        int offsetHour = 0, offsetMinute = 0;
        if (!digitsAt(text, at + 1, 2, offsetHour) || at + 3 >= text.size() || text[at + 3] != ':' ||
            !digitsAt(text, at + 4, 2, offsetMinute) || offsetHour > 23 || offsetMinute > 59) {
            return std::nullopt;
        }
        // The sign is read again from text[at], so `at` may move past the six characters of
        // "+05:30" only afterwards.
        offsetMinutes = (offsetHour * 60 + offsetMinute) * (text[at] == '-' ? -1 : 1);
        at += 6;
    } else {
        // A zone is required. A dot also ends up here when no fraction was asked for.
        return std::nullopt;
    }
    if (at != text.size()) return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                                           std::chrono::day(static_cast<unsigned>(day))};
    // Second 60 is let through for leap seconds; the sum below turns 23:59:60 into 00:00:00 of the
    // next day.
    if (!date.ok() || hour > 23 || minute > 59 || second > 60) return std::nullopt;
    // The offset is taken away to reach UTC: 12:00 at +05:30 becomes 06:30.
    const auto time = std::chrono::sys_days(date) + std::chrono::hours(hour) + std::chrono::minutes(minute) +
                      std::chrono::seconds(second) - std::chrono::minutes(offsetMinutes);
    const auto held = clockTime(time, fractionPart);
    if (!held) return std::nullopt;
    return Date::fromTimePoint(*held);
}

// The caller owns the zone. ICU answers an unknown id with a zone that behaves as GMT, not with
// null, so a misspelt id shows up as shifted times rather than as a failure.
std::unique_ptr<icu::TimeZone> zoneNamed(std::string_view id)
{
    if (id.empty()) return std::unique_ptr<icu::TimeZone>(icu::TimeZone::createDefault());
    return std::unique_ptr<icu::TimeZone>(icu::TimeZone::createTimeZone(
        icu::UnicodeString::fromUTF8(icu::StringPiece(id.data(), static_cast<int32_t>(id.size())))));
}

// A fixed pattern of the Gregorian calendar in "en_US_POSIX", never the user's locale.
std::unique_ptr<icu::SimpleDateFormat> patternFormat(std::string_view pattern, std::string_view timeZone, bool lenient)
{
    UErrorCode status = U_ZERO_ERROR;
    auto format = std::make_unique<icu::SimpleDateFormat>(
        icu::UnicodeString::fromUTF8(icu::StringPiece(pattern.data(), static_cast<int32_t>(pattern.size()))),
        icu::Locale("en_US_POSIX"), status);
    if (U_FAILURE(status)) return nullptr;
    // The calendar adopts the zone, and the format adopts the calendar below, hence the releases.
    auto calendar = std::make_unique<icu::GregorianCalendar>(zoneNamed(timeZone).release(), status);
    if (U_FAILURE(status)) return nullptr;
    // Leniency matters when parsing: a lenient calendar rolls 2025-02-30 over to March 2, a strict
    // one refuses it.
    calendar->setLenient(lenient);
    format->adoptCalendar(calendar.release());
    format->setLenient(lenient);
    return format;
}

std::unique_ptr<icu::SimpleDateFormat> dayFormat(std::string_view timeZone, bool lenient)
{
    return patternFormat("yyyy-MM-dd", timeZone, lenient);
}

UDate icuMilliseconds(Date date) { return date.unixSeconds() * 1000.0; }

// The date as `format` writes it; empty without a format.
std::string writtenDate(const icu::DateFormat* format, Date date)
{
    if (format == nullptr) return {};
    icu::UnicodeString written;
    format->format(icuMilliseconds(date), written);
    std::string out;
    written.toUTF8String(out);
    return out;
}
}  // namespace

std::optional<Date> Date::fromInternetDateTime(std::string_view text)
{
    // Text without a fraction fails the first try at the character after the seconds and is then
    // parsed again from the start.
    if (auto withFraction = internetDate(text, true)) return withFraction;
    return internetDate(text, false);
}

Date Date::fromUnixSeconds(double seconds) { return Date{seconds - referenceEpochUnixSeconds}; }

Date Date::fromTimePoint(std::chrono::system_clock::time_point timePoint)
{
    return fromUnixSeconds(std::chrono::duration<double>(timePoint.time_since_epoch()).count());
}

double Date::unixSeconds() const { return referenceSeconds + referenceEpochUnixSeconds; }

std::chrono::system_clock::time_point Date::timePoint() const
{
    const auto sinceEpoch = std::chrono::duration<double>(unixSeconds());
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(sinceEpoch));
}

// The quoted Z is plain text and not a zone field, so it is true only because the zone passed is
// UTC.
std::string internetDateTimeText(Date date) { return patternText(date, "yyyy-MM-dd'T'HH:mm:ss'Z'", "UTC"); }

std::string dayText(Date date, std::string_view timeZone) { return patternText(date, "yyyy-MM-dd", timeZone); }

std::string dateAndTimeText(Date date, std::string_view locale)
{
    // The locale is copied into a string because a string_view need not end in a null character,
    // which ICU expects.
    const std::unique_ptr<icu::DateFormat> format(icu::DateFormat::createDateTimeInstance(
        icu::DateFormat::kMedium, icu::DateFormat::kShort, icu::Locale(std::string(locale).c_str())));
    return writtenDate(format.get(), date);
}

std::string skeletonText(Date date, std::string_view skeleton, std::string_view locale)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale chosen = locale.empty() ? icu::Locale::getDefault() : icu::Locale(std::string(locale).c_str());
    const std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(chosen, status));
    if (U_FAILURE(status)) return {};
    // One check after both calls is enough, since ICU functions do nothing once the status holds a
    // failure.
    const icu::UnicodeString pattern =
        generator->getBestPattern(icu::UnicodeString::fromUTF8(std::string(skeleton)), status);
    icu::SimpleDateFormat format(pattern, chosen, status);
    if (U_FAILURE(status)) return {};
    return writtenDate(&format, date);
}

std::string patternText(Date date, std::string_view pattern, std::string_view timeZone)
{
    // Making a formatter costs far more than writing with it (a long quote words a read time for
    // every line it draws), so each thread keeps the ones it made. The computer's zone is ICU's
    // default, which ICU itself settles once.
    thread_local std::map<std::string, std::unique_ptr<icu::SimpleDateFormat>, std::less<>> kept;
    std::string key(pattern);
    // The separator keeps pairs apart that would otherwise join to the same key, such as "ab" with
    // "c" and "a" with "bc".
    key.append(1, '\x1f').append(timeZone);
    auto found = kept.find(key);
    // A null formatter is kept too, so a pattern that failed is not tried again on this thread and
    // yields empty text each time.
    if (found == kept.end()) found = kept.emplace(std::move(key), patternFormat(pattern, timeZone, true)).first;
    return writtenDate(found->second.get(), date);
}

std::optional<Date> addingCalendarDays(Date date, int days, std::string_view timeZone)
{
    UErrorCode status = U_ZERO_ERROR;
    icu::GregorianCalendar calendar(zoneNamed(timeZone).release(), status);
    calendar.setTime(icuMilliseconds(date), status);
    // Moves the calendar field, not a count of 24 hours: noon on 2025-03-08 in America/Chicago
    // plus one day is noon on 03-09, 23 hours later. Negative days go back.
    calendar.add(UCAL_DATE, days, status);
    const UDate moved = calendar.getTime(status);
    if (U_FAILURE(status)) return std::nullopt;
    return Date::fromUnixSeconds(moved / 1000.0);
}

CalendarDay calendarDayOf(Date date, std::string_view timeZone)
{
    UErrorCode status = U_ZERO_ERROR;
    icu::GregorianCalendar calendar(zoneNamed(timeZone).release(), status);
    calendar.setTime(icuMilliseconds(date), status);
    // ICU counts months from 0, so March arrives as 2 and leaves as 3.
    CalendarDay day{calendar.get(UCAL_YEAR, status), calendar.get(UCAL_MONTH, status) + 1,
                    calendar.get(UCAL_DATE, status)};
    // There is no empty result here: a failure reads as 1970-01-01, which a caller cannot tell
    // from the real day.
    if (U_FAILURE(status)) return {};
    return day;
}

std::optional<Date> noonOf(CalendarDay day, std::string_view timeZone)
{
    // A coarse test that still lets 2025-02-30 through; the strict calendar refuses that one when
    // getTime works out the moment.
    if (day.month < 1 || day.month > 12 || day.day < 1 || day.day > 31 || day.year < 1) return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    icu::GregorianCalendar calendar(zoneNamed(timeZone).release(), status);
    calendar.setLenient(false);
    // A new calendar holds the current time, and set below does not touch milliseconds, so without
    // clearing them noon would carry a stray fraction.
    calendar.clear();
    calendar.set(day.year, day.month - 1, day.day, 12, 0, 0);
    const UDate noon = calendar.getTime(status);
    if (U_FAILURE(status)) return std::nullopt;
    return Date::fromUnixSeconds(noon / 1000.0);
}

std::optional<Date> startOfCalendarDay(Date date, std::string_view timeZone)
{
    UErrorCode status = U_ZERO_ERROR;
    icu::GregorianCalendar calendar(zoneNamed(timeZone).release(), status);
    calendar.setTime(icuMilliseconds(date), status);
    const int32_t year = calendar.get(UCAL_YEAR, status);
    const int32_t month = calendar.get(UCAL_MONTH, status);
    const int32_t day = calendar.get(UCAL_DATE, status);
    // Cleared after the three fields are read and before they are set: otherwise 14:07:09.250
    // would lead to 00:00:00.250. The month goes back in ICU's own count, so it needs no
    // adjustment.
    calendar.clear();
    calendar.set(year, month, day, 0, 0, 0);
    const UDate start = calendar.getTime(status);
    if (U_FAILURE(status)) return std::nullopt;
    return Date::fromUnixSeconds(start / 1000.0);
}

std::optional<Date> dayStart(std::string_view text, std::string_view timeZone)
{
    // Strict, so a day the calendar lacks is refused instead of rolled into the next month.
    const auto format = dayFormat(timeZone, false);
    if (!format || text.empty()) return std::nullopt;
    const icu::UnicodeString source =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    icu::ParsePosition position(0);
    const UDate read = format->parse(source, position);
    // The parser may stop early without an error, so the position must also have reached the end;
    // a trailing blank is refused this way.
    if (position.getErrorIndex() >= 0 || position.getIndex() != source.length()) return std::nullopt;
    return Date::fromUnixSeconds(read / 1000.0);
}

bool isExactDayText(std::string_view text)
{
    // Worked out here rather than through a formatter, which costs some 80 µs a day: kept files
    // check tens of thousands. The calendar is ICU's, Julian up to 1582-10-04 and Gregorian from
    // 1582-10-15, so the answer is the one its parse and write would give.
    int year = 0;
    int month = 0;
    int day = 0;
    if (text.size() != 10 || text[4] != '-' || text[7] != '-' || !digitsAt(text, 0, 4, year) ||
        !digitsAt(text, 5, 2, month) || !digitsAt(text, 8, 2, day))
        return false;
    if (year < 1 || month < 1 || month > 12 || day < 1) return false;
    // Packs the day into one number that sorts as dates do: 1582-10-04 becomes 15821004. The ten
    // days skipped by the calendar change fall strictly between the two bounds.
    const int ordinal = year * 10'000 + month * 100 + day;
    if (ordinal > 1582'10'04 && ordinal < 1582'10'15) return false;
    const bool gregorian = ordinal >= 1582'10'15;
    // By the Julian rule 1500 is a leap year; by the Gregorian one 1900 is not and 2000 is.
    const bool leap = year % 4 == 0 && (!gregorian || year % 100 != 0 || year % 400 == 0);
    static constexpr int monthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // For 2025-02-29 the limit is 28, so the answer is false; in 2024 it is 29.
    return day <= monthDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

}  // namespace tarnel
