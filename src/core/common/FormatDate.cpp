#include "core/common/FormatDate.h"

#include <unicode/datefmt.h>
#include <unicode/timezone.h>

#include <memory>

namespace tarnel::Format {

namespace {

std::string formatted(Date date, std::string_view locale, std::string_view timeZone, icu::DateFormat::EStyle timeStyle,
                      icu::DateFormat::EStyle dateStyle = icu::DateFormat::kMedium)
{
    const icu::Locale where(std::string(locale).c_str());
    std::unique_ptr<icu::DateFormat> format(icu::DateFormat::createDateTimeInstance(dateStyle, timeStyle, where));
    if (!format) return {};
    if (!timeZone.empty())
        format->adoptTimeZone(icu::TimeZone::createTimeZone(
            icu::UnicodeString::fromUTF8(icu::StringPiece(timeZone.data(), static_cast<int32_t>(timeZone.size())))));
    icu::UnicodeString written;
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

}  // namespace tarnel::Format
