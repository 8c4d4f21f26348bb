/*
 * Exercises reading Zoho's item JSON into InventoryItem, the questions an item answers about
 * stock, age and labels, and the strict form it is stored in. The reading tests pass literal JSON
 * through the read helper, which parses it and stamps the result with one fixed time. The
 * expectations separate a value Zoho did not give, an empty optional, from a given zero, false or
 * empty list. Reading from Zoho is lenient and falls back, while the stored form throws on a
 * missing or wrongly typed member, so the two must not share their conversions.
 */
#include "CatalogTestSupport.h"

#include "core/catalog/InventoryItem.h"
#include "core/common/StoredJson.h"
#include "core/common/TarnelError.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace tarnel {
namespace {

using testing::decimal;
using testing::zohoJSON;

// A fixed instant stands in for the clock, so fetchedAt can be compared exactly, both on the item
// and on its components.
const Date readTime = Date::fromReferenceSeconds(790'000'000);

// The defaults describe a regular item from a list read; tests that need the composite endpoint or
// a detail read say so. The kind argument is only a starting point, because the JSON can still
// turn the item into a composite.
InventoryItem read(std::string_view text, ItemKind kind = ItemKind::regular, bool isDetail = false)
{
    return InventoryItem::fromZoho(zohoJSON(text), kind, readTime, isDetail);
}

using testing::figure;

// Presence of composite_item_id decides, not its usefulness. With null or an empty string there, a
// good item_id of 12 is not used and the read throws. Numeric identifiers become their digits as
// text, so 77 and "77" name the same item, while a Boolean is no identifier.
TEST(InventoryItemReading, TakesTheCompositeIdentifierWheneverItsKeyIsPresent)
{
    EXPECT_EQ(read(R"({"composite_item_id":77,"item_id":12})").id, "77");
    EXPECT_EQ(read(R"({"item_id":12})").id, "12");
    EXPECT_EQ(read(R"({"item_id":"4600000000000000123"})").id, "4600000000000000123");
    for (const char* text : {R"({"composite_item_id":null,"item_id":12})", R"({"item_id":""})", R"({"name":"B12"})",
                             R"({"item_id":true})", R"({"composite_item_id":"","item_id":"12"})"}) {
        SCOPED_TRACE(text);
        try {
            read(text);
            // Reached only when read returned normally; without it, a text that wrongly yields an
            // item would pass unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const TarnelError& error) {
            EXPECT_STREQ(error.what(), "Zoho returned an item without an ID. The previous catalog was kept.");
        }
    }
}

// Only the identifier is indispensable. Other members that are missing, null or of the wrong type
// take a default: an array as name gives "Unnamed item", false as status gives "active", and "abc"
// as rate gives no rate rather than zero.
TEST(InventoryItemReading, FallsBackForMissingOrMisshapenMembers)
{
    const InventoryItem bare = read(R"({"item_id":"1","sku":null,"rate":"abc","status":false,"name":[]})");
    EXPECT_EQ(bare.name, "Unnamed item");
    EXPECT_EQ(bare.sku, "");
    EXPECT_EQ(bare.invoiceDescription, "");
    EXPECT_EQ(bare.rate, std::nullopt);
    EXPECT_EQ(bare.unit, "");
    EXPECT_EQ(bare.status, "active");
    EXPECT_EQ(bare.kind, ItemKind::regular);
    EXPECT_EQ(bare.tracksInventory, std::nullopt);
    EXPECT_EQ(bare.stock, StockValues::empty());
    EXPECT_TRUE(bare.locations.empty());
    EXPECT_EQ(bare.components, std::nullopt);
    EXPECT_EQ(bare.fetchedAt, readTime);
    EXPECT_EQ(bare.stockReadAt, std::nullopt);
    // Must be an ASSERT, since the next check dereferences the optional.
    ASSERT_TRUE(bare.catalogFields);
    // A key present with null or the wrong shape still counts as carried.
    EXPECT_EQ(bare.catalogFields->rawValue(),
              CatalogFields::sku | CatalogFields::rate | CatalogFields::status | CatalogFields::name);

    // The rate arrives as text with a trailing zero and still equals 129.5. The field set reaches
    // all() although the text holds no stock, location or component key.
    const InventoryItem full = read(R"({"item_id":"1","name":"Base 12","sku":"B12_WS","description":"Café door",
        "rate":"129.50","unit":"pcs","status":"inactive","combo_type":"kit","track_inventory":true})",
                                    ItemKind::regular, true);
    EXPECT_EQ(full.name, "Base 12");
    EXPECT_EQ(full.invoiceDescription, "Café door");
    EXPECT_EQ(full.rate, figure("129.5"));
    EXPECT_EQ(full.comboType, "kit");
    EXPECT_TRUE(full.isDetail);
    EXPECT_FALSE(full.isActive());
    EXPECT_EQ(full.catalogFields, CatalogFields::all());
}

// An unreadable value stays unknown instead of becoming false, because an item known to be
// untracked has its own stock figure ignored in line stock. Text is matched without regard to
// case, but the numbers 0 and 1 are not taken as Booleans.
TEST(InventoryItemReading, ReadsInventoryTrackingOnlyFromBooleansOrTheirText)
{
    // The first column is spliced into the JSON unquoted, so false is a Boolean there and only the
    // raw literals with inner quotes are JSON strings.
    const std::pair<const char*, std::optional<bool>> cases[] = {
        {"true", true},      {"false", false},    {R"("false")", false},      {R"("TRUE")", true},
        {"0", std::nullopt}, {"1", std::nullopt}, {R"("yes")", std::nullopt}, {"null", std::nullopt},
    };
    for (const auto& [value, expected] : cases) {
        SCOPED_TRACE(value);
        EXPECT_EQ(read(std::string(R"({"item_id":"1","track_inventory":)") + value + "}").tracksInventory, expected);
    }
}

// The flag can only raise an item to composite. An item from the composite endpoint stays
// composite even when is_combo_product is false, and the number 1 does not count as true.
TEST(InventoryItemReading, KindIsCompositeFromTheEndpointOrTheComboFlag)
{
    EXPECT_EQ(read(R"({"item_id":"1"})", ItemKind::composite).kind, ItemKind::composite);
    EXPECT_EQ(read(R"({"item_id":"1","is_combo_product":true})").kind, ItemKind::composite);
    EXPECT_EQ(read(R"({"item_id":"1","is_combo_product":"true"})").kind, ItemKind::composite);
    EXPECT_EQ(read(R"({"item_id":"1","is_combo_product":1})").kind, ItemKind::regular);
    EXPECT_EQ(read(R"({"item_id":"1","is_combo_product":false})", ItemKind::composite).kind, ItemKind::composite);
}

// Each figure has its own list of keys, and an unreadable value passes the turn to the next key
// instead of ending the search. The expected values stand in the order physical available,
// accounting available, physical on hand, accounting on hand.
TEST(InventoryItemReading, StockFiguresTakeTheFirstKeyThatReadsAsANumber)
{
    struct Case {
        const char* name;
        const char* members;
        StockValues expected;
    };
    // Accounting available is worked out only when its own key gives no number: 10 on hand minus 3
    // committed is 7. Without a committed figure it stays unknown, not 10. In the last case the
    // given 0.1 wins over the -3.5 that subtraction would yield. For physical on hand,
    // actual_stock_on_hand comes before available_stock, so 4 beats 9.
    const Case cases[] = {
        {"all own keys",
         R"("stock_on_hand":10,"physical_stock_on_hand":11,"actual_available_for_sale_stock":8,"available_for_sale_stock":7)",
         {figure("8"), figure("7"), figure("11"), figure("10")}},
        {"accounting available worked out",
         R"("stock_on_hand":10,"committed_stock":3)",
         {std::nullopt, figure("7"), std::nullopt, figure("10")}},
        {"nothing committed said", R"("stock_on_hand":10)", {std::nullopt, std::nullopt, std::nullopt, figure("10")}},
        {"physical on hand from actual",
         R"("actual_stock_on_hand":4,"available_stock":9)",
         {std::nullopt, std::nullopt, figure("4"), std::nullopt}},
        {"physical on hand from available stock",
         R"("available_stock":9,"actual_available_stock":2)",
         {figure("2"), std::nullopt, figure("9"), std::nullopt}},
        {"unreadable key skipped",
         R"("physical_stock_on_hand":"n/a","actual_stock_on_hand":"5.25")",
         {std::nullopt, std::nullopt, figure("5.25"), std::nullopt}},
        {"Booleans are not figures", R"("stock_on_hand":true,"available_for_sale_stock":false)", {}},
        {"exact decimals",
         R"("available_for_sale_stock":0.1,"stock_on_hand":-2.5,"committed_stock":1)",
         {std::nullopt, figure("0.1"), std::nullopt, figure("-2.5")}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // The prefix ends in a comma, so a case needs at least one member for the text to be valid
        // JSON.
        EXPECT_EQ(read(std::string(R"({"item_id":"1",)") + testCase.members + "}").stock, testCase.expected);
    }
}

// One list supplies all the locations; the two are not merged. Entries without an identifier are
// dropped, and a repeated identifier keeps its first entry.
TEST(InventoryItemReading, LocationsWinOverWarehousesAndTheFirstOfAnIdentifierIsKept)
{
    // An empty locations list does not hide the warehouses. The second warehouse has a numeric
    // identifier and no name, so "2" serves as both, and its accounting available is worked out as
    // 6 - 1 = 5.
    const InventoryItem fromWarehouses = read(R"({"item_id":"1","locations":[],"warehouses":[
        {"warehouse_id":"W1","warehouse_name":"Main","warehouse_available_for_sale_stock":4},
        {"warehouse_id":2,"warehouse_stock_on_hand":6,"warehouse_committed_stock":1}]})");
    ASSERT_EQ(fromWarehouses.locations.size(), 2U);
    EXPECT_EQ(fromWarehouses.locations[0],
              (StockLocation{"W1", "Main", {std::nullopt, figure("4"), std::nullopt, std::nullopt}}));
    EXPECT_EQ(fromWarehouses.locations[1],
              (StockLocation{"2", "2", {std::nullopt, figure("5"), std::nullopt, figure("6")}}));

    // Four entries leave two: the one without an identifier and the second "A" go. "B" keeps its
    // location_id although a warehouse_id stands beside it, and W1 is not added.
    const InventoryItem fromLocations = read(R"({"item_id":"1",
        "locations":[{"location_id":"A","location_name":"Front","location_actual_available_for_sale_stock":3},
                     {"location_name":"no id"},
                     {"location_id":"A","location_name":"Again"},
                     {"location_id":"B","warehouse_id":"X"}],
        "warehouses":[{"warehouse_id":"W1"}]})");
    ASSERT_EQ(fromLocations.locations.size(), 2U);
    EXPECT_EQ(fromLocations.locations[0], (StockLocation{"A", "Front", {figure("3"), {}, {}, {}}}));
    EXPECT_EQ(fromLocations.locations[1].id, "B");

    // A list that is not all objects is no list; then the warehouses count.
    const InventoryItem mixed = read(R"({"item_id":"1","locations":[{"location_id":"A"},5],
        "warehouses":[{"warehouse_id":"W1"}]})");
    // The good entry "A" is given up together with the bad 5, so the single location left is W1.
    ASSERT_EQ(mixed.locations.size(), 1U);
    EXPECT_EQ(mixed.locations[0].id, "W1");
    // A lone object is not treated as a list of one.
    EXPECT_TRUE(read(R"({"item_id":"1","locations":{"location_id":"A"}})").locations.empty());
}

// Absent components and an empty list mean different things: a missing or misshapen mapped_items
// leaves them unknown, while [] says that the composite has none. A regular item gets no
// components even when the key is there.
TEST(InventoryItemReading, CompositeComponentsAndTheirIdentifiers)
{
    EXPECT_EQ(read(R"({"composite_item_id":"9"})", ItemKind::composite).components, std::nullopt);
    EXPECT_EQ(read(R"({"composite_item_id":"9","mapped_items":{}})", ItemKind::composite).components, std::nullopt);
    EXPECT_EQ(read(R"({"composite_item_id":"9","mapped_items":[]})", ItemKind::composite).components,
              std::vector<InventoryComponent>{});
    EXPECT_EQ(read(R"({"item_id":"9","mapped_items":[{"item_id":"1"}]})").components, std::nullopt);

    // The five entries cover a shared line_item_id, a repeated item, a missing item identifier and
    // one with the letter O in place of a digit. None is dropped, because a lost component would
    // misstate what the composite is made of. The composite_item_id on the first entry must not
    // replace its item_id of 101.
    const InventoryItem composite = read(R"({"composite_item_id":"9","name":"Sink base kit","mapped_items":[
        {"item_id":"101","line_item_id":"L","quantity":2,"composite_item_id":"9","name":"Door","sku":"D1",
         "track_inventory":true,"available_for_sale_stock":5},
        {"item_id":102,"line_item_id":"L","quantity":"0.5"},
        {"item_id":"101","name":"Door again"},
        {"name":"Hinge"},
        {"item_id":"1O3","line_item_id":""}]})",
                                         ItemKind::composite);
    ASSERT_TRUE(composite.components);
    const auto& components = *composite.components;
    ASSERT_EQ(components.size(), 5U);

    // A component's id is its line_item_id, or its item identifier when that is missing or empty,
    // followed by a count of that base. Two lines of "L" give L:1 and L:2, while the third entry
    // starts its own count at 101:1 although item 101 came before. The entry without an identifier
    // is named by its zero-based position, 3. An identifier that is not a number keeps its text
    // but carries an error.
    const std::tuple<const char*, const char*, std::optional<Decimal>, bool> expected[] = {
        {"L:1", "101", figure("2"), false},    {"L:2", "102", figure("0.5"), false},
        {"101:1", "101", std::nullopt, false}, {"unknown-component-3:1", "unknown-component-3", std::nullopt, true},
        {"1O3:1", "1O3", std::nullopt, true},
    };
    for (std::size_t index = 0; index < components.size(); ++index) {
        // The loop runs over the components and indexes the table, so the size check above also
        // keeps this access in range.
        const auto& [id, itemID, quantity, hasError] = expected[index];
        SCOPED_TRACE(id);
        EXPECT_EQ(components[index].id, id);
        EXPECT_EQ(components[index].item.id, itemID);
        EXPECT_EQ(components[index].quantity, quantity);
        EXPECT_EQ(components[index].stockError.has_value(), hasError);
        if (hasError) {
            EXPECT_EQ(*components[index].stockError, "Zoho did not provide a valid component item ID.");
        }
        // Components are regular items whatever the parent is, share the parent's read time and do
        // not count as detail reads.
        EXPECT_EQ(components[index].item.kind, ItemKind::regular);
        EXPECT_EQ(components[index].item.fetchedAt, readTime);
        EXPECT_FALSE(components[index].item.isDetail);
    }
    EXPECT_EQ(components[0].item.name, "Door");
    EXPECT_EQ(components[0].item.stock.accountingAvailable, figure("5"));
    EXPECT_EQ(components[0].item.tracksInventory, true);
    // The missing identifier does not cost the component its other members.
    EXPECT_EQ(components[3].item.name, "Hinge");
}

// The sum is used only when the item has no figure of its own and all locations have one. Physical
// gives 4 + 5 = 9, but accounting stays unknown because B has no figure, and 1 alone would pass
// for the total. An empty location identifier is looked up like an unknown one and does not mean
// the whole item.
TEST(InventoryItem, AvailableFallsBackToTheSumOfEveryLocation)
{
    InventoryItem item = testing::catalogItem("1", "B12_WS");
    EXPECT_EQ(item.available(StockBasis::physical), std::nullopt);
    item.locations = {{"A", "A", {figure("4"), figure("1"), {}, {}}}, {"B", "B", {figure("5"), {}, {}, {}}}};
    EXPECT_EQ(item.available(StockBasis::physical), figure("9"));
    EXPECT_EQ(item.available(StockBasis::accounting), std::nullopt);
    EXPECT_EQ(item.available(StockBasis::accounting, "A"), figure("1"));
    EXPECT_EQ(item.available(StockBasis::physical, "B"), figure("5"));
    EXPECT_EQ(item.available(StockBasis::physical, "C"), std::nullopt);
    EXPECT_EQ(item.available(StockBasis::physical, ""), std::nullopt);
    // The item's own figure wins over the sum of 9, even when it is negative.
    item.stock.physicalAvailable = decimal("-3");
    EXPECT_EQ(item.available(StockBasis::physical), figure("-3"));
}

// Without separate stock times both bases count as read when the item was fetched.
TEST(InventoryItem, ReadTimeOfABasisAndLabels)
{
    InventoryItem item = testing::catalogItem("1", "B12_WS");
    EXPECT_EQ(item.readAt(StockBasis::accounting), item.fetchedAt);
    // The physical time comes first and the accounting time second; swapping them would date the
    // figures of one basis by the read of the other.
    item.stockReadAt = StockReadTimes{Date::fromReferenceSeconds(10), Date::fromReferenceSeconds(20)};
    EXPECT_EQ(item.readAt(StockBasis::accounting), Date::fromReferenceSeconds(20));

    const std::pair<const char*, const char*> labels[] = {
        {"KIT", "Kit"}, {"assembly", "Assembly"}, {"bundle", "Composite"}, {"", "Composite"}};
    EXPECT_EQ(item.typeLabel(), "Item");
    // A regular item is labelled "Item"; the combo type matters only once the kind is composite.
    // Unrecognised and empty types fall back to "Composite".
    item.kind = ItemKind::composite;
    for (const auto& [combo, label] : labels) {
        item.comboType = combo;
        EXPECT_EQ(item.typeLabel(), label) << combo;
    }
    // Only "inactive" makes an item inactive, so an empty or unfamiliar status leaves it active.
    for (const char* status : {"active", "", "Draft"}) {
        item.status = status;
        EXPECT_TRUE(item.isActive()) << status;
    }
    for (const char* status : {"InActive", "INACTIVE", "inactive"}) {
        item.status = status;
        EXPECT_FALSE(item.isActive()) << status;
    }
    for (const char* status : {"inactive ", "İnactive", "inactivé", "in active"}) {
        item.status = status;
        EXPECT_TRUE(item.isActive()) << status;
    }
}

// Equality of the items shows that nothing is lost, and equality of the two texts shows that
// storing again changes nothing.
TEST(InventoryItemKeyedForm, RoundTripsEveryMember)
{
    // The item fills as many members as possible: an exact decimal, a false that must not vanish,
    // a location, and one component with a stock error beside one without.
    InventoryItem item = read(R"({"composite_item_id":"9","name":"Kit","sku":"K_WS","rate":19.99,"unit":"set",
        "track_inventory":false,"stock_on_hand":4,"committed_stock":1,"combo_type":"kit",
        "locations":[{"location_id":"A","location_name":"Front","location_available_for_sale_stock":0.1}],
        "mapped_items":[{"item_id":"5","quantity":2},{"name":"no id"}]})",
                              ItemKind::composite, true);
    // The quarter second checks that stored times are not cut to whole seconds.
    item.stockReadAt = StockReadTimes{Date::fromReferenceSeconds(789'999'000.25), readTime};
    // These two flags combine to 3, the number expected in the stored form below.
    item.catalogFields = CatalogFields(CatalogFields::name | CatalogFields::sku);

    const std::string stored = writeJson(Json(item));
    const InventoryItem back = zohoJSON(stored).get<InventoryItem>();
    EXPECT_EQ(back, item);
    EXPECT_EQ(writeJson(Json(back)), stored);

    const Json json = zohoJSON(stored);
    EXPECT_EQ(json["kind"], "composite");
    EXPECT_EQ(json["catalogFields"], 3);
    EXPECT_EQ(json["fetchedAt"], 790'000'000);
    // Compared as text, so a rate that went through binary floating point and came out with extra
    // digits would fail.
    EXPECT_EQ(writeJson(json["rate"]), "19.99");
    EXPECT_EQ(json["tracksInventory"], false);
    EXPECT_EQ(json["components"][1]["stockError"], "Zoho did not provide a valid component item ID.");
    EXPECT_FALSE(json["components"][0].contains("stockError"));
}

// An absent optional and a null one read back as the same item. The other members have no default
// here, unlike in the Zoho reading, so a damaged stored item is rejected as a whole.
TEST(InventoryItemKeyedForm, LeavesOutAbsentOptionalsAndNeedsEveryOtherMember)
{
    InventoryItem item = testing::catalogItem("1", "B12_WS");
    item.catalogFields.reset();
    Json json = item;
    for (const char* optional : {"rate", "tracksInventory", "components", "stockReadAt", "catalogFields"}) {
        EXPECT_FALSE(json.contains(optional)) << optional;
    }
    // Stock without figures is still written, as an empty object, because the key itself is
    // required.
    EXPECT_EQ(json["stock"], Json::object());
    EXPECT_EQ(json.get<InventoryItem>(), item);
    Json withNull = json;
    withNull["rate"] = nullptr;
    withNull["stockReadAt"] = nullptr;
    EXPECT_EQ(withNull.get<InventoryItem>(), item);

    for (const char* required : {"id", "name", "sku", "invoiceDescription", "unit", "status", "kind", "comboType",
                                 "stock", "locations", "fetchedAt", "isDetail"}) {
        SCOPED_TRACE(required);
        // A fresh copy per pass, so that exactly one member is missing.
        Json missing = json;
        missing.erase(required);
        EXPECT_THROW(missing.get<InventoryItem>(), stored::StoredFormError);
    }
    // Types are strict: the texts "12" and "true", which the Zoho reading accepts for a rate and
    // for tracking, are errors in the stored form. The raw kind is also matched with its exact
    // case.
    const std::pair<const char*, Json> wrong[] = {
        {"kind", "Composite"},       {"isDetail", 1}, {"fetchedAt", "yesterday"},
        {"catalogFields", 1.5},      {"rate", "12"},  {"locations", Json::object()},
        {"tracksInventory", "true"},
    };
    for (const auto& [key, value] : wrong) {
        SCOPED_TRACE(key);
        Json changed = json;
        changed[key] = value;
        EXPECT_THROW(changed.get<InventoryItem>(), stored::StoredFormError);
    }
}

}  // namespace
}  // namespace tarnel
