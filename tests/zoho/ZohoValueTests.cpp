// Relay values, Zoho identifiers and write outcomes.
#include "core/common/TarnelError.h"
#include "core/zoho/CRMRequestError.h"
#include "core/common/JSONValue.h"
#include "core/zoho/CRMValue.h"
#include "core/zoho/ZohoRelay.h"
#include "zoho/ZohoRelayFixture.h"

#include <nlohmann/json.hpp>

namespace tarnel::testing {
namespace {

TEST(ZohoRelayServiceTest, OnlyTheThreeLowerCaseRawTextsAreServices)
{
    // Each service goes out through rawValue and back through zohoRelayServiceFromRaw, so the two
    // mappings must stay inverse.
    for (const auto service : {ZohoRelayService::books, ZohoRelayService::inventory, ZohoRelayService::crm}) {
        EXPECT_EQ(zohoRelayServiceFromRaw(rawValue(service)), service);
    }
    // Matching is exact: a capital, an empty text or a trailing space gives nullopt, with no
    // trimming or case folding.
    for (const char* raw : {"Books", "", "CRM", "books "}) EXPECT_EQ(zohoRelayServiceFromRaw(raw), std::nullopt) << raw;
}

TEST(ZohoRelayRequestTest, QueryItemsCountInOrderAndAnAbsentValueIsNotAnEmptyOne)
{
    // The same pair appears twice on purpose: a map or set would collapse it to one item, and the
    // size check below expects 2.
    const ZohoRelayRequest request{ZohoRelayService::books, "GET", "contacts", "1", {{"a", "1"}, {"a", "1"}}, {}};
    ZohoRelayRequest swapped = request;
    swapped.query = {{"b", "2"}, {"a", "1"}};
    ZohoRelayRequest reordered = swapped;
    // Holds the same pairs as swapped, so only their order can make the two requests unequal.
    reordered.query = {{"a", "1"}, {"b", "2"}};
    EXPECT_EQ(request.query.size(), 2u);
    EXPECT_NE(swapped, reordered);
    EXPECT_NE((ZohoQueryItem{"a", std::nullopt}), (ZohoQueryItem{"a", ""}));
}

TEST(ZohoRelayTextTest, NamesTheProductToReconnectOnThePlanwright)
{
    const std::string host = planwrightProductionHost();
    EXPECT_EQ(ZohoRelayText::reconnectBooks(),
              "Reconnect Zoho Books in the Planwright (" + host + " \u203A Account \u203A Zoho Books), then try again.");
    EXPECT_EQ(ZohoRelayText::reconnectCRM(),
              "Reconnect Zoho CRM in the Planwright (" + host + " \u203A Account \u203A Zoho CRM), then try again.");
}

TEST(CRMValueTest, AnIdentifierIsPlainASCIIDigits)
{
    for (const char* text : {"007", "1", "460000000012345"}) EXPECT_TRUE(CRMValue::isID(text)) << text;
    // The last two entries are Arabic-Indic and fullwidth digits: Unicode counts them as digits,
    // but only 0 to 9 may pass.
    for (const char* text : {"", " 123", "12a", "+1", "1.0", "\u0661\u0662", "\uff11"}) {
        EXPECT_FALSE(CRMValue::isID(text)) << text;
    }
}

TEST(CRMValueTest, ReadsAnIdentifierFromTextOrANumber)
{
    // The big value exceeds 2^53, so a detour through double would change its last digits; it
    // still fits a signed 64-bit integer.
    const Json answer = parsed(R"({"text":"42","number":42,"big":4600000000123456789,"flag":true,"empty":"",
                                   "letters":"4a","object":{}})");
    EXPECT_EQ(CRMValue::id(JSONValue::member(answer, "text")), "42");
    EXPECT_EQ(CRMValue::id(JSONValue::member(answer, "number")), "42");
    EXPECT_EQ(CRMValue::id(JSONValue::member(answer, "big")), "4600000000123456789");
    // A boolean must not turn into "1", and "missing" is not in the object, so an absent member
    // must also give nullopt.
    for (const char* key : {"flag", "empty", "letters", "object", "missing"}) {
        EXPECT_EQ(CRMValue::id(JSONValue::member(answer, key)), std::nullopt) << key;
    }
}

TEST(CRMRequestErrorTest, EqualWhenCaseAndMessageAre)
{
    EXPECT_EQ(CRMRequestError::rejected("No."), CRMRequestError::rejected("No."));
    // The messages match, so the case alone must make these errors differ.
    EXPECT_FALSE(CRMRequestError::rejected("No.") == CRMRequestError::uncertain("No."));
    EXPECT_TRUE(CRMRequestError::uncertain("Maybe.").outcomeUncertain());
    EXPECT_FALSE(CRMRequestError::rejected("No.").outcomeUncertain());
    EXPECT_STREQ(CRMRequestError::uncertain("Maybe.").what(), "Maybe.");
}

}  // namespace
}  // namespace tarnel::testing
