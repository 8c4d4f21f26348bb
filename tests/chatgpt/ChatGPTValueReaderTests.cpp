/*
 * Checks the strict readers that turn a command's JSON into values, and the text rules for
 * prefixes and quantities. The number, boolean and text readers take a pointer to a JSON value and
 * give nothing for a null pointer or a value of another kind; they never convert, so 1 is not true
 * and "5" is not 5. Number and expectation rows are written as JSON text and go through parsed, so
 * the readers see them in the form that parseJson gives them.
 */
#include "core/chatgpt/ChatGPTCommand.h"
#include "core/chatgpt/ChatGPTControl.h"
#include "core/chatgpt/ChatGPTEnvelope.h"
#include "core/common/Json.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <string>

namespace tarnel {
namespace {

Json parsed(const std::string& text)
{
    auto json = parseJson(text);
    // A row that does not parse is recorded as a failure and goes on as JSON null, so the rows
    // after it still run.
    EXPECT_TRUE(json.has_value()) << text;
    return json.value_or(Json());
}

TEST(ChatGPTValueReaders, NumbersAreNeverBooleansAndMustBeWhole)
{
    // The value counts, not the spelling: 2.0 and 1e3 are whole, 2.5 is not. whole accepts 1 up to
    // its bound, so 0, -4 and 5001 give nothing there, while safeInteger still takes all three.
    const struct {
        std::string json;
        std::optional<int> whole;                 // with the bound 5000
        // From 2^53 on, a double no longer tells neighbouring integers apart: 2^53 + 1 would round
        // to 2^53. That is why 9007199254740992 is already refused.
        std::optional<std::int64_t> safeInteger;  // 2^53 − 1 either way
    } cases[] = {
        {"1", 1, 1},
        {"2.0", 2, 2},
        {"5000", 5000, 5000},
        {"5001", std::nullopt, 5001},
        {"0", std::nullopt, 0},
        {"-4", std::nullopt, -4},
        {"2.5", std::nullopt, std::nullopt},
        {"1e3", 1000, 1000},
        {"\"5\"", std::nullopt, std::nullopt},
        {"true", std::nullopt, std::nullopt},
        {"false", std::nullopt, std::nullopt},
        {"null", std::nullopt, std::nullopt},
        {"[1]", std::nullopt, std::nullopt},
        {"9007199254740991", std::nullopt, 9007199254740991},
        {"-9007199254740991", std::nullopt, -9007199254740991},
        {"9007199254740992", std::nullopt, std::nullopt},
        {"9007199254740993", std::nullopt, std::nullopt},  // kept as exact digits by the parser
        {"18446744073709551615", std::nullopt, std::nullopt},
        {"1e300", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto json = parsed(c.json);
        EXPECT_EQ(ChatGPTCommand::whole(&json, 5000), c.whole) << c.json;
        EXPECT_EQ(ChatGPTEnvelope::safeInteger(&json), c.safeInteger) << c.json;
    }
    // JSON text cannot spell infinity or NaN, so these values are built directly. Converting such
    // a double to an integer is undefined in C++, so a reader has to rule them out first.
    for (const double odd : {std::numeric_limits<double>::infinity(), std::nan("")}) {
        const Json json = odd;
        EXPECT_FALSE(ChatGPTCommand::whole(&json, 5000).has_value());
        EXPECT_FALSE(ChatGPTEnvelope::safeInteger(&json).has_value());
    }
    EXPECT_FALSE(ChatGPTCommand::whole(nullptr, 5000).has_value());
    EXPECT_FALSE(ChatGPTEnvelope::safeInteger(nullptr).has_value());
}

TEST(ChatGPTValueReaders, BooleansAndTextsTakeOnlyTheirOwnKind)
{
    // The number 1 and the text "true" resemble a boolean but are of another kind. `null` is a
    // default-constructed Json, which holds JSON null and is not a null pointer.
    const Json yes = true, one = 1, zero = 0, text = "true", null;
    EXPECT_EQ(ChatGPTCommand::boolean(&yes), true);
    for (const auto* value : {&one, &zero, &text, &null}) EXPECT_FALSE(ChatGPTCommand::boolean(value).has_value());
    EXPECT_FALSE(ChatGPTCommand::boolean(nullptr).has_value());
    EXPECT_EQ(ChatGPTCommand::string(&text), "true");
    for (const auto* value : {&yes, &one, &null}) EXPECT_FALSE(ChatGPTCommand::string(value).has_value());
    EXPECT_FALSE(ChatGPTCommand::string(nullptr).has_value());
}

TEST(ChatGPTValueReaders, ExpectationHasExactlyAnIdentifierAndATitle)
{
    // Both members must be texts, and a third is refused even when it is null. The id has 1 to 40
    // characters: a_Z-9 passes, while a space, a plus sign and é do not. The title may be empty
    // and ends at 200.
    const struct {
        std::string json;
        std::optional<ChatGPTExpect> expect;
    } cases[] = {
        {R"({"id":"a_Z-9","title":"Base cabinet"})", ChatGPTExpect{"a_Z-9", "Base cabinet"}},
        {R"({"id":"x","title":""})", ChatGPTExpect{"x", ""}},
        {R"({"id":")" + std::string(40, 'x') + R"(","title":"t"})", ChatGPTExpect{std::string(40, 'x'), "t"}},
        {R"({"id":")" + std::string(41, 'x') + R"(","title":"t"})", std::nullopt},
        {R"({"id":"","title":"t"})", std::nullopt},
        {R"({"id":"a b","title":"t"})", std::nullopt},
        {R"({"id":"a+b","title":"t"})", std::nullopt},
        {R"({"id":"\u00e9","title":"t"})", std::nullopt},
        {R"({"id":"x","title":")" + std::string(200, 't') + R"("})", ChatGPTExpect{"x", std::string(200, 't')}},
        {R"({"id":"x","title":")" + std::string(201, 't') + R"("})", std::nullopt},
        {R"({"id":"x"})", std::nullopt},
        {R"({"title":"t"})", std::nullopt},
        {R"({"id":"x","title":null})", std::nullopt},
        {R"({"id":7,"title":"t"})", std::nullopt},
        {R"({"id":"x","title":"t","extra":null})", std::nullopt},
        {R"(["x","t"])", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto json = parsed(c.json);
        EXPECT_EQ(ChatGPTCommand::expectation(&json), c.expect) << c.json;
    }
}

TEST(ChatGPTValueReaders, PrefixCountsUTF16UnitsAndNeverSplitsAScalar)
{
    const std::string clef = "\xF0\x9D\x84\x9E";  // U+1D11E, two UTF-16 units
    // The limit counts units, not bytes: "ét" is two units but three bytes. Unlike
    // ChatGPTControl::clip, the cut adds no ellipsis, so "abc" with a limit of 2 gives "ab".
    const struct {
        std::string text;
        std::size_t limit;
        std::string kept;
    } cases[] = {
        {"abc", 5, "abc"},
        {"abc", 3, "abc"},
        {"abc", 2, "ab"},
        {"abc", 0, ""},
        {"\xC3\xA9t\xC3\xA9", 2, "\xC3\xA9t"},  // é counts one unit
        {"a" + clef, 2, "a"},                   // the pair would straddle the limit: left out whole
        {"a" + clef + "b", 2, "a"},             // and nothing after it is kept
        {"a" + clef, 3, "a" + clef},
        {"", 4, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ChatGPTCommand::prefix(c.text, c.limit), c.kept) << c.text << " " << c.limit;
}

TEST(ChatGPTValueReaders, QuantitySyntax)
{
    // Up to six digits may stand before the point and up to four after it, which makes 0.0001 the
    // smallest quantity and 999999.9999 the largest.
    for (const char* good : {"1", "0.5", "0.0001", "999999.9999", "12", "10.25", "100000"})
        EXPECT_TRUE(ChatGPTControl::isQuantity(good)) << good;
    // Zero is refused in each spelling, as are leading zeros, signs, spaces, grouping commas and
    // exponents. The last row is a digit in Unicode, so a digit test that goes beyond ASCII would
    // let it through.
    for (const char* bad : {"", "0", "0.0", "00.5", "01", "1000000", "1.", ".5", "1.23456", "-1", "+1", " 1", "1 ",
                            "1,000", "1e3", "1.2.3", "\xD9\xA1" /* Arabic-Indic one */})
        EXPECT_FALSE(ChatGPTControl::isQuantity(bad)) << bad;
}

}  // namespace
}  // namespace tarnel
