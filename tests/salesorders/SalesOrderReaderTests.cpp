/*
 * Checks how loosely typed JSON turns into texts, identifiers, numbers and dates, and how entries
 * and the pipeline's tiles are built on such values. The field readers take a pointer, where
 * nullptr is a missing key, and answer bad input with an empty value, false or nullopt. The entry
 * tests then show which bad fields fall back and which one drops the entry. One test changes the
 * time zone of the process and puts it back.
 */
#include "core/common/Json.h"
#include "core/salesorders/SalesOrderDay.h"
#include "core/salesorders/SalesOrderJSON.h"
#include "core/salesorders/SalesOrderPipeline.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace tarnel::testing {
namespace {

Json parsed(const std::string& text) { return parseJson(text).value(); }

TEST(SalesOrderJSONReaders, TextsAreTrimmedThenCutOrRefusedByTheirMeasure)
{
    const Json spaced = " \n caf\u00E9s\u0301 \t";
    // The limit counts visible characters: the s and its combining accent are one, so the trimmed
    // text has five. A limit of 4 drops both code points together and leaves no stray accent.
    EXPECT_EQ(SalesOrderJSON::text(&spaced, 4), "caf\u00E9");
    EXPECT_EQ(SalesOrderJSON::text(&spaced, 5), "caf\u00E9s\u0301");
    const Json number = 12.5;
    EXPECT_EQ(SalesOrderJSON::text(&number, 10), "12.5");
    EXPECT_EQ(SalesOrderJSON::text(nullptr, 10), "");
    EXPECT_EQ(SalesOrderJSON::optionalText(nullptr, 10), std::nullopt);
    const Json blank = "   ";
    EXPECT_EQ(SalesOrderJSON::optionalText(&blank, 10), std::nullopt);

    // Five UTF-16 units: an astral character counts twice.
    const Json astral = " ab\U0001F600c ";
    EXPECT_EQ(SalesOrderJSON::whole(&astral, 5), "ab\U0001F600c");
    // whole() refuses a text that is too long where text() would cut it, and it does not turn a
    // number into text.
    EXPECT_EQ(SalesOrderJSON::whole(&astral, 4), std::nullopt);
    EXPECT_EQ(SalesOrderJSON::whole(&number, 10), std::nullopt);
    EXPECT_EQ(SalesOrderJSON::whole(nullptr, 10), std::nullopt);

    const Json null = nullptr;
    EXPECT_EQ(SalesOrderJSON::absentOr(nullptr, 3), "");
    // A missing key and an explicit null both count as absent and give an empty text; a wrong type
    // or an overlong text gives nullopt.
    EXPECT_EQ(SalesOrderJSON::absentOr(&null, 3), "");
    EXPECT_EQ(SalesOrderJSON::absentOr(&astral, 4), std::nullopt);
    for (const Json& bad : {Json(true), Json(1), Json::array(), Json::object()})
        EXPECT_EQ(SalesOrderJSON::absentOr(&bad, 10), std::nullopt) << bad.dump();
}

TEST(SalesOrderJSONReaders, IdentifiersAreDigitTextsOnly)
{
    const struct {
        Json value;
        std::optional<std::string> read;
    } cases[] = {
        {" 0123 ", "0123"}, {"12", "12"}, {std::string(40, '9'), std::string(40, '9')}, {std::string(41, '9'), {}},
        {"", {}},           {"12a3", {}}, {123, {}},   {"\u0661\u0662", {}},
    };
    for (const auto& each : cases) EXPECT_EQ(SalesOrderJSON::identifier(&each.value), each.read) << each.value.dump();
}

TEST(SalesOrderJSONReaders, NumbersCountsDatesAndFlags)
{
    const auto count = [](const char* text) {
        const Json value = parsed(text);
        return SalesOrderJSON::count(&value);
    };
    // Counts run from 0 to 100000, and values outside are refused, not clamped. A fraction is cut,
    // so 2.9 gives 2, and digits in a text are accepted, but a boolean is not.
    EXPECT_EQ(count("-1"), std::nullopt);
    EXPECT_EQ(count("100001"), std::nullopt);
    EXPECT_EQ(count("true"), std::nullopt);
    EXPECT_EQ(count("\"x\""), std::nullopt);
    EXPECT_EQ(count("2.9"), 2);
    EXPECT_EQ(count("\"3\""), 3);
    EXPECT_EQ(count("100000"), 100000);
    const Json three = 3.0;
    const Json half = 3.5;
    EXPECT_EQ(SalesOrderJSON::wholeNumber(&three), 3);
    EXPECT_EQ(SalesOrderJSON::wholeNumber(&half), std::nullopt);
    EXPECT_EQ(SalesOrderJSON::count(&half), 3);

    const Json zero = 0;
    const Json one = 1;
    // Dates are milliseconds since 1970, as 1 reading as 0.001 seconds shows. This is the last
    // millisecond of the year 9999 in UTC; one more is refused, and 0 means no date.
    const Json last = std::int64_t{253402300799999};
    const Json beyond = std::int64_t{253402300800000};
    const Json asText = "1000";
    EXPECT_EQ(SalesOrderJSON::date(&zero), std::nullopt);
    EXPECT_NEAR(SalesOrderJSON::date(&one)->unixSeconds(), 0.001, 1e-6);
    EXPECT_TRUE(SalesOrderJSON::date(&last));
    EXPECT_EQ(SalesOrderJSON::date(&beyond), std::nullopt);
    EXPECT_DOUBLE_EQ(SalesOrderJSON::date(&asText)->unixSeconds(), 1.0);

    const Json yes = true;
    const Json word = "true";
    EXPECT_TRUE(SalesOrderJSON::flag(&yes));
    EXPECT_FALSE(SalesOrderJSON::flag(&one));
    EXPECT_FALSE(SalesOrderJSON::flag(&word));
    EXPECT_FALSE(SalesOrderJSON::flag(nullptr));
}

TEST(SalesOrderJSONReaders, ThreeOutcomeReadersTellMissingFromInvalid)
{
    const Json null = nullptr;
    const auto amount = [](const Json& value) { return SalesOrderJSON::amountOrNull(&value); };
    // The outer optional is empty for invalid input, the inner one for a missing or null value.
    // std::in_place builds a filled outer optional around an empty inner one, which std::nullopt
    // would not.
    EXPECT_EQ(amount(0), std::optional(std::optional(Decimal(0))));
    EXPECT_EQ(amount(parsed("12.50")), std::optional(std::optional(*Decimal::parse("12.5"))));
    EXPECT_EQ(amount(null), std::optional<std::optional<Decimal>>(std::in_place));
    EXPECT_EQ(SalesOrderJSON::amountOrNull(nullptr), std::optional<std::optional<Decimal>>(std::in_place));
    for (const Json& bad : {parsed("-0.01"), Json("150"), Json(true), Json::array(), Json::object()})
        EXPECT_EQ(amount(bad), std::nullopt) << bad.dump();

    const auto id = [](const Json& value) { return SalesOrderJSON::idOrNull(&value); };
    EXPECT_EQ(id(" 42 "), std::optional(std::optional<std::string>("42")));
    EXPECT_EQ(id(null), std::optional<std::optional<std::string>>(std::in_place));
    for (const Json& bad : {Json(42), Json("4x"), Json(""), Json(false)}) EXPECT_EQ(id(bad), std::nullopt) << bad.dump();
}

TEST(SalesOrderJSONReaders, RealDays)
{
    for (const char* real : {"2024-02-29", "0001-01-01", "9999-12-31", "2023-12-31"})
        EXPECT_TRUE(SalesOrderJSON::isDate(real)) << real;
    // 2023 is no leap year, year 0000 is refused, and the shape is strict: two-digit months, ASCII
    // digits, no leading space and no time.
    for (const char* unreal : {"2023-02-29", "2023-13-01", "0000-01-01", "2023-02-30", " 2024-01-01", "2024-1-01",
                               "2024-01-01T00", "\u0662\u0660\u0662\u0664-01-01", ""})
        EXPECT_FALSE(SalesOrderDay::isReal(unreal)) << unreal;
}

TEST(SalesOrderDays, TheLocalDayFollowsTheComputersZone)
{
    const char* before = getenv("TZ");
    // The value is copied because setenv may invalidate the pointer from getenv.
    const std::string kept = before ? before : "";
    setenv("TZ", "America/Chicago", 1);
    tzset();
    // 2026-03-01 05:30 UTC is still February 28 in Chicago; 06:30 UTC is past local midnight.
    const Date lateEvening = Date::fromUnixSeconds(1772343000);
    EXPECT_EQ(SalesOrderDay::local(lateEvening), "2026-02-28");
    EXPECT_EQ(SalesOrderDay::local(lateEvening.advanced(3600)), "2026-03-01");
    // TZ belongs to the whole process, so later tests need the old value back. A variable that was
    // unset is removed again, since an empty TZ is not the same as none, and tzset() makes the C
    // library take up the change.
    if (before) setenv("TZ", kept.c_str(), 1);
    else unsetenv("TZ");
    tzset();
}

TEST(SalesOrderEntries, OnlyTheQuoteIdentifierDropsAnEntry)
{
    EXPECT_FALSE(SalesOrderEntry::read(parsed(R"({"estimateId":11})")));
    EXPECT_FALSE(SalesOrderEntry::read(parsed(R"({"estimateId":""})")));
    EXPECT_FALSE(SalesOrderEntry::read(parsed(R"({"estimateId":"1a"})")));
    EXPECT_FALSE(SalesOrderEntry::read(parsed("[]")));

    // One entry mixes readable and bad fields: the text 3 and the number 2.9 become counts, the
    // blank number and the negative time become nullopt, and the numeric name becomes text.
    const auto entry = SalesOrderEntry::read(parsed(R"({"estimateId":" 0042 ","state":" ready\n","errors":"3",
        "warnings":2.9,"salesOrderNumber":"  ","updatedAt":-5,"paidAt":1000,"customerName":7})"));
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->estimateID, "0042");
    EXPECT_EQ(entry->state, SalesOrderState::ready);
    EXPECT_EQ(entry->errors, 3);
    EXPECT_EQ(entry->warnings, 2);
    EXPECT_EQ(entry->salesOrderNumber, std::nullopt);
    EXPECT_EQ(entry->updatedAt, std::nullopt);
    EXPECT_DOUBLE_EQ(entry->paidAt->unixSeconds(), 1.0);
    EXPECT_EQ(entry->customerName, "7");

    // State names must match in case, and one that does not becomes unknown without dropping the
    // entry.
    for (const char* state : {"READY", "Submitted", "nope", ""})
        EXPECT_EQ(SalesOrderEntry::read({{"estimateId", "1"}, {"state", state}})->state, SalesOrderState::unknown);
    for (const char* errors : {"-1", "100001", "true", "\"x\""})
        EXPECT_EQ(SalesOrderEntry::read({{"estimateId", "1"}, {"errors", parsed(errors)}})->errors, 0);
}

TEST(SalesOrderEntries, Summaries)
{
    // Counts of zero are left out of the summary, and 1 takes the singular.
    SalesOrderEntry entry{"1", "QT-1", "", SalesOrderState::uncertain, 1, 3, std::nullopt, {}, {}};
    EXPECT_EQ(entry.summary(), "Waiting on Books \u00B7 1 error \u00B7 3 warnings");
    entry.state = SalesOrderState::checking;
    entry.errors = entry.warnings = 0;
    EXPECT_EQ(entry.summary(), "Checking");
    entry.state = SalesOrderState::submitted;
    entry.salesOrderNumber = "SO-9";
    entry.errors = 2;
    entry.warnings = 1;
    EXPECT_EQ(entry.summary(), "Submitted \u00B7 SO-9 \u00B7 2 errors \u00B7 1 warning");
    EXPECT_EQ(label(SalesOrderState::unchecked), "Paid \u00B7 not checked");
}

TEST(SalesOrderPipelines, TilesCountEveryStateButUnknown)
{
    SalesOrderPipeline pipeline{"7", {}, false};
    for (const SalesOrderState state : SalesOrderStates::allCases)
        pipeline.entries.push_back({"1", "", "", state, 0, 0, {}, {}, {}});
    // The counts add up to seven because the third tile gathers four states. Order and tone are
    // compared too, so changing either breaks this test.
    const std::vector<SalesOrderPipeline::Tile> tiles{{"Paid, to check", 1, SalesOrderPipeline::Tile::Tone::info},
                                                      {"Blocked", 1, SalesOrderPipeline::Tile::Tone::error},
                                                      {"Ready to submit", 4, SalesOrderPipeline::Tile::Tone::warning},
                                                      {"Submitted", 1, SalesOrderPipeline::Tile::Tone::pass}};
    EXPECT_EQ(pipeline.tiles(), tiles);

    pipeline.entries.assign(3, {"1", "", "", SalesOrderState::unknown, 0, 0, {}, {}, {}});
    // Tiles stay at zero instead of disappearing, and unknown entries land in none of them.
    const auto unknownOnly = pipeline.tiles();
    ASSERT_EQ(unknownOnly.size(), 4u);
    for (const auto& tile : unknownOnly) EXPECT_EQ(tile.count, 0);
    EXPECT_EQ(toneFromRaw("warning"), SalesOrderPipeline::Tile::Tone::warning);
    EXPECT_EQ(toneFromRaw("Warning"), std::nullopt);
}

}  // namespace
}  // namespace tarnel::testing
