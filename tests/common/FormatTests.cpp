/*
 * Checks the exact text Format gives for quantities, prices, plain amounts and dates, together
 * with its rounding and its digits per currency. Most locale-dependent cases name their locale
 * and, for dates, their zone. Two tests change LC_ALL instead, to reach the calls that take the
 * current locale; the environment belongs to the whole process, so both leave C.UTF-8 in it when
 * they end.
 */
#include "core/common/Format.h"
#include "core/common/FormatDate.h"

#include <gtest/gtest.h>

namespace tarnel {
namespace {

// Dereferences the parse result unchecked, so the text must be a valid decimal.
Decimal d(const char* text) { return *Decimal::parse(text); }

TEST(Format, QuantityShowsUpToSixFractionDigits)
{
    // A half in the seventh place goes to the even digit: 0.0000005 becomes 0 and 0.0000015
    // becomes 0.000002. Zeros left at the end are dropped, so 1.0000004 shows as 1.
    const std::pair<const char*, const char*> cases[] = {
        {"2", "2"},         {"1.5", "1.5"}, {"0.1234567", "0.123457"}, {"1000000", "1,000,000"},
        {"1.0000004", "1"}, {"-2", "-2"},   {"0.0000005", "0"},        {"0.0000015", "0.000002"},
    };
    for (const auto& [input, expected] : cases) {
        SCOPED_TRACE(input);
        EXPECT_EQ(Format::quantity(d(input), "en_US"), expected);
    }
    EXPECT_EQ(Format::quantity(d("1234.5"), "de_DE"), "1.234,5");
    EXPECT_EQ(Format::quantity(Decimal::nan(), "en_US"), "\u2014");
}

TEST(Format, PriceShowsTwoFractionDigitsAfterHalfEvenRounding)
{
    struct Case {
        std::optional<Decimal> value;
        const char* currency;
        const char* expected;
    };
    // An empty currency drops only the symbol, and a missing value reads the same with or without
    // a currency. The yen row keeps two fraction digits, although currencyDigits gives 0 for JPY.
    const Case cases[] = {
        {d("1234.5"), "USD", "$1,234.50"},  {d("1234.5"), "", "1,234.50"},        {d("0.125"), "USD", "$0.12"},
        {d("0.135"), "USD", "$0.14"},       {d("-3"), "USD", "-$3.00"},           {std::nullopt, "USD", "Not provided"},
        {std::nullopt, "", "Not provided"}, {d("1000"), "JPY", "\u00A51,000.00"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.expected);
        EXPECT_EQ(Format::price(testCase.value, testCase.currency, "en_US"), testCase.expected);
    }
}

// A process locale that names no language writes amounts as en_US does.
TEST(Format, ALocaleWithoutLanguageWritesAsEnglishUS)
{
    for (const char* locale : {"C.UTF-8", "C", "POSIX"}) {
        SCOPED_TRACE(locale);
        // The last argument makes setenv replace a value that is already there; with 0 the locale
        // set before would stay.
        setenv("LC_ALL", locale, 1);
        EXPECT_EQ(Format::currentLocale(), "en_US");
        EXPECT_EQ(Format::price(d("189"), "USD", 2), "$189.00");
        EXPECT_EQ(Format::quantity(d("1234.5")), "1,234.5");
    }
    // A failed EXPECT does not leave the test, so this line is reached even after a mismatch
    // above.
    setenv("LC_ALL", "C.UTF-8", 1);
}

TEST(Format, PricePrecisionNeverChangesTheText)
{
    setenv("LC_ALL", "en_US.UTF-8", 1);
    // The last argument asks for 0 and then 3 places, yet 12.3456 is written with two both times.
    EXPECT_EQ(Format::price(d("12.3456"), "USD", 0), "$12.35");
    EXPECT_EQ(Format::price(d("12.3456"), "USD", 3), "$12.35");
    setenv("LC_ALL", "C.UTF-8", 1);
}

TEST(Format, AmountTextIsPlainWithTwoFractionDigits)
{
    // No grouping and no symbol: 1234567.891 becomes 1234567.89. Halves go to even, so 12.345
    // gives 12.34 and 2.355 gives 2.36.
    const std::pair<const char*, const char*> cases[] = {
        {"12", "12.00"}, {"12.5", "12.50"}, {"12.345", "12.34"},           {"-3", "-3.00"},
        {"0", "0.00"},   {"7.1", "7.10"},   {"1234567.891", "1234567.89"}, {"2.355", "2.36"},
    };
    for (const auto& [input, expected] : cases) {
        SCOPED_TRACE(input);
        EXPECT_EQ(Format::amountText(d(input)), expected);
    }
    EXPECT_EQ(Format::amountText(Decimal::nan()), "NaN");
}

TEST(Format, CurrencyDigitsAreTheCurrencysMinorUnits)
{
    // The empty text and "DOLLARS" are not currency codes and get 2.
    const std::pair<const char*, int> cases[] = {
        {"USD", 2}, {"CAD", 2}, {"JPY", 0}, {"BHD", 3}, {"", 2}, {"usd", 2}, {"DOLLARS", 2},
    };
    for (const auto& [currency, digits] : cases) {
        SCOPED_TRACE(currency);
        EXPECT_EQ(Format::currencyDigits(currency), digits);
    }
}

TEST(Format, RoundedAmountKeepsTwoPlacesHalvesToEven)
{
    EXPECT_EQ(Format::roundedAmount(d("2.345")), d("2.34"));
    EXPECT_EQ(Format::roundedAmount(d("-2.345")), d("-2.34"));
    EXPECT_EQ(Format::roundedAmount(d("2.3451")), d("2.35"));
    // Decimals compare by value, so this shows that a short amount is unchanged and says nothing
    // about trailing zeros.
    EXPECT_EQ(Format::roundedAmount(d("19.9")), d("19.9"));
}

TEST(Format, DateTimeInTheLocalesAbbreviatedDateAndStandardTime)
{
    const Date moment = Date::fromUnixSeconds(1797519845);  // 2026-12-17 15:04:05 UTC
    // The expected text has a narrow no-break space before PM; an ordinary space would not match.
    EXPECT_EQ(Format::dateTime(moment, "en_US", "UTC"), "Dec 17, 2026, 3:04:05\u202fPM");
    EXPECT_EQ(Format::dateTime(moment, "de_DE", "UTC"), "17.12.2026, 15:04:05");
    // The day alone, in the zone given: late on the 17th in UTC is already the 18th in Auckland.
    const Date late = Date::fromUnixSeconds(1797551999);  // 2026-12-17 23:59:59 UTC
    EXPECT_EQ(Format::date(late, "en_US", "UTC"), "Dec 17, 2026");
    // Auckland is 13 hours ahead in December, so the moment is 12:59:59 on the 18th there.
    EXPECT_EQ(Format::date(late, "en_US", "Pacific/Auckland"), "Dec 18, 2026");
    EXPECT_EQ(Format::date(late, "de_DE", "UTC"), "17.12.2026");
}

}  // namespace
}  // namespace tarnel
