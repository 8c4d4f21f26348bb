/*
 * Checks how loosely typed JSON is read as text, decimals, booleans, members and lists of objects,
 * and that a number accepted once can be stored and read back. The readers take a pointer to a
 * value, or an object and a key. A missing value or one of the wrong kind gives an empty optional
 * or a null pointer, not an exception. Tables fix single cases, while two tests add random values
 * from constant seeds, so that a failure can be repeated.
 */
#include "core/common/JSONValue.h"
#include "core/common/StoredJson.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <random>
#include <vector>

namespace tarnel {
namespace {

// Dereferences the parse result unchecked, so the text must be valid JSON. The value is returned
// by copy, and callers keep it in a local before passing its address on.
Json value(const char* text) { return *parseJson(text); }

TEST(JSONValue, StringReadsTextAndNumbersOnly)
{
    // A null pointer stands for a missing value, so callers can pass on the result of a failed
    // lookup.
    EXPECT_EQ(JSONValue::string(nullptr), std::nullopt);
    // Text comes back untouched, spaces included, while a number is written from its value, so
    // 12.50 gives 12.5. A boolean gives nothing instead of the word "true".
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"\"abc\"", "abc"},    {"\"\"", ""},           {"\" padded \"", " padded "}, {"12", "12"},
        {"12.50", "12.5"},     {"1234567", "1234567"}, {"true", std::nullopt},       {"null", std::nullopt},
        {"[1]", std::nullopt}, {"{}", std::nullopt},
    };
    for (const auto& [json, expected] : cases) {
        SCOPED_TRACE(json);
        const Json parsed = value(json);
        EXPECT_EQ(JSONValue::string(&parsed), expected);
    }
}

TEST(JSONValue, NumberReadsPlainDecimalsFromNumbersAndText)
{
    // Space around a text is ignored, so "7\n" reads as 7, but a plus sign, grouping commas, units
    // and currency signs are refused. The long rows at the end sit at the limits of 64-bit
    // integers, where a detour through a double would change digits: 9223372036854775807 would
    // become 9223372036854775808.
    const std::pair<const char*, const char*> cases[] = {
        {"\" 12.50 \"", "12.5"}, {"\".5\"", "0.5"},
        {"\"5.\"", "5"},         {"1e3", "1000"},
        {"\"1e3\"", "1000"},     {"0.1", "0.1"},
        {"\"1.5e-2\"", "0.015"}, {"\"-.5\"", "-0.5"},
        {"\"7\\n\"", "7"},       {"-9999999999999999999", "-9999999999999999999"},
        {"\"+5\"", nullptr},     {"\"1,234\"", nullptr},
        {"\"12 kg\"", nullptr},  {"\"\"", nullptr},
        {"\"  \"", nullptr},     {"\"1.2.3\"", nullptr},
        {"true", nullptr},       {"false", nullptr},
        {"null", nullptr},       {"\"$5\"", nullptr},
        {"\"NaN\"", nullptr},    {"[5]", nullptr},
        {"0", "0"},              {"-7", "-7"},
        {"9223372036854775807", "9223372036854775807"},
        {"-9223372036854775808", "-9223372036854775808"},
        {"9223372036854775808", "9223372036854775808"},
        {"18446744073709551615", "18446744073709551615"},
    };
    for (const auto& [json, expected] : cases) {
        SCOPED_TRACE(json);
        const Json parsed = value(json);
        const auto number = JSONValue::number(&parsed);
        if (expected == nullptr) {
            EXPECT_FALSE(number.has_value());
        } else {
            ASSERT_TRUE(number.has_value());
            EXPECT_EQ(number->toString(), expected);
            EXPECT_EQ(*number, Decimal::parse(expected));
        }
    }
}

// A double reads as the decimal of its shortest text, the text `string` gives.
TEST(JSONValue, NumberOfADoubleIsTheDecimalOfItsText)
{
    // The constant seed gives the same generator output on every run.
    std::mt19937_64 random(20261219);
    std::uniform_real_distribution<double> price(-5000, 5000);
    std::vector<double> values{0.0, -0.0, 0.1, 100.5, 1e20, 1.2345678901234568e20, 1e-7, 0.0001, -2.5e-300, 1e300};
    for (int sample = 0; sample < 2000; ++sample) {
        values.push_back(price(random));
        // Taking random bits as a double reaches very large, very small and subnormal values that
        // the price range does not. Some of them are infinities or NaN.
        values.push_back(std::bit_cast<double>(random()));
    }
    for (const double carried : values) {
        // JSON has no number form for infinities and NaN, so there is no text to compare.
        if (!std::isfinite(carried)) continue;
        // This local hides the helper function of the same name for the rest of the loop body.
        const Json value(carried);
        const auto text = JSONValue::string(&value);
        ASSERT_TRUE(text.has_value()) << carried;
        const auto number = JSONValue::number(&value);
        ASSERT_TRUE(number.has_value()) << *text;
        EXPECT_EQ(number->toString(), *text);
        // Equality cannot tell -0 from 0, so the sign is compared separately.
        EXPECT_EQ(number->isNegative(), Decimal::parse(*text)->isNegative()) << *text;
        EXPECT_EQ(*number, Decimal::parse(*text)) << *text;
    }
}

TEST(JSONValue, TrimmedTextKeepsAnEmptyTextApartFromAMissingOne)
{
    // In a raw string \n and \t reach the JSON parser as escapes, so the trimming meets a real
    // line break and a real tab.
    const Json object = value(R"({"padded": " \n QT-1 \t", "blank": "  ", "number": 12.50, "flag": true})");
    EXPECT_EQ(JSONValue::trimmedText(object, "padded"), "QT-1");
    EXPECT_EQ(JSONValue::trimmedText(object, "blank"), "");
    EXPECT_EQ(JSONValue::trimmedText(object, "number"), "12.5");
    EXPECT_EQ(JSONValue::trimmedText(object, "flag"), std::nullopt);
    EXPECT_EQ(JSONValue::trimmedText(object, "missing"), std::nullopt);
}

TEST(JSONValue, BooleanNeverReadsNumbers)
{
    // Letter case is ignored but space is not: "False" reads as false, while " true" gives
    // nothing. The numbers 1 and 0 are not taken as flags.
    const std::pair<const char*, std::optional<bool>> cases[] = {
        {"true", true},
        {"false", false},
        {"\"TRUE\"", true},
        {"\"False\"", false},
        {"\" true\"", std::nullopt},
        {"1", std::nullopt},
        {"0", std::nullopt},
        {"null", std::nullopt},
        {"\"yes\"", std::nullopt},
    };
    for (const auto& [json, expected] : cases) {
        SCOPED_TRACE(json);
        const Json parsed = value(json);
        EXPECT_EQ(JSONValue::boolean(&parsed), expected);
    }
}

TEST(JSONValue, MembersOfAnObject)
{
    const Json object = value(R"({"id": 77, "name": "Base", "flag": "true"})");
    EXPECT_EQ(JSONValue::string(object, "id"), "77");
    EXPECT_EQ(JSONValue::string(object, "missing"), std::nullopt);
    EXPECT_EQ(JSONValue::boolean(object, "flag"), true);
    // A value that is not an object has no members, so the lookup gives null and does not throw.
    EXPECT_EQ(JSONValue::member(value("[1]"), "id"), nullptr);
}

TEST(JSONValue, ObjectListTakesOnlyListsOfObjects)
{
    const Json object = value(R"({"empty": [], "objects": [{}, {"a": 1}], "mixed": [{}, 1], "object": {}})");
    // An empty list counts as found: the pointer is set and the list has no elements, unlike the
    // null for a missing key.
    ASSERT_NE(JSONValue::objectList(object, "empty"), nullptr);
    EXPECT_TRUE(JSONValue::objectList(object, "empty")->empty());
    ASSERT_NE(JSONValue::objectList(object, "objects"), nullptr);
    EXPECT_EQ(JSONValue::objectList(object, "objects")->size(), 2u);
    // One element that is not an object rejects the whole list, so a caller never gets a list with
    // elements silently left out.
    EXPECT_EQ(JSONValue::objectList(object, "mixed"), nullptr);
    EXPECT_EQ(JSONValue::objectList(object, "object"), nullptr);
    EXPECT_EQ(JSONValue::objectList(object, "missing"), nullptr);
}

TEST(JSONValue, NumberRefusesWhatTheReaderOfItsWrittenFormCouldNotHold)
{
    // Beyond a double's range JSON text is refused when read; such a number is unusable.
    for (const char* json : {"\"1e400\"", "\"-1e309\"", "\"1.8e308\"", "\"1e100000\""}) {
        SCOPED_TRACE(json);
        const Json parsed = value(json);
        EXPECT_EQ(JSONValue::number(&parsed), std::nullopt);
    }
    // The largest double is still accepted. Only numbers too large are refused: 1e-400 is closer
    // to zero than a double can express, yet it stays usable.
    for (const char* json : {"\"1.7976931348623157e308\"", "\"1e-400\"", "\"-1e308\""}) {
        SCOPED_TRACE(json);
        const Json parsed = value(json);
        EXPECT_TRUE(JSONValue::number(&parsed).has_value());
    }
}

// What a store writes of a number that reading accepted, read back by the store's own reader.
void expectNumberSurvivesWriteAndRead(const std::string& json)
{
    const auto parsed = parseJson(json);
    if (!parsed) return;  // not JSON: nothing was accepted
    const auto number = JSONValue::number(&*parsed);
    // Refusing a number is a valid outcome here, as the promise covers only the numbers that were
    // accepted.
    if (!number) return;
    Json stored = Json::object();
    stored["v"] = *number;
    const std::string written = writeJson(stored);
    const auto back = parseJson(written);
    // A failed ASSERT leaves only this helper, not the test that called it, so the random loop has
    // to ask for failures itself.
    ASSERT_TRUE(back.has_value()) << json << " was accepted as " << number->toString() << " but written as " << written;
    // The store's reader and JSONValue::number must both give the original value, or a saved
    // amount would depend on who reads it.
    const Decimal reread = stored::decimal(*back, "v");
    EXPECT_EQ(reread, *number) << json;
    EXPECT_EQ(JSONValue::number(*back, "v"), number) << json;
}

TEST(JSONValue, EveryNumberReadingAcceptsSurvivesAWriteAndARead)
{
    // Quoted and bare numbers are both listed, because a bare one must first pass the JSON parser
    // while a quoted one reaches the decimal reader as text.
    const char* edges[] = {"\"1e400\"",
                           "\"1e-400\"",
                           "1e-400",
                           "\"1e308\"",
                           "\"1.7976931348623157e308\"",
                           "\"1.7976931348623159e308\"",
                           "\"-0\"",
                           "\"9.999999999999999999999999999999999e6144\"",
                           "\"1e-6176\"",
                           "\"1e-7000\"",
                           "0.1",
                           "123456789012345678901234567890.123456789"};
    for (const char* json : edges) expectNumberSurvivesWriteAndRead(json);

    std::mt19937_64 random(2026121701);
    std::uniform_int_distribution<int> length(1, 40);
    std::uniform_int_distribution<int> digit(0, 9);
    std::uniform_int_distribution<int> exponent(-7000, 7000);
    std::uniform_int_distribution<int> shape(0, 3);
    for (int sample = 0; sample < 3'000; ++sample) {
        std::string digits;
        for (int count = length(random); count > 0; --count) digits += static_cast<char>('0' + digit(random));
        const int form = shape(random);
        std::string number = (form & 1 ? "-" : "") + digits;
        // Odd forms carry a minus sign, and forms 2 and 3 an exponent. Form 2 uses the full range
        // from -7000 to 7000; form 3 divides it by 20, giving -350 to 350, which falls much more
        // often within the range of a double.
        if (form >= 2) number += "e" + std::to_string(exponent(random) / (form == 2 ? 1 : 20));
        expectNumberSurvivesWriteAndRead("\"" + number + "\"");
        // Digits may start with a zero, which JSON does not allow in a bare number; the helper
        // skips such a sample here, though its quoted form was tried.
        expectNumberSurvivesWriteAndRead(number);
        // Stops at the first failing sample, so one fault does not print thousands of messages.
        if (::testing::Test::HasFailure()) return;
    }
}

}  // namespace
}  // namespace tarnel
