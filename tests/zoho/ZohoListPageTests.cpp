#include "core/zoho/ZohoListPage.h"

#include "core/catalog/InventoryItem.h"
#include "core/documents/DocumentRecord.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace tarnel {
namespace {

const ZohoListPage::Layout itemLayout{.listKeys = {"items", {}}, .rowKeys = &InventoryItem::zohoKeys()};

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
    ASSERT_EQ(page->rows.size(), rows.size());
    for (std::size_t index = 0; index < rows.size(); ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(page->rows[index], InventoryItem::fromZoho(rows[index], ItemKind::regular, Date{}, false));
    }
    EXPECT_EQ(page->context.hasMore, false);
    EXPECT_EQ(page->rows[0].locations.size(), 1u);  // a repeated location and one without an ID left out
    EXPECT_EQ(page->rows[1].components, std::vector<InventoryComponent>{});
}

// Whatever is no plain success, or holds what only the full decoding reads or reports, is left to it.
TEST(ZohoListPageTest, AnswersThatAreNoPlainSuccessAreLeftToTheFullDecoding)
{
    const std::string row = R"({"item_id":"1"})";
    struct Case {
        const char* name;
        std::string body;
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
        EXPECT_FALSE(readItems(entry.body, entry.status));
    }
    EXPECT_TRUE(readItems(R"({"code":0,"items":[)" + row + "]}"));
}

TEST(ZohoListPageTest, DocumentRowsReadStraightUnlessTheyCarryLines)
{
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
    const Json row = Json::parse(R"({"package_id":"3","package_number":" PK-1 ","total_quantity":"2",
        "customer_id":"12a","salesperson_name":"","line_items":[],
        "shipment_order":{"carrier":"UPS","status":"shipped","tracking_number":7}})");
    const auto page =
        read(writeJson(Json{{"code", 0}, {"package", Json::array({row})}, {"page_context", {{"per_page", 50}}}}));
    ASSERT_TRUE(page);
    ASSERT_EQ(page->rows.size(), 1u);
    EXPECT_EQ(page->rows[0], DocumentRecord::fromZoho(row, DocumentKind::packages, Date{}, false));
    EXPECT_EQ(page->context.perPage, 50);

    EXPECT_FALSE(read(R"({"code":0,"packages":[{"package_id":"3","line_items":[{"name":"x"}]}]})"));
    EXPECT_FALSE(read(R"({"code":0,"packages":[],"page_context":[{"per_page":5}]})"));
}

}  // namespace
}  // namespace tarnel
