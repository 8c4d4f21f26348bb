/*
 * Feeds hand-written JSON straight to the readers of designs, shipping estimates, address
 * suggestions and account answers, without a client or server. The design and shipping tests start
 * from one good answer, built anew by design() or shipping(), and swap a single member per table
 * row, so a wrong result points to that member. A reader answers with a value or with nothing, and
 * the tests pin down which faults cost the whole record and which cost one optional member.
 */
#include "core/common/Json.h"
#include "core/planwright/AddressSuggestion.h"
#include "core/planwright/LinkedDesign.h"
#include "core/planwright/PlanwrightAccount.h"
#include "core/planwright/PlanwrightText.h"
#include "core/planwright/ShippingEstimate.h"
#include "support/PlanwrightClientFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace tarnel {
namespace {

using testing::parsedJson;

constexpr std::string_view base = "https://planwright.example";

// The padded texts, the fractional itemCount and the fraction of a second are needed:
// ReadsEveryMember expects the texts trimmed, the count cut to a whole number and the fraction
// kept.
Json design()
{
    return parsedJson(
        R"({"id":"d-1","name":"  Kitchen  ","customer":" Ada ","url":"https://planwright.example/designs/d-1",
        "match":"estimate","updatedAt":"2026-03-01T10:00:00.250Z","room":{"width":144,"depth":126},
        "itemCount":3.9,"booksQuote":{"number":"EST-00042"}})");
}

TEST(LinkedDesign, ReadsEveryMember)
{
    const auto read = LinkedDesign::read(design(), base);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->name, "Kitchen");
    EXPECT_EQ(read->customer, "Ada");
    EXPECT_EQ(read->match, LinkedDesign::Match::estimate);
    EXPECT_EQ(read->reason(), "Made for this quote");
    // 3.9 is cut to 3, not rounded to 4.
    EXPECT_EQ(read->itemCount, 3);
    EXPECT_EQ(read->booksQuoteNumber, "EST-00042");
    ASSERT_TRUE(read->updatedAt);
    // Seconds since 2001-01-01 UTC: 9190 days of 86400 seconds make 794016000, 10 hours add 36000,
    // and the fraction .250 stays.
    EXPECT_NEAR(read->updatedAt->referenceSeconds, 794052000.25, 1e-3);
    // The room is given in inches and shown in feet: 144 / 12 = 12 and 126 / 12 = 10.5.
    EXPECT_EQ(read->summary(), "12\u2032 \u00d7 10.5\u2032 room \u00b7 3 items");
}

// One member of a good answer replaced by a bad value.
struct MemberRow {
    const char* name;
    const char* key;
    Json value;
};

TEST(LinkedDesign, DropsDesignsWithWrongShapedMembers)
{
    // A design's url must share scheme, host and port with base, and a user name in it is refused
    // even when the host is right. The match text is compared with case.
    const MemberRow rows[] = {
        {"other port", "url", "https://planwright.example:8443/d"},
        {"other scheme", "url", "http://planwright.example/d"},
        {"user name", "url", "https://eve@planwright.example/d"},
        {"other host", "url", "https://evil.example/d"},
        {"url not text", "url", Json::array()},
        {"id of 65 bytes", "id", std::string(65, 'a')},
        {"empty id", "id", ""},
        {"match in capitals", "match", "Estimate"},
        {"blank name", "name", "   "},
        {"name an object", "name", Json::object()},
    };
    for (const MemberRow& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh design per row keeps the previous row's bad value from spoiling this one.
        Json json = design();
        json[row.key] = row.value;
        EXPECT_FALSE(LinkedDesign::read(json, base));
    }
    EXPECT_FALSE(LinkedDesign::read(parsedJson("[]"), base));
}

TEST(LinkedDesign, OptionalMembersOfTheWrongShapeReadAsAbsent)
{
    Json json = design();
    // A width of 0 makes the whole room absent, although the depth is good.
    json["room"] = parsedJson(R"({"width":0,"depth":10})");
    json["itemCount"] = -1;
    json["updatedAt"] = "yesterday";
    json["booksQuote"] = parsedJson(R"({"number":""})");
    const auto read = LinkedDesign::read(json, base);
    ASSERT_TRUE(read);
    EXPECT_FALSE(read->room);
    EXPECT_FALSE(read->itemCount);
    EXPECT_FALSE(read->updatedAt);
    EXPECT_FALSE(read->booksQuoteNumber);
    // Without a room or a count the summary has no parts, so it is empty.
    EXPECT_EQ(read->summary(), "");

    // Zero is a real count, unlike -1, and is shown. The room is still unreadable, so the count
    // stands alone without a separator.
    json["itemCount"] = 0;
    json["updatedAt"] = "2026-03-01T10:00:00+02:00";
    EXPECT_EQ(LinkedDesign::read(json, base)->summary(), "0 items");
    EXPECT_TRUE(LinkedDesign::read(json, base)->updatedAt);
}

TEST(LinkedDesign, SameOriginComparesEffectivePortsAndIgnoresCase)
{
    // 443 is the default port of https, so naming it changes nothing. The path plays no part
    // either.
    EXPECT_TRUE(LinkedDesign::sameOrigin("https://PLANWRIGHT.example:443/x", "https://planwright.example"));
    EXPECT_TRUE(LinkedDesign::sameOrigin("HTTPS://planwright.example/x", "https://planwright.example/"));
    EXPECT_TRUE(LinkedDesign::sameOrigin("http://127.0.0.1:8080/x", "http://127.0.0.1:8080"));
    EXPECT_FALSE(LinkedDesign::sameOrigin("http://127.0.0.1:8081/x", "http://127.0.0.1:8080"));
    // A relative address has no origin of its own, so it matches nothing.
    EXPECT_FALSE(LinkedDesign::sameOrigin("/relative", "https://planwright.example"));
}

// The numbers agree with each other: 12 miles at 4 dollars make 48, below the minimum of 75, so
// the amount is 75 and minimumApplied is true.
Json shipping()
{
    return parsedJson(R"({"currency":"USD","origin":" Warehouse ","destination":"1 Main St","miles":12,
        "dollarsPerMile":4,"amount":75,"minimum":75,"minimumApplied":true})");
}

TEST(ShippingEstimate, ReadsAndSummarises)
{
    const testing::EnglishLocale english;
    const auto read = ShippingEstimate::read(shipping());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->origin, "Warehouse");
    EXPECT_TRUE(read->isMinimum);
    EXPECT_EQ(read->summary(),
              "12 driving miles from Warehouse at $4.00 a mile, under the $75.00 minimum delivery charge: $75.00");
}

TEST(ShippingEstimate, RefusesAnswersOutsideTheRules)
{
    // One bad row refuses the whole estimate. nullptr becomes a JSON null, which counts as no
    // currency. A rate of 0 is refused, while 0 miles is accepted in the next test.
    const MemberRow rows[] = {
        {"other currency", "currency", "usd"},
        {"currency missing", "currency", nullptr},
        {"no charge per mile", "dollarsPerMile", 0},
        {"too many miles", "miles", 10001},
        {"negative amount", "amount", -1},
        {"minimum text", "minimum", "cheap"},
        {"minimumApplied a number", "minimumApplied", 1},
        {"empty origin", "origin", "  "},
        {"long destination", "destination", std::string(301, 'x')},
    };
    for (const MemberRow& row : rows) {
        SCOPED_TRACE(row.name);
        Json json = shipping();
        json[row.key] = row.value;
        EXPECT_FALSE(ShippingEstimate::read(json));
    }
}

TEST(ShippingEstimate, NullMinimumIsNoMinimumAndZeroMilesIsAccepted)
{
    Json json = shipping();
    json["minimum"] = nullptr;
    json["miles"] = 0;
    // Text is tolerated here where the number 1 is refused above, and isMinimum still ends up
    // false.
    json["minimumApplied"] = "TRUE";
    const auto read = ShippingEstimate::read(json);
    ASSERT_TRUE(read);
    EXPECT_FALSE(read->minimum);
    EXPECT_FALSE(read->isMinimum);
}

TEST(ShippingEstimate, DestinationAddressJoinsLinesWithSingleBlanks)
{
    // Runs of blanks and tabs shrink to one space, the blank line disappears, and the two lines
    // left are joined by a comma.
    EXPECT_EQ(ShippingEstimate::address("  12  Main\tSt \n\n Springfield \r\n"), "12 Main St, Springfield");
    EXPECT_FALSE(ShippingEstimate::address("ab"));
    EXPECT_FALSE(ShippingEstimate::address(std::string(301, 'x')));
    // 300 characters still pass; one more is refused above.
    EXPECT_TRUE(ShippingEstimate::address(std::string(300, 'x')));
    // A control character refuses the address instead of being turned into a blank.
    EXPECT_FALSE(ShippingEstimate::address("12 Main\x01St"));
}

TEST(AddressSuggestion, InputAndIdentifiers)
{
    EXPECT_EQ(AddressSuggestion::input("   12   Main\n"), "12 Main");
    EXPECT_FALSE(AddressSuggestion::input("ab"));
    EXPECT_FALSE(AddressSuggestion::input(std::string(201, 'x')));
    EXPECT_TRUE(AddressSuggestion::isPlaceID("ChIJ_abc-123"));
    EXPECT_FALSE(AddressSuggestion::isPlaceID("ChIJ.abc123"));
    EXPECT_FALSE(AddressSuggestion::isPlaceID("ChIJ abc123"));
    EXPECT_FALSE(AddressSuggestion::isPlaceID("short"));
    const std::string session = AddressSuggestion::newSession();
    EXPECT_EQ(session.size(), 36u);
    EXPECT_TRUE(AddressSuggestion::isSession(session));
    EXPECT_NE(session, AddressSuggestion::newSession());
    // Any hexadecimal letters in a session are capitals.
    EXPECT_EQ(session.find_first_of("abcdef"), std::string::npos);
}

TEST(AddressSuggestion, ReadsAndDropsUnreadableSuggestions)
{
    // The number 7 is read as the text "7", so a numeric second line does not cost the suggestion.
    EXPECT_EQ(AddressSuggestion::read(parsedJson(R"({"placeId":"ChIJ_abc-123","main":" 1 Main St ","secondary":7})")),
              (AddressSuggestion{"ChIJ_abc-123", "1 Main St", "7"}));
    EXPECT_FALSE(AddressSuggestion::read(parsedJson(R"({"placeId":"ChIJ.abc123","main":"1 Main St"})")));
    EXPECT_FALSE(AddressSuggestion::read(parsedJson(R"({"placeId":"ChIJ_abc-123","main":" "})")));
    EXPECT_FALSE(AddressSuggestion::read(parsedJson(R"("ChIJ_abc-123")")));
}

TEST(PlanwrightAccount, ReadsTheAccountAnswer)
{
    const auto account = PlanwrightAccount::read(parsedJson(R"({"email":" a@b.example","booksOrganizationId":123,
        "configured":"true","canOverride":"true","assistant":"Ada","rep":{"name":"Bo","phone":" ","email":""}})"));
    // The email keeps its leading blank, while the numeric organization ID becomes text. The text
    // "true" is enough for configured but not for canOverride. A rep whose phone and email are
    // both blank is dropped, even with a name.
    EXPECT_EQ(account.email, " a@b.example");
    EXPECT_EQ(account.booksOrganizationID, "123");
    EXPECT_FALSE(account.booksOrganizationName);
    EXPECT_TRUE(account.configured);
    EXPECT_FALSE(account.canOverride);
    EXPECT_FALSE(account.rep);
    EXPECT_EQ(PlanwrightAccount::assistantName(account), "Ada");
}

TEST(PlanwrightAccount, AssistantNameFallsBackToTheGenericName)
{
    PlanwrightAccount account;
    EXPECT_EQ(PlanwrightAccount::assistantName(std::nullopt), "Brimmoral's AI");
    EXPECT_EQ(PlanwrightAccount::assistantName(account), "Brimmoral's AI");
    account.assistant = std::string(41, 'x');
    EXPECT_EQ(PlanwrightAccount::assistantName(account), "Brimmoral's AI");
    account.assistant = " \n \t ";
    EXPECT_EQ(PlanwrightAccount::assistantName(account), "Brimmoral's AI");
    // Line breaks and repeated blanks inside the name shrink to one space, so it fits on one line.
    account.assistant = "  Kitchen\n  helper ";
    EXPECT_EQ(PlanwrightAccount::assistantName(account), "Kitchen helper");
}

}  // namespace
}  // namespace tarnel
