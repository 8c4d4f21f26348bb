#include "core/common/Date.h"

#include <unicode/gregocal.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <memory>

namespace tarnel {

namespace {
// 2001-01-01 00:00:00 UTC in seconds since the Unix epoch.
constexpr double referenceEpochUnixSeconds = 978'307'200;

std::unique_ptr<icu::TimeZone> zoneNamed(std::string_view id)
{
    if (id.empty()) return std::unique_ptr<icu::TimeZone>(icu::TimeZone::createDefault());
    return std::unique_ptr<icu::TimeZone>(icu::TimeZone::createTimeZone(
        icu::UnicodeString::fromUTF8(icu::StringPiece(id.data(), static_cast<int32_t>(id.size())))));
}

// The fixed "yyyy-MM-dd" form of the Gregorian calendar, never the user's locale.
std::unique_ptr<icu::SimpleDateFormat> dayFormat(std::string_view timeZone, bool lenient)
{
    UErrorCode status = U_ZERO_ERROR;
    auto format = std::make_unique<icu::SimpleDateFormat>(icu::UnicodeString("yyyy-MM-dd"),
                                                          icu::Locale("en_US_POSIX"), status);
    if (U_FAILURE(status)) return nullptr;
    auto calendar = std::make_unique<icu::GregorianCalendar>(zoneNamed(timeZone).release(), status);
    if (U_FAILURE(status)) return nullptr;
    calendar->setLenient(lenient);
    format->adoptCalendar(calendar.release());
    format->setLenient(lenient);
    return format;
}

UDate icuMilliseconds(Date date) { return date.unixSeconds() * 1000.0; }
}  // namespace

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

std::string dayText(Date date, std::string_view timeZone)
{
    const auto format = dayFormat(timeZone, true);
    if (!format) return {};
    icu::UnicodeString written;
    format->format(icuMilliseconds(date), written);
    std::string out;
    written.toUTF8String(out);
    return out;
}

std::optional<Date> addingCalendarDays(Date date, int days, std::string_view timeZone)
{
    UErrorCode status = U_ZERO_ERROR;
    icu::GregorianCalendar calendar(zoneNamed(timeZone).release(), status);
    calendar.setTime(icuMilliseconds(date), status);
    calendar.add(UCAL_DATE, days, status);
    const UDate moved = calendar.getTime(status);
    if (U_FAILURE(status)) return std::nullopt;
    return Date::fromUnixSeconds(moved / 1000.0);
}

bool isExactDayText(std::string_view text)
{
    const auto format = dayFormat("UTC", false);
    if (!format || text.empty()) return false;
    const icu::UnicodeString source =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    icu::ParsePosition position(0);
    const UDate read = format->parse(source, position);
    if (position.getErrorIndex() >= 0 || position.getIndex() != source.length()) return false;
    icu::UnicodeString written;
    format->format(read, written);
    return written == source;
}

}  // namespace tarnel
