/*
 * Compares two ways of turning a Zoho list answer into rows: reading the page straight from the
 * response text, and converting the rows of a fully parsed answer. The direct reader is told by a
 * layout where the list is and which keys a row has, and it hands each row's members to a
 * callback. It returns a page with its context, or nothing when the answer has to go to the full
 * decoding. The parsed form is the yardstick, so a change to how a row is decoded must keep both
 * ways equal.
 */
#include "core/zoho/ZohoListPage.h"

#include "core/catalog/InventoryItem.h"
#include "core/customers/ZohoContact.h"
#include "core/documents/DocumentRecord.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace tarnel {
namespace {

// Items come under a single list name, so the second key is left empty. The layout keeps the
// address of the keys, so zohoKeys() must refer to something that outlives it.
const ZohoListPage::Layout itemLayout{.listKeys = {"items", {}}, .rowKeys = &InventoryItem::zohoKeys()};

// The parser ends with this call, and the body is often a temporary, so the returned rows must own
// their text.
std::optional<ZohoListPage::Page<InventoryItem>> readItems(const std::string& body, int status = 200)
{
    JsonReader::Parser parser;
    return ZohoListPage::read<InventoryItem>(
        parser, {status, std::nullopt, body, false}, itemLayout,
        [](const JsonMembers& row) { return InventoryItem::fromZohoMembers(row, ItemKind::regular, Date{}, false); });
}

// Rows of every shape the item decoding reads give the items that decoding gives them parsed whole.
TEST(ZohoListPageTest, ItemRowsReadStraightIntoTheItemsTheirParsedFormGives)
{
    // The rows mix forms of the same value: IDs as text and as numbers, amounts with spaces or
    // exponents, and nulls. 99999999999999999999 is more than an unsigned 64-bit integer holds,
    // about 1.8e19, and 1e-400 is below the smallest double. The third row has both a composite
    // and an item ID, so the two ways must also agree on which one counts.
    const Json rows = Json::parse(R"([
        {"item_id":"460000000000001","name":"B cabinet","sku":"B9","description":"Shaker","unit":"pcs",
         "status":"inactive","track_inventory":"TRUE","stock_on_hand":17,"committed_stock":"2.50",
         "actual_available_stock":1.50,"rate":100.50,"combo_type":null,"extra":[1,{"a":null}],
         "locations":[{"location_id":"5","location_name":"Main","location_stock_on_hand":3},
                      {"location_id":"5","location_name":"Again"},{"location_name":"No id"}],
         "warehouses":[{"warehouse_id":"6"}]},
        {"item_id":7,"is_combo_product":true,"mapped_items":[],"locations":[],
         "warehouses":[{"warehouse_id":"6","warehouse_available_for_sale_stock":"1e3"}]},
        {"composite_item_id":"9","item_id":"1","rate":" 12.5 ","locations":[1]},
        {"item_id":"-0","rate":-0.0,"stock_on_hand":99999999999999999999,"available_stock":1e-400}
    ])");
    const Json body = {{"code", 0}, {"items", rows}, {"page_context", {{"has_more_page", "false"}}}};
    const auto page = readItems(writeJson(body));
    ASSERT_TRUE(page);
    // The loop indexes the page by the number of source rows, so a shorter page has to end the
    // test here.
    ASSERT_EQ(page->rows.size(), rows.size());
    for (std::size_t index = 0; index < rows.size(); ++index) {
        SCOPED_TRACE(index);
        // Kind, date and flag are the same as in readItems, so a difference can come only from the
        // way the row was read.
        EXPECT_EQ(page->rows[index], InventoryItem::fromZoho(rows[index], ItemKind::regular, Date{}, false));
    }
    EXPECT_EQ(page->context.hasMore, false);
    EXPECT_EQ(page->rows[0].locations.size(), 1u);  // a repeated location and one without an ID left out
    // An empty mapped_items gives an empty list of components, not the lack of one, and does not
    // send the page to the full decoding.
    EXPECT_EQ(page->rows[1].components, std::vector<InventoryComponent>{});
}

// Whatever is no plain success, or holds what only the full decoding reads or reports, is left to it.
TEST(ZohoListPageTest, AnswersThatAreNoPlainSuccessAreLeftToTheFullDecoding)
{
    // A good row, as the last check shows, so the case that puts a 1 after it fails because of the
    // 1.
    const std::string row = R"({"item_id":"1"})";
    struct Case {
        const char* name;
        std::string body;
        // The status defaults to success, so that the other cases are refused for their body.
        int status = 200;
    };
    const Case cases[] = {
        {"refused by status", R"({"code":0,"items":[]})", 500},
        {"refused by code", R"({"code":57,"items":[]})"},
        {"no code", R"({"items":[]})"},
        {"no rows", R"({"code":0})"},
        {"rows not a list", R"({"code":0,"items":{}})"},
        {"a row that is no object", R"({"code":0,"items":[)" + row + R"(,1]})"},
        {"a row without an ID", R"({"code":0,"items":[{"name":"x"}]})"},
        {"components to read", R"({"code":0,"items":[{"item_id":"1","is_combo_product":true,"mapped_items":[{}]}]})"},
        {"a key twice", R"({"code":0,"items":[{"item_id":"1","item_id":"2"}]})"},
        {"text after the answer", R"({"code":0,"items":[]}])"},
        {"not JSON", "<html>"},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.name);
        // The answer is given up as a whole: a good row followed by a bad one yields no page, not
        // a page of one row.
        EXPECT_FALSE(readItems(entry.body, entry.status));
    }
    EXPECT_TRUE(readItems(R"({"code":0,"items":[)" + row + "]}"));
}

// Contacts of every shape the directory reads (customers with their people and addresses,
// vendors, rows without an ID or a type) give the rows their parsed form gives.
TEST(ZohoListPageTest, ContactRowsReadStraightIntoTheContactsTheirParsedFormGives)
{
    // In the first row two people claim to be primary: p1 by its own flag, and p2 by the contact's
    // primary_contact_id. The contact's choice wins, and as its own phone is null, p2's number
    // 5550100 is used and turned into text.
    const Json rows = Json::parse(R"([
        {"contact_id":"1","contact_type":" Customer ","contact_name":"  Ada  ","company_name":"Engines",
         "status":"active","primary_contact_id":"p2","email":"","phone":null,"extra":{"a":[1]},
         "contact_persons":[{"contact_person_id":"p1","first_name":"Bo","last_name":"Lee","email":"bo@x.com",
                             "is_primary_contact":"true"},
                            {"contact_person_id":"p2","first_name":" Cy ","phone":5550100,"mobile":"555"}],
         "billing_address":{"attention":"Ada","address":"1 Main St","street2":null,"city":"Boston","state":"MA",
                            "zip":2110,"country":"USA"},
         "shipping_address":"none"},
        {"contact_id":2,"contact_type":"customer","company_name":"Solo","contact_persons":"none",
         "shipping_address":{"address":"9 Dock Rd","city":"Salem","zip":""}},
        {"contact_id":"3","contact_type":"vendor","contact_name":"Supplier"},
        {"contact_id":"4","contact_type":"customer","contact_persons":[],"first_name":"Di","last_name":"Ng",
         "billing_address":{},"shipping_address":{"city":"   "}},
        {"contact_id":"","contact_type":"customer"},
        {"contact_type":"customer","contact_name":"No ID"},
        {"contact_id":"7"}
    ])");
    const Json body = {{"code", 0}, {"contacts", rows}, {"page_context", {{"has_more_page", true}}}};
    JsonReader::Parser parser;
    const ZohoListPage::Layout layout{.listKeys = {"contacts", {}}, .rowKeys = &Customer::zohoKeys()};
    const auto page = ZohoListPage::read<ZohoContact>(
        parser, {200, std::nullopt, writeJson(body), false}, layout,
        [](const JsonMembers& row) { return ZohoContact::fromZohoMembers(row, Date::fromReferenceSeconds(5)); });
    ASSERT_TRUE(page);
    ASSERT_EQ(page->rows.size(), rows.size());
    for (std::size_t index = 0; index < rows.size(); ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(page->rows[index], ZohoContact::fromZoho(rows[index], Date::fromReferenceSeconds(5)));
    }
    EXPECT_TRUE(page->context.hasMore);
    ASSERT_TRUE(page->rows[0].customer);
    EXPECT_EQ(page->rows[0].customer->name, "Ada");
    EXPECT_EQ(page->rows[0].customer->phone, "5550100");  // the primary person's, named by the contact
    EXPECT_EQ(page->rows[0].customer->people.size(), 2u);
    // The missing state and the empty zip leave no stray commas behind.
    EXPECT_EQ(page->rows[1].customer->deliveryAddress, std::optional<std::string>("9 Dock Rd, Salem"));
    EXPECT_FALSE(page->rows[2].customer);  // a vendor
    // Rows 4 and 6 lack an ID and a type respectively. They still keep their places in the page,
    // as the size check above requires, and are told apart by identified().
    EXPECT_FALSE(page->rows[4].identified());
    EXPECT_FALSE(page->rows[6].identified());
}

TEST(ZohoListPageTest, DocumentRowsReadStraightUnlessTheyCarryLines)
{
    // The list may come under either name; the first body below uses "package".
    const ZohoListPage::Layout layout{.listKeys = {"packages", "package"},
                                      .rowKeys = &DocumentRecord::zohoKeys(),
                                      .contextFirstOfList = true,
                                      .readPerPage = true};
    const auto read = [&](const std::string& body) {
        JsonReader::Parser parser;
        return ZohoListPage::read<DocumentRecord>(
            parser, {200, std::nullopt, body, false}, layout, [](const JsonMembers& row) {
                return DocumentRecord::fromZohoMembers(row, DocumentKind::packages, Date{}, false);
            });
    };
    // The empty line_items is harmless. The customer ID "12a" is not a number, and the tracking
    // number is one where text is usual, so both ways must treat them alike.
    const Json row = Json::parse(R"({"package_id":"3","package_number":" PK-1 ","total_quantity":"2",
        "customer_id":"12a","salesperson_name":"","line_items":[],
        "shipment_order":{"carrier":"UPS","status":"shipped","tracking_number":7}})");
    const auto page =
        read(writeJson(Json{{"code", 0}, {"package", Json::array({row})}, {"page_context", {{"per_page", 50}}}}));
    ASSERT_TRUE(page);
    ASSERT_EQ(page->rows.size(), 1u);
    EXPECT_EQ(page->rows[0], DocumentRecord::fromZoho(row, DocumentKind::packages, Date{}, false));
    EXPECT_EQ(page->context.perPage, 50);

    // One line in line_items is enough to leave the page to the full decoding.
    EXPECT_FALSE(read(R"({"code":0,"packages":[{"package_id":"3","line_items":[{"name":"x"}]}]})"));
    // A page_context given as a list also leaves the page to the full decoding, even though there
    // are no rows to misread.
    EXPECT_FALSE(read(R"({"code":0,"packages":[],"page_context":[{"per_page":5}]})"));
}

}  // namespace
}  // namespace tarnel
