/*
 * Turns decimals into display text through ICU, and into plain amounts without it. The locale
 * comes from the caller or from the environment, and picks a formatter that the thread keeps for
 * later calls. Values reach ICU as decimal text, so no binary rounding enters. When no text can be
 * made, quantity and price show a dash, while currencyText returns nothing and leaves the choice
 * to its caller.
 */
#include "core/common/Format.h"

#include <unicode/currunit.h>
#include <unicode/locid.h>
#include <unicode/numberformatter.h>
#include <unicode/ucurr.h>

#include <cstdlib>
#include <map>
#include <string>

namespace tarnel::Format {

namespace {

using icu::number::LocalizedNumberFormatter;
using icu::number::NumberFormatter;
using icu::number::Precision;
using icu::number::UnlocalizedNumberFormatter;

constexpr const char* emDash = "\u2014";

// Setting a formatter up for a locale costs far more than formatting with it (a picture of a long
// quote formats hundreds of amounts), so each thread keeps the ones it made, by kind and locale.
template <class Make>
const LocalizedNumberFormatter& keptFormatter(std::string key, std::string_view locale, Make make)
{
    // The returned reference stays valid because map nodes do not move and nothing is erased. The
    // key must name every setting that `make` uses; one left out would hand back a formatter built
    // for another setting.
    thread_local std::map<std::string, LocalizedNumberFormatter> kept;
    key.append(1, '\x1f').append(locale);
    auto found = kept.find(key);
    if (found == kept.end())
        found = kept.emplace(std::move(key), make().locale(icu::Locale(std::string(locale).c_str()))).first;
    return found->second;
}

// Formats the exact digits of `value` (never through a double); nothing when ICU yields no text.
std::optional<std::string> formatted(const LocalizedNumberFormatter& formatter, const Decimal& value)
{
    // NaN is stopped here because its text is not a number that ICU could read.
    if (value.isNaN()) return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    const std::string digits = value.toString();
    const auto result =
        formatter.formatDecimal(icu::StringPiece(digits.data(), static_cast<int32_t>(digits.size())), status);
    if (U_FAILURE(status)) return std::nullopt;
    std::string out;
    result.toString(status).toUTF8String(out);
    if (U_FAILURE(status) || out.empty()) return std::nullopt;
    return out;
}

}  // namespace

std::string currentLocale()
{
    // The first variable that is set and not empty wins, in the order POSIX gives them.
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value == nullptr || *value == '\0') continue;
        std::string name(value);
        // "de_DE.UTF-8" becomes "de_DE". The cut comes before the test below so that "C.UTF-8"
        // counts as "C" as well.
        name = name.substr(0, name.find_first_of(".@"));
        // A locale that names no language (the default of a fresh system and of CI) writes as
        // en_US does: "$189.00", where en_US_POSIX would write "$ 189.00".
        if (name == "C" || name == "POSIX") return "en_US";
        return name;
    }
    return "en_US";
}

std::string quantity(const Decimal& value) { return quantity(value, currentLocale()); }

// Digits are not padded, so 1.5 stays "1.5" in en_US; 0.1234565 is a tie and goes to the even
// 0.123456.
std::string quantity(const Decimal& value, std::string_view locale)
{
    const auto& formatter = keptFormatter("quantity", locale, [] {
        return NumberFormatter::with().precision(Precision::minMaxFraction(0, 6)).roundingMode(UNUM_ROUND_HALFEVEN);
    });
    return formatted(formatter, value).value_or(emDash);
}

std::string price(const std::optional<Decimal>& value, std::string_view currency, int /*precision*/)
{
    return price(value, currency, currentLocale());
}

std::string price(const std::optional<Decimal>& value, std::string_view currency, std::string_view locale)
{
    // A missing value gets words of its own, while a NaN value ends as the dash below.
    if (!value) return "Not provided";
    const Decimal rounded = roundedAmount(*value);
    // The currency is part of the key because the formatter is built with its unit. The lambda
    // runs, if at all, before this call returns, so the view it captures is still valid.
    const auto& formatter = keptFormatter("price " + std::string(currency), locale, [currency] {
        auto made = NumberFormatter::with().precision(Precision::fixedFraction(2)).roundingMode(UNUM_ROUND_HALFEVEN);
        if (!currency.empty()) {
            UErrorCode status = U_ZERO_ERROR;
            const icu::CurrencyUnit unit(icu::StringPiece(currency.data(), static_cast<int32_t>(currency.size())),
                                         status);
            // A code that ICU refuses leaves the plain decimal style in place. The two digits also
            // apply to currencies that normally have none, such as JPY.
            if (U_SUCCESS(status)) made = made.unit(unit).precision(Precision::fixedFraction(2));
        }
        return made;
    });
    return formatted(formatter, rounded).value_or(emDash);
}

std::optional<std::string> currencyText(const Decimal& value, std::string_view currency, int fractionDigits,
                                        std::string_view locale)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::CurrencyUnit unit(icu::StringPiece(currency.data(), static_cast<int32_t>(currency.size())), status);
    // Checked before the lookup, so a refused code never gets a kept formatter.
    if (U_FAILURE(status)) return std::nullopt;
    // The digit count is in the key too: the same currency and locale may be asked for with 0
    // digits and with 2.
    const auto& formatter =
        keptFormatter("currency " + std::string(currency) + " " + std::to_string(fractionDigits), locale,
                      [&unit, fractionDigits] {
                          return NumberFormatter::with().unit(unit).precision(Precision::fixedFraction(fractionDigits));
                      });
    return formatted(formatter, value);
}

Decimal roundedAmount(const Decimal& value) { return value.roundedHalfEven(2); }

int currencyDigits(std::string_view currency)
{
    constexpr int usual = 2;
    // The length check keeps the loop inside the text and leaves the fourth unit as the
    // terminating zero that ICU needs.
    if (currency.size() != 3) return usual;
    UChar code[4] = {};
    for (std::size_t index = 0; index < 3; ++index) code[index] = static_cast<UChar>(currency[index]);
    UErrorCode status = U_ZERO_ERROR;
    const int digits = ucurr_getDefaultFractionDigits(code, &status);
    return U_SUCCESS(status) && digits >= 0 ? digits : usual;
}

std::string amountText(const Decimal& value)
{
    const std::string plain = roundedAmount(value).toString();
    // Without this, NaN would have no point and come out as "NaN.00".
    if (value.isNaN()) return plain;
    const auto point = plain.find('.');
    if (point == std::string::npos) return plain + ".00";
    // For "12.3" the point is at 2, so 4 - 2 - 1 = 1 digit follows it and one zero is added:
    // "12.30".
    const std::size_t fractionDigits = plain.size() - point - 1;
    return fractionDigits >= 2 ? plain : plain + std::string(2 - fractionDigits, '0');
}

}  // namespace tarnel::Format
