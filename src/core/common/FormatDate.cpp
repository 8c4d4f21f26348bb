/*
 * Writes moments as localized text through ICU. The absolute forms share one helper and differ
 * only in their date and time styles; that helper keeps its formatters per thread. The relative
 * form instead measures the distance between two moments and builds its formatter on each call.
 * Failures that are detected give an empty string rather than an exception.
 */
#include "core/common/FormatDate.h"

#include <unicode/datefmt.h>
#include <unicode/reldatefmt.h>
#include <unicode/timezone.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>

namespace tarnel::Format {

namespace {

std::string formatted(Date date, std::string_view locale, std::string_view timeZone, icu::DateFormat::EStyle timeStyle,
                      icu::DateFormat::EStyle dateStyle = icu::DateFormat::kMedium)
{
    // Making a formatter costs far more than writing with it (a schedule writes a time on each of
    // its cards), so each thread keeps the ones it made.
    thread_local std::map<std::string, std::unique_ptr<icu::DateFormat>, std::less<>> kept;
    // Locale, zone and both styles go into the key, since each changes the formatter. The
    // separator keeps neighbouring parts from running together.
    std::string key(locale);
    key.append(1, '\x1f').append(timeZone).append(1, '\x1f');
    key.append(std::to_string(static_cast<int>(dateStyle))).append(1, '/').append(std::to_string(static_cast<int>(timeStyle)));
    auto found = kept.find(key);
    if (found == kept.end()) {
        const icu::Locale where(std::string(locale).c_str());
        std::unique_ptr<icu::DateFormat> made(icu::DateFormat::createDateTimeInstance(dateStyle, timeStyle, where));
        // With an empty zone the formatter stays on ICU's default zone. Otherwise it takes
        // ownership of the new zone object, so nothing here deletes it.
        if (made && !timeZone.empty())
            made->adoptTimeZone(icu::TimeZone::createTimeZone(
                icu::UnicodeString::fromUTF8(icu::StringPiece(timeZone.data(), static_cast<int32_t>(timeZone.size())))));
        // A failed creation is kept as a null entry, so later calls with this key return empty
        // text without trying again.
        found = kept.emplace(std::move(key), std::move(made)).first;
    }
    const icu::DateFormat* format = found->second.get();
    if (!format) return {};
    icu::UnicodeString written;
    // ICU counts milliseconds since 1970, so 1.5 seconds become 1500.
    format->format(date.unixSeconds() * 1000.0, written);
    std::string text;
    written.toUTF8String(text);
    return text;
}

}  // namespace

std::string date(Date date, std::string_view locale, std::string_view timeZone)
{
    return formatted(date, locale, timeZone, icu::DateFormat::kNone);
}

// The time style is passed before the date style; kNone leaves that part out of the text.
std::string longDate(Date date, std::string_view locale, std::string_view timeZone)
{
    return formatted(date, locale, timeZone, icu::DateFormat::kNone, icu::DateFormat::kLong);
}

std::string dateTime(Date date, std::string_view locale, std::string_view timeZone)
{
    return formatted(date, locale, timeZone, icu::DateFormat::kMedium);
}

std::string dateShortTime(Date date, std::string_view locale, std::string_view timeZone)
{
    return formatted(date, locale, timeZone, icu::DateFormat::kShort);
}

std::string shortTime(Date date, std::string_view locale, std::string_view timeZone)
{
    return formatted(date, locale, timeZone, icu::DateFormat::kShort, icu::DateFormat::kNone);
}

// Works on elapsed time, not calendar days: at -100,000 seconds the day is the first unit that
// fits, -1.157 is cut to -1, and en_US writes "yesterday".
std::string relativeDate(Date date, Date now, std::string_view locale)
{
    // The largest unit the distance fills at least once, counted whole toward zero.
    const double seconds = date.secondsSince(now);
    const double size = std::fabs(seconds);
    struct Step {
        double length;
        URelativeDateTimeUnit unit;
    };
    // The order must stay from longest to shortest because the first fit ends the search. A year
    // counts 365 days and a month 30, so 364 days come out as 12 months.
    constexpr Step steps[] = {{31'536'000, UDAT_REL_UNIT_YEAR}, {2'592'000, UDAT_REL_UNIT_MONTH},
                              {604'800, UDAT_REL_UNIT_WEEK},    {86'400, UDAT_REL_UNIT_DAY},
                              {3'600, UDAT_REL_UNIT_HOUR},      {60, UDAT_REL_UNIT_MINUTE}};
    // Stands when the distance is under a minute and no step fits.
    double offset = std::trunc(seconds);
    URelativeDateTimeUnit unit = UDAT_REL_UNIT_SECOND;
    for (const Step& step : steps) {
        if (size >= step.length) {
            offset = std::trunc(seconds / step.length);
            unit = step.unit;
            break;
        }
    }
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale where(std::string(locale).c_str());
    icu::RelativeDateTimeFormatter format(where, nullptr, UDAT_STYLE_LONG, UDISPCTX_CAPITALIZATION_NONE, status);
    icu::UnicodeString written;
    format.format(offset, unit, written, status);
    // One check is enough, as ICU calls do nothing once the status holds a failure.
    if (U_FAILURE(status)) return {};
    std::string text;
    written.toUTF8String(text);
    return text;
}

}  // namespace tarnel::Format
