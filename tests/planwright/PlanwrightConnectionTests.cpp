/*
 * Checks how a connection is turned into JSON and read back, without a client or server. Writing
 * yields ten keys, and reading is strict about the addresses, tokens, expiry and payments but lets
 * certain later grants be absent or null. A document of the wrong shape ends in a JSON exception
 * instead of a half-filled connection.
 */
#include "core/planwright/PlanwrightConnection.h"

#include "core/common/Json.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace tarnel {
namespace {

// Neighbouring flags differ, so one read back from the key next to it would break the equality
// check.
PlanwrightConnection sample()
{
    return {"https://planwright.example",
            "refresh-1",
            "access-1",
            Date::fromReferenceSeconds(800000000.5),
            true,
            false,
            true,
            false,
            true,
            false};
}

// Text that does not parse is reported as a failure here, so a typing mistake in a test document
// cannot pass for a refusal by the reader.
Json stored(std::string_view text)
{
    auto json = parseJson(text);
    EXPECT_TRUE(json.has_value()) << text;
    return json.value_or(Json());
}

// The round trip goes through written text, so the number format is covered too; the half second
// is exact in binary and must come back unchanged.
TEST(PlanwrightConnection, WritesAllTenKeysAndReadsBackEqual)
{
    const Json json = sample();
    EXPECT_EQ(json.size(), 10u);
    EXPECT_EQ(json.at("baseURL"), "https://planwright.example");
    EXPECT_DOUBLE_EQ(json.at("accessExpires").get<double>(), 800000000.5);
    EXPECT_EQ(json.at("leadloomCapture"), false);
    const auto back = stored(writeJson(json)).get<PlanwrightConnection>();
    EXPECT_EQ(back, sample());
}

// A null assistant reads as false just like the absent zoho and leadloomCapture.
TEST(PlanwrightConnection, MissingLaterGrantsReadAsFalse)
{
    const auto read = stored(R"({"baseURL":"https://p.example","refreshToken":"r","accessToken":"a",
        "accessExpires":1.5,"payments":true,"assistant":null,"designs":true,"salesOrders":false})")
                          .get<PlanwrightConnection>();
    EXPECT_TRUE(read.payments);
    EXPECT_FALSE(read.assistant);
    EXPECT_TRUE(read.designs);
    EXPECT_FALSE(read.zoho);
    EXPECT_FALSE(read.leadloomCapture);
}

// A double near 803 million has steps of about 0.0000001, so the last digits cannot be kept; the
// tolerance of 0.00001 allows for that.
TEST(PlanwrightConnection, ExpiryWithManyFractionDigitsIsRead)
{
    const auto read = stored(R"({"baseURL":"https://p.example","refreshToken":"r","accessToken":"a",
        "accessExpires":803123456.123456789,"payments":true})")
                          .get<PlanwrightConnection>();
    EXPECT_NEAR(read.accessExpires.referenceSeconds, 803123456.123456789, 1e-5);
}

// Each document breaks one rule, such as a missing or empty baseURL, or an expiry given as text. A
// null payments is refused although a null assistant is accepted, and a later grant that is
// present must still be a boolean, so zoho as 1 fails.
TEST(PlanwrightConnection, RefusesDocumentsThatBreakTheRequiredShape)
{
    const char* const documents[] = {
        R"({"baseURL":"https://p.example","refreshToken":"r","accessToken":"a","accessExpires":1})",
        R"({"refreshToken":"r","accessToken":"a","accessExpires":1,"payments":true})",
        R"({"baseURL":"","refreshToken":"r","accessToken":"a","accessExpires":1,"payments":true})",
        R"({"baseURL":"https://p.example","refreshToken":7,"accessToken":"a","accessExpires":1,"payments":true})",
        R"({"baseURL":"https://p.example","refreshToken":"r","accessToken":"a","accessExpires":"1","payments":true})",
        R"({"baseURL":"https://p.example","refreshToken":"r","accessToken":"a","accessExpires":1,"payments":"true"})",
        R"({"baseURL":"https://p.example","refreshToken":"r","accessToken":"a","accessExpires":1,"payments":null})",
        R"({"baseURL":"https://p.example","refreshToken":"r","accessToken":"a","accessExpires":1,"payments":true,"zoho":1})",
        R"(["https://p.example"])",
    };
    for (const char* document : documents) {
        SCOPED_TRACE(document);
        EXPECT_THROW(stored(document).get<PlanwrightConnection>(), Json::exception);
    }
}

}  // namespace
}  // namespace tarnel
