/*
 * Checks the organization record, the Zoho regions and the web addresses built from them, and the
 * raw values of item kinds and stock bases. Organizations are read leniently from Zoho and
 * strictly from their stored form. Addresses combine the region's host, the organization's
 * identifier and the identifier of an item or document, and are given only if both identifiers are
 * plain digits. Raw values are matched exactly, because they serve as stored text and as part of
 * addresses.
 */
#include "CatalogTestSupport.h"

#include "core/catalog/DocumentURL.h"
#include "core/catalog/InventoryItem.h"
#include "core/catalog/ItemKind.h"
#include "core/catalog/Organization.h"
#include "core/catalog/StockBasis.h"
#include "core/catalog/ZohoRegion.h"
#include "core/common/StoredJson.h"
#include "core/common/TarnelError.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace tarnel {
namespace {

using testing::zohoJSON;

// Numbers and numeric text are accepted, cut toward zero and held within 0 to 6: 2.9 gives 2, -1
// gives 0 and 9 gives 6. The 23-digit number exceeds a 64-bit integer and must still end at 6
// instead of wrapping round. Unreadable or missing values give 2.
TEST(Organization, ReadsPricePrecisionTolerantlyAndClampsIt)
{
    const std::pair<const char*, int> cases[] = {
        {R"("3")", 3}, {"3", 3},    {"9", 6},        {"-1", 0},  {R"("two")", 2},
        {"null", 2},   {"true", 2}, {"2.9", 2},      {"0.5", 0}, {"12345678901234567890123", 6},
        {"6", 6},      {"0", 0},    {R"(" 4 ")", 4}, {"[]", 2},
    };
    for (const auto& [precision, expected] : cases) {
        SCOPED_TRACE(precision);
        const auto organization = Organization::fromZoho(
            zohoJSON(std::string(R"({"organization_id":"1","name":"Shop","price_precision":)") + precision + "}"));
        EXPECT_EQ(organization.pricePrecision, expected);
    }
    EXPECT_EQ(Organization::fromZoho(zohoJSON(R"({"organization_id":"1"})")).pricePrecision, 2);
}

// A missing name is replaced by the identifier, so there is something to display. A numeric
// currency code becomes text, and null becomes an empty string.
TEST(Organization, FallsBackForNameAndCurrency)
{
    const auto organization = Organization::fromZoho(zohoJSON(R"({"organization_id":1234567,"currency_code":"USD"})"));
    EXPECT_EQ(organization, (Organization{"1234567", "1234567", "USD", 2}));
    const auto named = Organization::fromZoho(zohoJSON(R"({"organization_id":"9","name":"Brim","currency_code":7})"));
    EXPECT_EQ(named, (Organization{"9", "Brim", "7", 2}));
    const auto noCurrency = Organization::fromZoho(zohoJSON(R"({"organization_id":"9","currency_code":null})"));
    EXPECT_EQ(noCurrency.currencyCode, "");
}

// An array in place of an object ends in the same sentence as a missing, null, empty or Boolean
// identifier, and not in a JSON type error.
TEST(Organization, WithoutAnIdentifierThrowsTheUsersSentence)
{
    for (const char* text : {R"({"organization_id":""})", R"({"name":"Shop"})", R"({"organization_id":null})",
                             R"({"organization_id":true})", "[]"}) {
        SCOPED_TRACE(text);
        try {
            Organization::fromZoho(zohoJSON(text));
            ADD_FAILURE() << "no error";
        } catch (const TarnelError& error) {
            EXPECT_STREQ(error.what(), "Zoho returned an organization without an ID.");
        }
    }
}

// The stored text has its keys in alphabetical order, not in member order. An empty currency is
// written and read back, but leaving out a member is an error.
TEST(Organization, KeyedFormRoundTripsAndNeedsAllFourMembers)
{
    const Organization organization{"42", "Brim & Co", "", 3};
    const Json json = organization;
    EXPECT_EQ(writeJson(json), R"({"currencyCode":"","id":"42","name":"Brim & Co","pricePrecision":3})");
    EXPECT_EQ(zohoJSON(writeJson(json)).get<Organization>(), organization);
    // A precision of 4.0 passes because it is a whole number; 3.5 below is rejected instead of
    // being cut to 3. The numeric identifier 42, which the Zoho reading would turn into text, is
    // refused here as well.
    EXPECT_EQ(zohoJSON(R"({"id":"1","name":"B","currencyCode":"","pricePrecision":4.0})").get<Organization>(),
              (Organization{"1", "B", "", 4}));
    for (const char* text : {R"({"id":"42","name":"B","currencyCode":""})",
                             R"({"id":"42","name":"B","currencyCode":"","pricePrecision":"3"})",
                             R"({"id":42,"name":"B","currencyCode":"","pricePrecision":3})",
                             R"({"id":"42","name":"B","currencyCode":"","pricePrecision":3.5})"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(zohoJSON(text).get<Organization>(), stored::StoredFormError);
    }
}

TEST(ZohoRegion, RawValuesAreTheExactDomainSuffixesAndNameTheInventoryHost)
{
    // Must be an ASSERT, because the loop below indexes allZohoRegions by the length of the table.
    ASSERT_EQ(allZohoRegions.size(), 8U);
    // The last column is Zoho's own host of the region's Inventory web application.
    const std::tuple<ZohoRegion, const char*, const char*, const char*> table[] = {
        {ZohoRegion::us, "com", "United States", "inventory.zoho.com"},
        {ZohoRegion::eu, "eu", "Europe", "inventory.zoho.eu"},
        {ZohoRegion::india, "in", "India", "inventory.zoho.in"},
        {ZohoRegion::australia, "com.au", "Australia", "inventory.zoho.com.au"},
        {ZohoRegion::canada, "ca", "Canada", "inventory.zohocloud.ca"},
        {ZohoRegion::japan, "jp", "Japan", "inventory.zoho.jp"},
        {ZohoRegion::china, "com.cn", "China", "inventory.zoho.com.cn"},
        {ZohoRegion::saudi, "sa", "Saudi Arabia", "inventory.zoho.sa"},
    };
    InventoryItem item;
    item.id = "46";
    for (std::size_t index = 0; index < std::size(table); ++index) {
        const auto& [region, raw, regionTitle, host] = table[index];
        SCOPED_TRACE(raw);
        // The order of the regions is part of the check, so a new or moved region needs the same
        // change in this table.
        EXPECT_EQ(allZohoRegions[index], region);
        EXPECT_EQ(rawValue(region), raw);
        EXPECT_EQ(title(region), regionTitle);
        EXPECT_EQ(zohoRegionFromRaw(raw), region);
        EXPECT_EQ(Json(region).get<ZohoRegion>(), region);
        // The host cannot be formed from the suffix alone: Canada's raw value is "ca", but its
        // host ends in zohocloud.ca.
        EXPECT_EQ(itemURL(region, "7", item), "https://" + std::string(host) + "/app/7#/inventory/items/46");
    }
    // Neither another case nor the enumerator's name is a raw value. The lookup answers with an
    // empty optional, whereas reading the same text from JSON throws.
    EXPECT_EQ(zohoRegionFromRaw("COM"), std::nullopt);
    EXPECT_EQ(zohoRegionFromRaw("us"), std::nullopt);
    EXPECT_THROW(Json("us").get<ZohoRegion>(), stored::StoredFormError);
}

// The kind selects the path, items or compositeitems. An empty identifier or one with a letter
// gives no address at all, for the organization as well as for the item.
TEST(ZohoRegion, ItemURLNeedsNumberIdentifiers)
{
    InventoryItem item;
    item.id = "4600000012345";
    EXPECT_EQ(itemURL(ZohoRegion::eu, "700123", item),
              "https://inventory.zoho.eu/app/700123#/inventory/items/4600000012345");
    item.kind = ItemKind::composite;
    EXPECT_EQ(itemURL(ZohoRegion::australia, "700123", item),
              "https://inventory.zoho.com.au/app/700123#/inventory/compositeitems/4600000012345");
    EXPECT_EQ(itemURL(ZohoRegion::us, "", item), std::nullopt);
    EXPECT_EQ(itemURL(ZohoRegion::us, "70a", item), std::nullopt);
    item.id = "46000x";
    EXPECT_EQ(itemURL(ZohoRegion::us, "700123", item), std::nullopt);
    item.id = "";
    EXPECT_EQ(itemURL(ZohoRegion::us, "700123", item), std::nullopt);
}

// Quotes and payments open in Books, sales orders in Inventory, with the region's host in both
// cases.
TEST(ZohoRegion, DocumentURLOpensTheProductThatHoldsTheKind)
{
    DocumentRecord record;
    record.id = "4100";
    record.kind = DocumentKind::quotes;
    EXPECT_EQ(documentURL(ZohoRegion::us, "700123", record), "https://books.zoho.com/app/700123#/quotes/4100");
    EXPECT_EQ(documentURL(ZohoRegion::canada, "700123", record), "https://books.zohocloud.ca/app/700123#/quotes/4100");
    record.kind = DocumentKind::salesOrders;
    EXPECT_EQ(documentURL(ZohoRegion::eu, "700123", record), "https://inventory.zoho.eu/app/700123#/salesorders/4100");
    EXPECT_EQ(documentURL(ZohoRegion::us, "70a", record), std::nullopt);
    EXPECT_EQ(documentURL(ZohoRegion::us, "", record), std::nullopt);
    record.id = "41-00";
    EXPECT_EQ(documentURL(ZohoRegion::us, "700123", record), std::nullopt);
    // Only ASCII digits reach a browser address, not other numerals.
    for (const char* numeral : {"\u00bd", "\u0664\u0661\u0660\u0660", "\uff14\uff11"}) {
        // The previous pass left a numeral in the record, so a valid identifier is restored first;
        // otherwise the next check could pass without the organization being tested.
        record.id = "4100";
        EXPECT_EQ(documentURL(ZohoRegion::us, numeral, record), std::nullopt) << numeral;
        record.id = numeral;
        EXPECT_EQ(documentURL(ZohoRegion::us, "700123", record), std::nullopt) << numeral;
        InventoryItem item;
        item.id = numeral;
        EXPECT_EQ(itemURL(ZohoRegion::us, "700123", item), std::nullopt) << numeral;
    }
    record.kind = DocumentKind::paymentsReceived;
    record.id = "4100";
    EXPECT_EQ(documentURL(ZohoRegion::us, "700123", record),
              "https://books.zoho.com/app/700123#/paymentsreceived/4100");
}

// The endpoint is the plural name used in requests, while the raw value is the singular one.
// Lookups neither trim nor fold case, so "physical " and "Composite" are unknown.
TEST(ItemKindAndStockBasis, RawValuesTitlesAndEndpoints)
{
    EXPECT_EQ(endpoint(ItemKind::regular), "items");
    EXPECT_EQ(endpoint(ItemKind::composite), "compositeitems");
    EXPECT_EQ(title(ItemKind::composite), "Composite");
    EXPECT_EQ(itemKindFromRaw("composite"), ItemKind::composite);
    EXPECT_EQ(itemKindFromRaw("Composite"), std::nullopt);
    // Physical comes first in the list, which matters to code that relies on its order.
    EXPECT_EQ(allStockBases[0], StockBasis::physical);
    EXPECT_EQ(title(StockBasis::accounting), "Accounting");
    EXPECT_EQ(stockBasisFromRaw("accounting"), StockBasis::accounting);
    EXPECT_EQ(stockBasisFromRaw("physical "), std::nullopt);
    EXPECT_THROW(Json("Physical").get<StockBasis>(), stored::StoredFormError);
    EXPECT_EQ(Json(StockBasis::physical), Json("physical"));
}

}  // namespace
}  // namespace tarnel
