/*
 * Fixes how a double becomes text and how it becomes an exact decimal. Both start from the
 * shortest digits that stand for the number, so 0.1 stays 0.1 and doesn't bring along its binary
 * remainder.
 */
#include "core/drafting/JSNumber.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace tarnel {
namespace {

TEST(JSNumber, WritesNumbersAsScriptEnginesDo)
{
    struct Case {
        double value;
        const char* text;
    };
    // Negative zero loses its sign. Large whole numbers are written out in full, as with
    // 1.2345e17, and 1e21 already takes an exponent.
    const Case cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {3.0, "3"},
        {-42.0, "-42"},
        {0.1, "0.1"},
        {2.5, "2.5"},
        {1e16, "10000000000000000"},
        {1.2345e17, "123450000000000000"},
        {1e21, "1e+21"},
        {0.00001, "1e-05"},
        {0.0001, "0.0001"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
    };
    for (const auto& testCase : cases) {
        EXPECT_EQ(JSNumber::string(testCase.value), testCase.text) << testCase.text;
    }
}

TEST(JSNumber, DecimalTakesTheShortestDigits)
{
    // Expected values come from text because a double literal would bring in the very rounding
    // this test looks for.
    EXPECT_EQ(JSNumber::decimal(0.1), *Decimal::parse("0.1"));
    EXPECT_EQ(JSNumber::decimal(1e16), *Decimal::parse("10000000000000000"));
    EXPECT_EQ(JSNumber::decimal(150.0), Decimal(150));
}

}  // namespace
}  // namespace tarnel
