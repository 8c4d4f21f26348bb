#include "core/common/JSONValue.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace tarnel {
namespace {

Json value(const char* text) { return *parseJson(text); }

TEST(JSONValue, StringReadsTextAndNumbersOnly)
{
    EXPECT_EQ(JSONValue::string(nullptr), std::nullopt);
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
        }
    }
}

TEST(JSONValue, BooleanNeverReadsNumbers)
{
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
    EXPECT_EQ(JSONValue::member(value("[1]"), "id"), nullptr);
}

TEST(JSONValue, ObjectListTakesOnlyListsOfObjects)
{
    const Json object = value(R"({"empty": [], "objects": [{}, {"a": 1}], "mixed": [{}, 1], "object": {}})");
    ASSERT_NE(JSONValue::objectList(object, "empty"), nullptr);
    EXPECT_TRUE(JSONValue::objectList(object, "empty")->empty());
    ASSERT_NE(JSONValue::objectList(object, "objects"), nullptr);
    EXPECT_EQ(JSONValue::objectList(object, "objects")->size(), 2u);
    EXPECT_EQ(JSONValue::objectList(object, "mixed"), nullptr);
    EXPECT_EQ(JSONValue::objectList(object, "object"), nullptr);
    EXPECT_EQ(JSONValue::objectList(object, "missing"), nullptr);
}

}  // namespace
}  // namespace tarnel
