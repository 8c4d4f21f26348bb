/*
 * Holds JsonNumber, which works on the bare text of one number, to the readers of a parsed
 * document. Each token is put into a one-element array and parsed, and the text, Decimal, lenient
 * value and date taken from that element must equal what JsonNumber gives for the token alone. The
 * second test compares only whether a token is accepted. The parser is the reference, so a change
 * that moves both sides alike passes unnoticed here.
 */
#include "core/common/JsonNumber.h"

#include "core/common/JSONValue.h"
#include "core/common/Json.h"
#include "core/common/StoredJson.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace tarnel {
namespace {

// A number read from its own text gives what the readers of the parsed document give for it.
TEST(JsonNumberTest, ReadsEveryNumberAsTheParsedDocumentReadsIt)
{
    // Several tokens sit on both sides of an edge: 9223372036854775807 and ...808 around the
    // signed 64-bit limit, 18446744073709551615 and ...616 around the unsigned one.
    const char* tokens[] = {"0",
                            "-0",
                            "7",
                            "-7",
                            "0.1",
                            "12.50",
                            "-0.0",
                            "0.000",
                            "0e5",
                            "-0E-3",
                            "1e3",
                            "1.5E-2",
                            "125.5",
                            "9223372036854775807",
                            "-9223372036854775808",
                            "9223372036854775808",
                            "18446744073709551615",
                            "18446744073709551616",
                            "99999999999999999999",
                            "100000000000000000000",
                            "1234567890123456789012345678901234567890",
                            "0.1234567890123456789012345678901234567",
                            "0.30000000000000004",
                            "757382400.125",
                            "757382400.12345678901234567890123456789",
                            "1e-400",
                            "-4.9e-324",
                            "1.7976931348623157e308",
                            "123456789012345.6",
                            "0.000000000000000000000000000000000000012"};
    for (const char* token : tokens) {
        SCOPED_TRACE(token);
        const auto parsed = parseJson(std::string("[") + token + "]");
        ASSERT_TRUE(parsed);
        ASSERT_TRUE(JsonNumber::accepts(token));
        const Json& number = parsed->at(0);
        EXPECT_EQ(JsonNumber::text(token), jsonNumberText(number).value());
        EXPECT_EQ(JsonNumber::value(token), number.get<Decimal>());
        // The printed digits are compared as well, so two Decimals that count as equal but print
        // differently still fail.
        EXPECT_EQ(JsonNumber::value(token).toString(), number.get<Decimal>().toString());
        EXPECT_EQ(JsonNumber::lenientValue(token), JSONValue::number(&number));
        // Stays empty when the stored form is refused, so JsonNumber::date must then give no date
        // rather than throw.
        std::optional<Date> stored;
        try {
            stored = stored::date(number);
        } catch (const stored::StoredFormError&) {
        }
        EXPECT_EQ(JsonNumber::date(token), stored);
    }
}

TEST(JsonNumberTest, AcceptsExactlyTheNumbersTheParserAccepts)
{
    // 400 nines lie beyond the largest double, about 1.8e308, while 300 nines lie below it.
    const std::string hugeInteger(400, '9');
    const std::string longInteger(300, '9');
    const char* tokens[] = {"-",     "01",     "1.",    ".5",    "+1",  "1e",     "1e+", "0x10",
                            "1e400", "-1e400", "1E308", "2e308", "NaN", "1.0e-5", "--1", "1e-99999"};
    for (const std::string& token : {hugeInteger, longInteger}) {
        EXPECT_EQ(JsonNumber::accepts(token), parseJson("[" + token + "]").has_value()) << token;
    }
    for (const char* token : tokens) {
        EXPECT_EQ(JsonNumber::accepts(token), parseJson(std::string("[") + token + "]").has_value()) << token;
    }
}

}  // namespace
}  // namespace tarnel
