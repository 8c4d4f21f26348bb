/*
 * Reads a number as typed in a given locale: ICU parses it, and its decimal digits become a
 * Decimal. Blank text, an unusable format or a value JSON cannot carry gives nothing.
 */
#include "core/common/LocalNumber.h"

#include "core/common/Json.h"
#include "core/common/Text.h"

#include <unicode/fmtable.h>
#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/parsepos.h>
#include <unicode/unistr.h>

#include <memory>
#include <string>

namespace tarnel {

std::optional<Decimal> readLocalNumber(std::string_view text, std::string_view locale)
{
    const std::string typed = text::trimmed(text);
    if (typed.empty()) return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::NumberFormat> format(
        icu::NumberFormat::createInstance(icu::Locale(std::string(locale).c_str()), status));
    if (U_FAILURE(status) || !format) return std::nullopt;
    const icu::UnicodeString input = icu::UnicodeString::fromUTF8(typed);
    icu::Formattable result;
    icu::ParsePosition position(0);
    format->parse(input, result, position);
    // ICU stops at the first character it cannot use without reporting an error: `12abc` ends at 2
    // of 5, so the whole length must be compared.
    if (position.getErrorIndex() >= 0 || position.getIndex() != input.length()) return std::nullopt;
    // Taken as decimal digits, not as a double, so 0.1 stays exactly 0.1.
    const icu::StringPiece digits = result.getDecimalNumber(status);
    if (U_FAILURE(status)) return std::nullopt;
    auto value = Decimal::parse(std::string_view(digits.data(), static_cast<std::size_t>(digits.size())));
    // Whatever is typed is sent to Books as JSON some day.
    if (!value || value->isNaN() || !fitsJson(*value)) return std::nullopt;
    return value;
}

}  // namespace tarnel
