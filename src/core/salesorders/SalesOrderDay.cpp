/*
 * Validates, parses and writes the days of sales orders with ICU. isReal() decides in UTC whether
 * a text names an existing day, and read() relies on it before parsing. read() and written() share
 * one formatter that is built on first use and keeps the time zone of that moment.
 */
#include "core/salesorders/SalesOrderDay.h"

#include <unicode/gregocal.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <memory>

namespace tarnel {

namespace {

// Does no bounds check: the caller must know that the text reaches from + count.
bool isDigitAt(std::string_view text, std::size_t from, std::size_t count)
{
    for (std::size_t index = from; index < from + count; ++index)
        if (text[index] < '0' || text[index] > '9') return false;
    return true;
}

// Expects digits already confirmed by isDigitAt(). "2024" builds up as 2, 20, 202, 2024.
int numberAt(std::string_view text, std::size_t from, std::size_t count)
{
    int number = 0;
    for (std::size_t index = from; index < from + count; ++index) number = number * 10 + (text[index] - '0');
    return number;
}

// Shared by every fix form for the program's life; the views use it on the main thread only.
icu::SimpleDateFormat* dayFormat()
{
    // Built once. If ICU fails here, the null is kept as well, so read() then gives nothing and
    // written() an empty text for the rest of the run.
    static const std::unique_ptr<icu::SimpleDateFormat> kept = [] {
        UErrorCode status = U_ZERO_ERROR;
        auto made = std::make_unique<icu::SimpleDateFormat>(icu::UnicodeString("yyyy-MM-dd"),
                                                             icu::Locale("en_US_POSIX"), status);
        if (U_FAILURE(status)) return std::unique_ptr<icu::SimpleDateFormat>();
        // The formatter takes ownership of the calendar. Leniency is set afterwards because it
        // also applies to the calendar in use, and a newly adopted one would be lenient again.
        made->adoptCalendar(new icu::GregorianCalendar(icu::TimeZone::createDefault(), status));
        made->setLenient(false);
        return U_FAILURE(status) ? std::unique_ptr<icu::SimpleDateFormat>() : std::move(made);
    }();
    return kept.get();
}

}  // namespace

std::optional<Date> SalesOrderDay::read(std::string_view text)
{
    icu::SimpleDateFormat* format = dayFormat();
    // The strict check comes first because ICU's parse may stop before the end of the text and
    // ignore what follows.
    if (format == nullptr || !isReal(text)) return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    const UDate moment =
        format->parse(icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size()))),
                      status);
    if (U_FAILURE(status)) return std::nullopt;
    // ICU counts in milliseconds and Date in seconds; written() converts the other way.
    return Date::fromUnixSeconds(moment / 1000.0);
}

std::string SalesOrderDay::written(Date date)
{
    icu::SimpleDateFormat* format = dayFormat();
    if (format == nullptr) return {};
    icu::UnicodeString text;
    format->format(date.unixSeconds() * 1000.0, text);
    std::string out;
    text.toUTF8String(out);
    return out;
}

bool SalesOrderDay::isReal(std::string_view text)
{
    // The length is tested first, which keeps the index and digit tests after it within the text.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-' || !isDigitAt(text, 0, 4) || !isDigitAt(text, 5, 2) ||
        !isDigitAt(text, 8, 2)) {
        return false;
    }
    const int year = numberAt(text, 0, 4);
    const int month = numberAt(text, 5, 2);
    const int day = numberAt(text, 8, 2);
    if (year < 1 || month < 1 || month > 12) return false;
    UErrorCode status = U_ZERO_ERROR;
    icu::GregorianCalendar calendar(*icu::TimeZone::getGMT(), status);
    if (U_FAILURE(status)) return false;
    // Removes the current time the calendar starts with, so only the day set next counts. ICU
    // months start at 0, hence the month - 1 here and the + 1 when reading back.
    calendar.clear();
    calendar.set(year, month - 1, day);
    const UDate moment = calendar.getTime(status);
    if (U_FAILURE(status)) return false;
    // The calendar is lenient and rolls an impossible day forward, so the result is read back and
    // compared. 2023-02-30 comes back as March 2 and is refused; 2024-02-29 comes back unchanged
    // and passes.
    calendar.setTime(moment, status);
    const int readYear = calendar.get(UCAL_EXTENDED_YEAR, status);
    const int readMonth = calendar.get(UCAL_MONTH, status) + 1;
    const int readDay = calendar.get(UCAL_DATE, status);
    return U_SUCCESS(status) && readYear == year && readMonth == month && readDay == day;
}

std::string SalesOrderDay::local(Date date) { return dayText(date); }

}  // namespace tarnel
