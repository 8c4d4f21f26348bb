/*
 * Pins the exact text that ThemeJSON trees produce and the input they accept or refuse. Values
 * enter through the from... factories, parse() or fromJson(), and leave as canonical() or pretty()
 * text, which is compared with literals. ThemeJSONWriter builds the same kind of text without a
 * tree, so its key order has to agree with the tree's. A change in number form, escaping or key
 * order shows up here as a text mismatch.
 */
#include "core/theme/ThemeJSON.h"
#include "core/theme/ThemeJSONWriter.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace tarnel {
namespace {

ThemeJSON object(std::initializer_list<std::pair<const std::string, ThemeJSON>> members)
{
    return ThemeJSON::fromObject(ThemeJSON::Object(members));
}

TEST(ThemeJSONTest, CanonicalNumbers)
{
    // The rows sit on the edges of the number format. Whole values are plain up to 180, but 1e15
    // gains ".0". 18014398509481984 is 2^54 and stays in full, while the next double, 4 higher,
    // switches to an exponent. On the small side 0.0001 is plain and 1e-5 is not. Negative zero
    // loses its sign, and infinity and NaN become null.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {1, "1"},
        {-0.0, "0"},
        {0.85, "0.85"},
        {180, "180"},
        {-42, "-42"},
        {1e15, "1000000000000000.0"},
        {-1e15, "-1000000000000000.0"},
        {1e-5, "1e-05"},
        {0.0001, "0.0001"},
        {12.5, "12.5"},
        {2.5e-7, "2.5e-07"},
        {18446744073709551616.0, "1.8446744073709552e+19"},
        {18014398509481984.0, "18014398509481984.0"},
        {18014398509481988.0, "1.8014398509481988e+16"},
        {123456789012345.6, "123456789012345.6"},
        {1e300, "1e+300"},
        {std::numeric_limits<double>::infinity(), "null"},
        {std::nan(""), "null"},
    };
    for (const auto& c : cases) EXPECT_EQ(ThemeJSON::fromNumber(c.value).canonical(), c.text) << c.text;
}

TEST(ThemeJSONTest, CanonicalStringsEscapeOnlyTheListedCharacters)
{
    EXPECT_EQ(ThemeJSON::fromString("\t\"\x01\u00e9").canonical(), "\"\\t\\\"\\u0001\u00e9\"");
    EXPECT_EQ(ThemeJSON::fromString("\b\f\n\r\\\x1b\x7f\u2028/").canonical(), "\"\\b\\f\\n\\r\\\\\\u001b\x7f\u2028/\"");
}

TEST(ThemeJSONTest, ObjectKeysSortByUTF16CodeUnits)
{
    // Capitals come first because 'B' is 0x42 and 'a' is 0x61; likewise "avatarRing" precedes
    // "avatars", as 'R' is below 's'. Comparing UTF-8 bytes would fail the last case, where U+FF01
    // starts with EF and U+1F600 with F0.
    const ThemeJSON value = object({{"b", ThemeJSON()}, {"B", ThemeJSON()}, {"a", ThemeJSON()}});
    EXPECT_EQ(value.canonical(), R"({"B":null,"a":null,"b":null})");
    EXPECT_EQ(object({{"avatars", ThemeJSON()}, {"avatarRing", ThemeJSON()}}).canonical(),
              R"({"avatarRing":null,"avatars":null})");
    // U+1F600 is written with a high surrogate (D83D) and so sorts before U+FF01.
    EXPECT_EQ(object({{"\uff01", ThemeJSON()}, {"\U0001F600", ThemeJSON()}}).canonical(),
              "{\"\U0001F600\":null,\"\uff01\":null}");
}

TEST(ThemeJSONTest, TheWriterOrdersKeysAsTheTreeAndKeepsTheFirstOfEqualKeys)
{
    ThemeJSONWriter writer;
    writer.addText("\uff01", "wide");
    writer.addBool("b", true);
    writer.addNumber("\U0001F600", 0.5);
    // The callback's text goes in verbatim after the key, so the callback itself must append valid
    // JSON.
    writer.addNested("avatars", [](std::string& out) { out += "[]"; });
    writer.addText("b", "second b");
    writer.addNumber("B", 2);
    writer.addText("avatarRing", "\"ring\"");
    // The leading x proves that write() appends to the string and does not clear it.
    std::string out = "x";
    writer.write(out);
    EXPECT_EQ(out, "x{\"B\":2,\"avatarRing\":\"\\\"ring\\\"\",\"avatars\":[],\"b\":true,\"\U0001F600\":0.5,"
                   "\"\uff01\":\"wide\"}");
    ThemeJSONWriter empty;
    std::string none;
    empty.write(none);
    EXPECT_EQ(none, "{}");
}

TEST(ThemeJSONTest, CanonicalAndPrettyTextsOfTheWorkedExample)
{
    const ThemeJSON value = object({
        {"v", ThemeJSON::fromNumber(1)},
        {"name", ThemeJSON::fromString("Untitled theme")},
        {"light", object({{"text", ThemeJSON::fromString("#1d2021")}, {"accent", ThemeJSON::fromString("#f6f7f8")}})},
    });
    EXPECT_EQ(value.canonical(), R"({"light":{"accent":"#f6f7f8","text":"#1d2021"},"name":"Untitled theme","v":1})");
    EXPECT_EQ(value.pretty(), "{\n"
                              "  \"light\": {\n"
                              "    \"accent\": \"#f6f7f8\",\n"
                              "    \"text\": \"#1d2021\"\n"
                              "  },\n"
                              "  \"name\": \"Untitled theme\",\n"
                              "  \"v\": 1\n"
                              "}");
    // Empty objects and arrays stay on one line even in the indented form.
    EXPECT_EQ(object({}).pretty(), "{}");
    EXPECT_EQ(object({{"x", ThemeJSON::fromArray({})}}).pretty(), "{\n  \"x\": []\n}");
    EXPECT_EQ(ThemeJSON::fromArray({ThemeJSON::fromBool(true), ThemeJSON()}).pretty(), "[\n  true,\n  null\n]");
}

TEST(ThemeJSONTest, ParsesAnyValueAndTellsBooleansFromNumbers)
{
    EXPECT_EQ(ThemeJSON::parse("1")->number(), 1);
    EXPECT_FALSE(ThemeJSON::parse("1")->boolean());
    EXPECT_EQ(ThemeJSON::parse("true")->boolean(), true);
    EXPECT_FALSE(ThemeJSON::parse("true")->number());
    EXPECT_EQ(*ThemeJSON::parse("\"x\"")->string(), "x");
    EXPECT_TRUE(ThemeJSON::parse("null")->isNull());
    // An unclosed object, empty input and a string holding the byte 0xFF, which cannot occur in
    // UTF-8, each give no value.
    EXPECT_FALSE(ThemeJSON::parse("{"));
    EXPECT_FALSE(ThemeJSON::parse(""));
    EXPECT_FALSE(ThemeJSON::parse("\"\xff\""));
    // The long decimal rounds to the same double as 0.1, so the shortest text comes back. The next
    // input is 2^64, one more than an unsigned 64-bit integer holds, and is read as a double.
    EXPECT_EQ(ThemeJSON::parse("0.1000000000000000055511151231257827")->canonical(), "0.1");
    EXPECT_EQ(ThemeJSON::parse("18446744073709551616")->canonical(), "1.8446744073709552e+19");
    const auto parsed = ThemeJSON::parse(R"({"b":[1,2.5,"x"],"a":{"c":false}})");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->canonical(), R"({"a":{"c":false},"b":[1,2.5,"x"]})");
}

TEST(ThemeJSONTest, ConvertsValuesBuiltInCodeButNoNonFiniteNumber)
{
    Json built = Json::object();
    built["flag"] = true;
    built["count"] = 3;
    built["list"] = Json::array({1.5, "x", nullptr});
    EXPECT_EQ(ThemeJSON::fromJson(built)->canonical(), R"({"count":3,"flag":true,"list":[1.5,"x",null]})");
    // One infinity inside a nested list refuses the whole conversion, unlike fromNumber(), which
    // accepts it and writes null.
    built["list"].push_back(std::numeric_limits<double>::infinity());
    EXPECT_FALSE(ThemeJSON::fromJson(built));
    EXPECT_FALSE(ThemeJSON::fromJson(Json::binary({1, 2})));
}

TEST(ThemeJSONTest, EqualityIsByValue)
{
    EXPECT_FALSE(ThemeJSON::fromNumber(1) == ThemeJSON::fromBool(true));
    // Member order, 1 against 1.0, and a composed against a decomposed accent make no difference
    // to equality; array order does.
    EXPECT_EQ(ThemeJSON::parse(R"({"a":1,"b":"caf\u00e9"})"), ThemeJSON::parse("{\"b\":\"cafe\u0301\",\"a\":1.0}"));
    EXPECT_FALSE(ThemeJSON::parse("[1,2]") == ThemeJSON::parse("[2,1]"));
}

}  // namespace
}  // namespace tarnel
