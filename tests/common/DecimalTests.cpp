/*
 * Pins down how Decimal reads text, calculates, rounds, compares and converts to whole numbers.
 * Many cases run from parse through one operation to toString, so they also rely on toString
 * dropping trailing zeros. Refused text comes back as an empty optional, whereas a division by
 * zero gives NaN. Outside the parsing table, results of parse are dereferenced unchecked, which
 * relies on those literals being valid.
 */
#include "core/common/Decimal.h"

#include <gtest/gtest.h>

#include <tuple>

namespace tarnel {
namespace {

struct ParseCase {
    const char* text;
    const char* expected;  // nullptr: refused
};

TEST(Decimal, ParsesPlainDecimalTextOnly)
{
    // The last row is well formed, but its exponent is too large, so it is refused instead of
    // becoming an infinity or NaN.
    const ParseCase cases[] = {
        {"12.50", "12.5"},
        {".5", "0.5"},
        {"5.", "5"},
        {"1e3", "1000"},
        {"1.5e-2", "0.015"},
        {"-.5", "-0.5"},
        {"-0", "0"},
        {"0.1", "0.1"},
        {"007", "7"},
        {"1E+2", "100"},
        {"-9999999999999999999", "-9999999999999999999"},
        {"+5", nullptr},
        {"1,234", nullptr},
        {"12 kg", nullptr},
        {"", nullptr},
        {"1.2.3", nullptr},
        {".", nullptr},
        {"e3", nullptr},
        {"1e", nullptr},
        {"nan", nullptr},
        {"inf", nullptr},
        {" 1", nullptr},
        {"1e999999999", nullptr},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.text);
        const auto parsed = Decimal::parse(testCase.text);
        if (testCase.expected == nullptr) {
            EXPECT_FALSE(parsed.has_value());
        } else {
            ASSERT_TRUE(parsed.has_value());
            EXPECT_EQ(parsed->toString(), testCase.expected);
        }
    }
}

TEST(Decimal, ArithmeticIsExactInBaseTen)
{
    // With binary doubles this sum would come to 0.30000000000000004, as 0.1 has no exact binary
    // form.
    const Decimal tenth = *Decimal::parse("0.1");
    EXPECT_EQ((tenth + tenth + tenth).toString(), "0.3");
    EXPECT_EQ(tenth + tenth + tenth, *Decimal::parse("0.3"));
    EXPECT_EQ((Decimal(7) / Decimal(4)).toString(), "1.75");
    EXPECT_EQ((Decimal(3) * *Decimal::parse("19.99")).toString(), "59.97");
    EXPECT_EQ((Decimal(2) - Decimal(5)).toString(), "-3");
    EXPECT_EQ((-Decimal(4)).toString(), "-4");
}

TEST(Decimal, RoundsHalvesToEven)
{
    // Only an exact half looks at the digit before it: 2.345 goes down to 2.34 and 2.355 up to
    // 2.36, but 2.3451 is past the half and gives 2.35.
    const std::pair<const char*, const char*> cases[] = {
        {"2.345", "2.34"}, {"2.355", "2.36"}, {"2.3451", "2.35"}, {"-2.345", "-2.34"},
        {"0.125", "0.12"}, {"0.135", "0.14"}, {"12.5", "12.5"},   {"7", "7"},
    };
    for (const auto& [input, expected] : cases) {
        SCOPED_TRACE(input);
        EXPECT_EQ(Decimal::parse(input)->roundedHalfEven(2).toString(), expected);
    }
    EXPECT_EQ(Decimal::parse("2.5")->roundedHalfEven(0).toString(), "2");
    EXPECT_EQ(Decimal::parse("3.5")->roundedHalfEven(0).toString(), "4");
    EXPECT_EQ(Decimal::parse("0.123456789125")->roundedHalfEven(11).toString(), "0.12345678912");
    // A negative count of places rounds left of the point: 1250 lies halfway between 1200 and
    // 1300, and 12 is the even choice.
    EXPECT_EQ(Decimal::parse("1250")->roundedHalfEven(-2).toString(), "1200");
}

TEST(Decimal, RoundsHalvesAwayFromZero)
{
    const std::tuple<const char*, int, const char*> cases[] = {
        {"2.345", 2, "2.35"}, {"-2.345", 2, "-2.35"},  {"2.5", 0, "3"},      {"-2.5", 0, "-3"},
        {"2.45", 1, "2.5"},   {"12.49875", 2, "12.5"}, {"2.344", 2, "2.34"}, {"7", 2, "7"},
    };
    for (const auto& [input, places, expected] : cases) {
        SCOPED_TRACE(input);
        EXPECT_EQ(Decimal::parse(input)->roundedHalfAwayFromZero(places).toString(), expected);
    }
}

TEST(Decimal, ComparesByValueAndKeepsNaNUnordered)
{
    EXPECT_EQ(*Decimal::parse("12.5"), *Decimal::parse("12.50"));
    // Equal values must hash alike, or an unordered container could hold 12.5 and 12.500 as two
    // keys.
    EXPECT_EQ(std::hash<Decimal>{}(*Decimal::parse("12.5")), std::hash<Decimal>{}(*Decimal::parse("12.500")));
    EXPECT_LT(Decimal(9), Decimal(12));
    EXPECT_LT(Decimal(-3), Decimal(0));
    const Decimal nan = Decimal::nan();
    EXPECT_TRUE(nan.isNaN());
    // NaN is not equal even to itself, so code has to ask isNaN instead of comparing.
    EXPECT_FALSE(nan == nan);
    EXPECT_EQ(nan <=> Decimal(1), std::partial_ordering::unordered);
    EXPECT_EQ(nan.toString(), "NaN");
    EXPECT_TRUE((Decimal(1) / Decimal(0)).isNaN());
    EXPECT_TRUE((nan + Decimal(1)).isNaN());
}

TEST(Decimal, ConvertsToWholeNumbersTowardZero)
{
    EXPECT_EQ(Decimal::parse("3.9")->truncatedInt64(), 3);
    EXPECT_EQ(Decimal::parse("-3.9")->truncatedInt64(), -3);
    EXPECT_EQ(Decimal::nan().truncatedInt64(), std::nullopt);
    // 1e30 is beyond the 64-bit range of about 9.2e18, so the result is empty, not wrapped or
    // clamped.
    EXPECT_EQ(Decimal::parse("1e30")->truncatedInt64(), std::nullopt);
    EXPECT_TRUE(Decimal::parse("-0.0")->isZero());
    // Negative zero counts as plain zero, so a sign test needs no special case for it.
    EXPECT_FALSE(Decimal::parse("-0.0")->isNegative());
    EXPECT_TRUE(Decimal::parse("-0.01")->isNegative());
}

}  // namespace
}  // namespace tarnel
