/*
 * Pins how JSON text becomes a document and text again: numbers keep their exact value, malformed
 * or too deeply nested text gives no document, and written text reads back the same. Reader and
 * writer are checked against each other, by passing text through parseJson and then writeJson,
 * jsonNumberText or get<Decimal>. Two of the random tests hand their doubles to
 * expectFloatRoundTrip, which compares bits; the third works out with std::to_chars and Decimal
 * which numbers may become doubles. The seeds are fixed, so a failing sample comes back on the
 * next run.
 */
#include "core/common/Decimal.h"
#include "core/common/Json.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace tarnel {
namespace {

TEST(Json, NumbersKeepTheirExactValue)
{
    // The second text is the plain form that jsonNumberText gives: trailing zeros go and exponents
    // are written out, so 12.50 becomes 12.5 and 1e3 becomes 1000.
    const std::pair<const char*, const char*> cases[] = {
        {"0.1", "0.1"},
        {"12.50", "12.5"},
        {"1e3", "1000"},
        {"9223372036854775807", "9223372036854775807"},
        {"9999999999999999999", "9999999999999999999"},
        {"-9999999999999999999", "-9999999999999999999"},
        // Beyond 64 bits, even where a double holds the value: its shortest text has other digits.
        {"18446744073709551616", "18446744073709551616"},
        {"-9223372436854775808", "-9223372436854775808"},
        {"-1234567890123456789", "-1234567890123456789"},
        {"0.12345678901234567890123", "0.12345678901234567890123"},
        {"123456789012345678901234567890", "123456789012345678901234567890"},
    };
    for (const auto& [written, expected] : cases) {
        SCOPED_TRACE(written);
        const auto parsed = parseJson(std::string("{\"v\":") + written + "}");
        ASSERT_TRUE(parsed.has_value());
        const Json& value = parsed->at("v");
        EXPECT_TRUE(isJsonNumber(value));
        EXPECT_EQ(jsonNumberText(value), expected);
        EXPECT_EQ(value.get<Decimal>(), *Decimal::parse(expected));
    }
}

TEST(Json, RefusesTextThatIsNotOneJsonValue)
{
    for (const char* text : {"", "{", "{\"a\":1} x", "[1,]", "abc", "{'a':1}"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(parseJson(text).has_value());
    }
    // White space around the one value is allowed, unlike the stray x after the object above.
    EXPECT_TRUE(parseJson(" [1, \"two\", true, null] ").has_value());
    // A NUL byte ended the text for the parser, so whatever followed it was accepted.
    using namespace std::string_view_literals;
    // The sv suffix keeps the NUL and what follows inside the view. Passed as a plain character
    // pointer, the first text would end at the NUL and be the valid {"a":1}.
    for (const std::string_view text : {"{\"a\":1}\0garbage"sv, "{\"a\":1}\0"sv, "\0{\"a\":1}"sv, "[\"a\0b\"]"sv})
        EXPECT_FALSE(parseJson(text).has_value()) << text.size();
}

// A kept file with a key twice is no file this program wrote: read as the last, the first would be
// lost without a word. Both readers refuse it at any depth; keys repeated in other objects are fine.
TEST(Json, TheReaderOfKeptFilesRefusesAKeyTwiceInOneObject)
{
    // `once` tells whether parseJsonOnce accepts the text; parseJson accepts every row, the ones
    // with repeated keys too.
    struct Case {
        const char* text;
        bool once;
    };
    const Case cases[] = {
        {R"({"100":[{"a":1}],"100":[]})", false},
        {R"({"100":[{"paymentId":"P1","paymentId":"P2"}]})", false},
        {R"({"a":{"b":{"c":1,"c":1}}})", false},
        {"\xEF\xBB\xBF{\"a\":1,\"a\":2}", false},
        {R"({"100":[{"a":1},{"a":1}],"200":{"a":1}})", true},
        {R"([{"a":1},{"a":2}])", true},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.text);
        EXPECT_TRUE(parseJson(each.text).has_value());
        EXPECT_EQ(parseJsonOnce(each.text).has_value(), each.once);
        if (each.once) {
            // Where no key is repeated, the stricter reader must build the same document, not
            // merely accept the text.
            EXPECT_EQ(parseJsonOnce(each.text), parseJson(each.text));
        }
    }
}

// Objects and arrays are read over simdjson; a text with a byte order mark goes to the library's
// own parser. Both must accept, refuse and build exactly the same.
TEST(Json, BothReadersGiveTheSameDocument)
{
    // The rows cover integers at the 64-bit limits, exponents out of a double's range, lone
    // surrogates, raw control characters, broken UTF-8, misspelt literals and a second value after
    // the first.
    const char* texts[] = {
        R"({"a":1,"b":-2,"c":18446744073709551615,"d":-9223372036854775808,"e":18446744073709551616})",
        R"({"f":0.1,"g":-0,"h":-0.0,"i":1E5,"j":1e-5,"k":2.5e+3,"l":0.12345678901234567890123})",
        R"({"m":1e400}  )",
        R"({"n":1e-400})",
        R"([true,false,null,"x\u00e9\ud83d\ude00\n\"",{"":{}},[]])",
        R"({"a":1,"a":{"b":2}})",
        R"({"a":"\ud800"})",
        R"({"a":"\udc00x"})",
        "{\"a\":\"tab\there\"}",
        "{\"a\":\"\xC3\"}",
        "{\"a\":\"\xED\xA0\x80\"}",
        R"({"a":tru})",
        R"({"a":nul})",
        R"({"a":01})",
        R"({"a":1.})",
        R"({"a":-})",
        R"([1,2]])",
        R"({"a":1}{"b":2})",
        R"([1 2])",
        " \t\r\n[\"spaced\"] \n",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        const auto fast = parseJson(text);
        const auto full = parseJson(std::string("\xEF\xBB\xBF") + text);
        // Asserted before the documents are used: if only one reader accepted the text, the
        // comparison below would dereference an empty optional.
        ASSERT_EQ(fast.has_value(), full.has_value());
        if (!fast) continue;
        EXPECT_EQ(*fast, *full);
        EXPECT_EQ(writeJson(*fast), writeJson(*full));
        // The ordered reader has its own document type, so its two paths are compared through the
        // text they write.
        const auto ordered = parseOrderedJson(text);
        ASSERT_TRUE(ordered.has_value());
        EXPECT_EQ(writeJson(*ordered), writeJson(*parseOrderedJson(std::string("\xEF\xBB\xBF") + text)));
    }
    EXPECT_TRUE(parseJson(R"({"a":1})")->at("a").is_number_unsigned());
    EXPECT_TRUE(parseJson(R"({"a":-1})")->at("a").is_number_integer());
    // With parseJson the last of two equal keys wins, which is why kept files go through
    // parseJsonOnce instead.
    EXPECT_EQ(parseJson(R"({"a":1,"a":2})")->at("a"), 2);
}

TEST(Json, RefusesNestingDeepEnoughToRunTheStackOut)
{
    // Builds `levels` opening brackets and as many closing ones, so nested(2) is [[]]. The limit
    // lies exactly between 512, still read, and 513, refused.
    const auto nested = [](std::size_t levels) { return std::string(levels, '[') + std::string(levels, ']'); };
    EXPECT_TRUE(parseJson(nested(512)).has_value());
    EXPECT_FALSE(parseJson(nested(513)).has_value());
    EXPECT_FALSE(parseJson(nested(200000)).has_value());
    // Arrays below an object count towards the depth too.
    EXPECT_FALSE(parseJson("{\"a\":" + nested(600) + "}").has_value());
    // Brackets inside texts, escaped quotes included, are not nesting.
    EXPECT_TRUE(parseJson(R"({"a":")" + std::string(1000, '[') + R"(\"[","b":"]]"})").has_value());
}

TEST(Json, WritesDecimalsWithTheirExactDigits)
{
    // The keys are added out of order and expected sorted, since Json keeps its object keys in
    // order. The Decimal that is not a number comes out as null, because JSON has no text for it.
    Json object = Json::object();
    object["tenth"] = *Decimal::parse("0.1");
    object["price"] = *Decimal::parse("12.50");
    object["long"] = *Decimal::parse("-9999999999999999999");
    object["fine"] = *Decimal::parse("0.1234567890123456789012345");
    object["whole"] = Decimal(42);
    object["none"] = Decimal::nan();
    EXPECT_EQ(writeJson(object), "{\"fine\":0.1234567890123456789012345,\"long\":-9999999999999999999,\"none\":null,"
                                 "\"price\":12.5,\"tenth\":0.1,\"whole\":42}");

    const auto back = parseJson(writeJson(object));
    ASSERT_TRUE(back.has_value());
    // Twenty-five digits are more than a double can hold, so this fails if the number passes
    // through one on the way out or back.
    EXPECT_EQ(back->at("fine").get<Decimal>(), *Decimal::parse("0.1234567890123456789012345"));
    EXPECT_EQ(back->at("long").get<Decimal>(), *Decimal::parse("-9999999999999999999"));
}

TEST(Json, ReadingADecimalAcceptsOnlyNumbers)
{
    // A string of digits is not converted and true is not read as 1: get<Decimal> throws for every
    // kind of value here.
    for (const char* text : {"\"12\"", "true", "null", "[]"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(parseJson(text)->get<Decimal>(), nlohmann::json::type_error);
    }
    EXPECT_FALSE(isJsonNumber(Json(true)));
    EXPECT_EQ(jsonNumberText(Json(true)), std::nullopt);
}

TEST(Json, ADocumentReadAndWrittenAgainIsTheSameText)
{
    // The same bytes can come back only because the keys are already sorted and the numbers are
    // already in the form the writer uses; 12.50, for example, would return as 12.5.
    const std::string text = R"({"amount":1234567.123456789012,"empty":{},"lines":[[],[{"q":-9999999999999999999},)"
                             R"(0.1,1e-400,18446744073709551615,-0.0,true,null,"\u0001\"x\""]],"z":{"y":{"x":1.5}}})";
    const auto parsed = parseJson(text);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(writeJson(*parsed), text);
    // Here z stands before a and must stay there, an order the sorted Json type would not keep.
    const auto ordered = parseOrderedJson(R"({"z":1,"a":{"y":2,"b":12345678901234567890.5}})");
    ASSERT_TRUE(ordered.has_value());
    EXPECT_EQ(writeJson(*ordered), R"({"z":1,"a":{"y":2,"b":12345678901234567890.5}})");
}

TEST(Json, WritesTextThatReadsBackTheSame)
{
    // The fourth text gives its length, 8, because it holds a NUL that would otherwise end it. The
    // last row shows that accented letters, U+2028, emoji and the slash are written as they are,
    // without escapes.
    const std::pair<std::string, std::string> cases[] = {
        {"plain", R"("plain")"},
        {"say \"hi\" \\ there", R"("say \"hi\" \\ there")"},
        {"line\nbreak\ttab\r\b\f", R"("line\nbreak\ttab\r\b\f")"},
        {std::string("nul\0and\x1f", 8), R"("nul\u0000and\u001f")"},
        {"caf\xC3\xA9 \xE2\x80\xA8 \xF0\x9F\x98\x80 /", "\"caf\xC3\xA9 \xE2\x80\xA8 \xF0\x9F\x98\x80 /\""},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(expected);
        EXPECT_EQ(writeJson(Json(text)), expected);
        // The text serves as key and as value, so escaping is checked in both places.
        const auto back = parseJson(writeJson(Json{{text, text}}));
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->at(text), text);
    }
}

TEST(Json, WritesIllFormedTextAsTheReplacementCharacter)
{
    // A stray continuation byte, a cut sequence, an overlong form and an encoded surrogate.
    for (const std::string bad : {"a\x80z", "a\xE2\x82", "\xC0\xAF", "\xED\xA0\x80"}) {
        // The bad bytes stand in the key as well as the value, and the result must still parse:
        // writing replaces them instead of failing or passing them on.
        const std::string written = writeJson(Json{{bad, bad}});
        const auto back = parseJson(written);
        ASSERT_TRUE(back.has_value()) << written;
        EXPECT_NE(written.find("\xEF\xBF\xBD"), std::string::npos) << written;
    }
}

// Gives the fewest digits that read back as the same double, which is what std::to_chars writes
// when no precision is given. It only makes the failure message in expectFloatRoundTrip readable.
std::string shortestDoubleText(double value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Writes `value` alone and reads it back; the double read must be the very same.
void expectFloatRoundTrip(double value)
{
    const std::string written = writeJson(Json(value));
    const auto back = parseJson(written);
    ASSERT_TRUE(back.has_value()) << written;
    // A whole value such as 100.0 must be written so that it reads back as a floating-point
    // number; written as 100 it would return as an integer.
    ASSERT_TRUE(back->is_number_float()) << written;
    // Bits are compared because 0.0 == -0.0 holds, so a lost sign of zero would pass an ordinary
    // comparison.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(back->get<double>()), std::bit_cast<std::uint64_t>(value))
        << shortestDoubleText(value) << " was written as " << written;
}

TEST(Json, WritableValuesAreThoseWrittenWithoutChange)
{
    // The rate has more digits than a double carries, and the name is not ASCII; neither stops a
    // document from being writable.
    const auto exact = parseJson(R"({"rate":12.34567890123456789,"name":"Café"})");
    ASSERT_TRUE(exact);
    EXPECT_TRUE(isWritableJson(*exact));
    EXPECT_TRUE(isWritableJson(Json{{"lines", Json::array({jsonNumber(*Decimal::parse("0.1"))})}}));

    struct Case {
        const char* name;
        Json value;
    };
    // Each row holds one value that writing would have to change or could not express. Ill-formed
    // text, for instance, comes out with U+FFFD in place of its bad bytes, as the test above
    // shows, and a key is held to the same rule as a value.
    const std::vector<Case> refused = {
        {"infinity", Json{{"x", std::numeric_limits<double>::infinity()}}},
        {"NaN", Json::array({std::nan("")})},
        {"other binary", Json{{"x", Json::binary({1, 2})}}},
        {"exact number too large", Json{{"x", jsonNumber(*Decimal::parse("1e400"))}}},
        {"ill-formed text", Json{{"x", std::string("\xC3")}}},
        {"ill-formed key", Json{{std::string("\xFF"), 1}}},
    };
    for (const Case& row : refused) EXPECT_FALSE(isWritableJson(row.value)) << row.name;
}

TEST(Json, FifteenDigitNumbersSurviveAWriteAndARead)
{
    EXPECT_EQ(writeJson(Json(1262.60113657462)), "1262.60113657462");
    expectFloatRoundTrip(1262.60113657462);

    std::mt19937_64 random(20261217);
    // The whole range has exactly fifteen digits and no leading zero. With the exponent from
    // `point`, 126260113657462 and -11 give 1262.60113657462, the number tried above.
    std::uniform_int_distribution<std::int64_t> digits(100'000'000'000'000, 999'999'999'999'999);
    std::uniform_int_distribution<int> point(-15, 15);
    for (int sample = 0; sample < 100'000; ++sample) {
        const std::string text = std::to_string(digits(random)) + "e" + std::to_string(point(random));
        double value = 0;
        std::from_chars(text.data(), text.data() + text.size(), value);
        expectFloatRoundTrip(value);
        // Stops at the first bad sample, which would otherwise be followed by up to 100,000
        // similar messages.
        if (::testing::Test::HasFailure()) return;
    }
}

// A number stays a double exactly when the double's shortest text has the written value.
TEST(Json, NumbersBecomeDoublesOnlyWhereTheDoubleCarriesThem)
{
    std::mt19937_64 random(20261218);
    std::uniform_int_distribution<int> length(1, 18);
    std::uniform_int_distribution<int> digit(0, 9);
    std::uniform_int_distribution<int> zeros(0, 25);
    for (int sample = 0; sample < 100'000; ++sample) {
        std::string digits;
        const int count = length(random);
        for (int index = 0; index < count; ++index) digits += static_cast<char>('0' + digit(random));
        if (digits.front() == '0') digits.front() = '7';  // JSON has no leading zeros
        // Adds none to three trailing zeros, which change the written text but, after a decimal
        // point, not the value.
        digits += std::string(static_cast<std::size_t>(zeros(random) % 4), '0');
        // The samples take turns at three shapes: a fraction with leading zeros here, a number
        // with digits on both sides of the point, and a whole number ending in .0. As the sign
        // changes every second sample, each shape comes with both signs.
        std::string text = "0." + std::string(static_cast<std::size_t>(zeros(random)), '0') + digits;
        // The two parts share the middle digit and a 1 closes the text, so it never ends in a
        // zero: 1234 gives 123.341.
        if (sample % 3 == 1) text = digits.substr(0, digits.size() / 2 + 1) + "." + digits.substr(digits.size() / 2) + "1";
        if (sample % 3 == 2) text = digits + std::string(static_cast<std::size_t>(zeros(random)), '0') + ".0";
        if (sample % 2 == 1) text = "-" + text;
        double value = 0;
        std::from_chars(text.data(), text.data() + text.size(), value);
        char shortest[64];
        const auto written = std::to_chars(shortest, shortest + sizeof shortest, value);
        // Decimal compares values, not spelling. 0.1 is carried, since its double prints as 0.1.
        // 18446744073709551616.0 is not, although a double holds it exactly, because its shortest
        // text rounds to 18446744073709552000.
        const bool carried = Decimal::parse(text) == Decimal::parse(std::string_view(shortest, written.ptr));

        const auto parsed = parseJson(text);
        ASSERT_TRUE(parsed.has_value()) << text;
        EXPECT_EQ(parsed->is_number_float(), carried) << text;
        // Holds on both branches: whether kept as a double or with its digits, the number gives
        // the text of the Decimal that was written.
        EXPECT_EQ(jsonNumberText(*parsed), Decimal::parse(text)->toString()) << text;
        if (::testing::Test::HasFailure()) return;
    }
}

TEST(Json, AnyFiniteDoubleSurvivesAWriteAndARead)
{
    std::mt19937_64 random(17122026);
    for (int sample = 0; sample < 100'000; ++sample) {
        const double value = std::bit_cast<double>(random());
        // Random bits with every exponent bit set are an infinity or a NaN, which JSON cannot
        // express. That is about one sample in 2048.
        if (!std::isfinite(value)) continue;
        expectFloatRoundTrip(value);
        if (::testing::Test::HasFailure()) return;
    }
    // These are values random bits hardly ever hit: both zeros, the smallest and largest positive
    // doubles, and whole numbers that must not turn into integers.
    for (const double edge : {0.0, -0.0, 1.0, 5e-324, 1.7976931348623157e308, 1e22, 0.1, 100.0}) {
        expectFloatRoundTrip(edge);
    }
}

}  // namespace
}  // namespace tarnel
