#include "core/common/Decimal.h"
#include "core/common/Json.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace tarnel {
namespace {

TEST(Json, NumbersKeepTheirExactValue)
{
    const std::pair<const char*, const char*> cases[] = {
        {"0.1", "0.1"},
        {"12.50", "12.5"},
        {"1e3", "1000"},
        {"9223372036854775807", "9223372036854775807"},
        {"9999999999999999999", "9999999999999999999"},
        {"-9999999999999999999", "-9999999999999999999"},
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
    EXPECT_TRUE(parseJson(" [1, \"two\", true, null] ").has_value());
}

TEST(Json, RefusesNestingDeepEnoughToRunTheStackOut)
{
    const auto nested = [](std::size_t levels) { return std::string(levels, '[') + std::string(levels, ']'); };
    EXPECT_TRUE(parseJson(nested(512)).has_value());
    EXPECT_FALSE(parseJson(nested(513)).has_value());
    EXPECT_FALSE(parseJson(nested(200000)).has_value());
    EXPECT_FALSE(parseJson("{\"a\":" + nested(600) + "}").has_value());
    // Brackets inside texts, escaped quotes included, are not nesting.
    EXPECT_TRUE(parseJson(R"({"a":")" + std::string(1000, '[') + R"(\"[","b":"]]"})").has_value());
}

TEST(Json, WritesDecimalsWithTheirExactDigits)
{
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
    EXPECT_EQ(back->at("fine").get<Decimal>(), *Decimal::parse("0.1234567890123456789012345"));
    EXPECT_EQ(back->at("long").get<Decimal>(), *Decimal::parse("-9999999999999999999"));
}

TEST(Json, ReadingADecimalAcceptsOnlyNumbers)
{
    for (const char* text : {"\"12\"", "true", "null", "[]"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(parseJson(text)->get<Decimal>(), nlohmann::json::type_error);
    }
    EXPECT_FALSE(isJsonNumber(Json(true)));
    EXPECT_EQ(jsonNumberText(Json(true)), std::nullopt);
}

}  // namespace
}  // namespace tarnel
