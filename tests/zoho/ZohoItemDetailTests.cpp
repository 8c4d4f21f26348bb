// The live read of an item and of a composite's components, through the relay.
#include "core/common/TarnelError.h"
#include "core/planwright/TransportError.h"
#include "core/zoho/ZohoRequestErrors.h"
#include "zoho/ZohoRelayFixture.h"

#include <nlohmann/json.hpp>

namespace tarnel::testing {
namespace {

class ZohoItemDetailTest : public ZohoRelayTest {
protected:
    ZohoItemDetailTest() { client(); }

    // Stands for the item as the catalog already holds it. The "Cached " prefix tells a name kept
    // from the cache from one that Zoho returned, and the kind decides between the paths items/
    // and compositeitems/.
    static InventoryItem asked(const std::string& id, ItemKind kind = ItemKind::regular, std::string comboType = "")
    {
        InventoryItem item;
        item.id = id;
        item.name = "Cached " + id;
        item.kind = kind;
        item.comboType = std::move(comboType);
        return item;
    }
    // With the defaults, components are read by the client itself: an empty component function
    // means that nobody steps in between, and no handoff means that the read cannot be withdrawn.
    InventoryItem detail(const InventoryItem& item, bool withComponents = true,
                         const ZohoClient::ComponentFunction& component = {},
                         std::shared_ptr<RequestHandoff> handoff = nullptr)
    {
        return zoho->detail(item, organization, withComponents, false, false, component, std::move(handoff));
    }
    std::exception_ptr detailFailure(const InventoryItem& item)
    {
        return failureOf([&] { detail(item); });
    }
    std::vector<std::string> pathsAsked() const
    {
        std::vector<std::string> paths;
        // The path is the second query item, after the service, so this index holds only while the
        // client keeps that order.
        for (const auto& request : relayed()) paths.push_back(request.queryItems()[1].second);
        return paths;
    }

    // A sink base made of a door twice, a box, and untracked screws.
    static Answer sinkBase()
    {
        // Only the screws say that they are not tracked. The box and the second door leave
        // track_inventory out and still count as tracked. The two door lines share item 1 but have
        // their own line IDs, L1 and L3.
        return zohoAnswer(200, R"({"code":0,"composite_item":{"composite_item_id":"100","name":"Sink base",
            "combo_type":"assembly","stock_on_hand":2,"mapped_items":[
              {"item_id":"1","line_item_id":"L1","name":"Door","sku":"D-1","quantity":2,"track_inventory":true,"stock_on_hand":5},
              {"item_id":"2","line_item_id":"L2","name":"Box","quantity":1,"stock_on_hand":4,
               "locations":[{"location_id":"9","location_name":"Main","location_stock_on_hand":4}]},
              {"item_id":"1","line_item_id":"L3","name":"Door","quantity":1,"stock_on_hand":5},
              {"item_id":"3","line_item_id":"L4","name":"Screws","track_inventory":false,"stock_on_hand":99}]}})");
    }
    static Answer freshDoor()
    {
        // The stock of 7 differs from the composite's 5, which shows whose figure was used. The
        // name is left out on purpose, so that the merge has to keep the one it had.
        return zohoAnswer(200, R"({"code":0,"item":{"item_id":"1","stock_on_hand":7,
            "locations":[{"location_id":"9","location_name":"Main","location_stock_on_hand":7}]}})");
    }
};

TEST_F(ZohoItemDetailTest, AnIDThatIsNotPlainASCIIDigitsSendsNothing)
{
    // The escaped text is Arabic-Indic digits, which are digits in Unicode but not in ASCII. The
    // ID becomes part of the request path, so "1/../2" could otherwise lead to another item.
    for (const char* id : {"", "12a", " 12", "-12", "\u0661\u0662\u0663", "1/../2"}) {
        EXPECT_TRUE(failsWith<TarnelError>(detailFailure(asked(id)), "Invalid Zoho item ID.")) << id;
    }
    EXPECT_TRUE(relayed().empty());
}

TEST_F(ZohoItemDetailTest, ARegularItemCostsOneRequestAndComesBackWithoutComponents)
{
    // The record carries mapped_items although a regular item was asked for. They must be ignored,
    // giving no component list rather than an empty one.
    readsAnswer({zohoAnswer(200, R"({"code":0,"item":{"item_id":"1","name":"Door","stock_on_hand":7,
        "mapped_items":[{"item_id":"2"}]}})")});
    const InventoryItem read = detail(asked("1"));
    EXPECT_EQ(read.name, "Door");
    EXPECT_TRUE(read.isDetail);
    EXPECT_EQ(read.stock.accountingOnHand, Decimal(7));
    EXPECT_FALSE(read.components);
    EXPECT_EQ(pathsAsked(), (std::vector<std::string>{"items/1"}));
    EXPECT_EQ(relayed().front().queryItems().size(), 3u);  // service, path, organization: no query of its own
}

TEST_F(ZohoItemDetailTest, ACompositeReadWithoutComponentsDropsThem)
{
    // The answer lists four components, yet nothing beyond the composite itself is requested.
    readsAnswer({sinkBase()});
    const InventoryItem read = detail(asked("100", ItemKind::composite), false);
    EXPECT_EQ(read.kind, ItemKind::composite);
    EXPECT_FALSE(read.components);
    EXPECT_EQ(pathsAsked(), (std::vector<std::string>{"compositeitems/100"}));
}

TEST_F(ZohoItemDetailTest, TheRecordMustBeThereAndBeTheItemAskedFor)
{
    // The key is "items" with a list, where a single "item" object is needed. A matching ID inside
    // the list does not help.
    readsAnswer({zohoAnswer(200, R"({"code":0,"items":[{"item_id":"1"}]})")});
    EXPECT_TRUE(failsWith<TarnelError>(detailFailure(asked("1")), "Zoho did not return this item's details."));
    readsAnswer({zohoAnswer(200, R"({"code":0,"item":{"item_id":"2","name":"Other"}})")});
    EXPECT_TRUE(failsWith<TarnelError>(detailFailure(asked("1")),
                                       "Zoho returned a different item. This item's details were not replaced."));
    readsAnswer({zohoAnswer(200, R"({"code":0,"item":{"name":"No ID"}})")});
    EXPECT_TRUE(failsWith<TarnelError>(detailFailure(asked("1")),
                                       "Zoho returned an item without an ID. The previous catalog was kept."));
    // The shown text is put together from the message in the body, the HTTP status and the code in
    // the body.
    readsAnswer({zohoAnswer(404, R"({"code":1002,"message":"Item does not exist."})")});
    EXPECT_TRUE(failsWith<TarnelError>(detailFailure(asked("1")), "Zoho: Item does not exist. (HTTP 404, code 1002)."));
}

TEST_F(ZohoItemDetailTest, ACompositeMayComeAtTheTopLevel)
{
    // There is no composite_item object here; its fields sit beside the code. Without mapped_items
    // there are no components to ask for, so one answer is enough.
    readsAnswer({zohoAnswer(200, R"({"code":0,"composite_item_id":"100","name":"Sink base"})")});
    EXPECT_EQ(detail(asked("100", ItemKind::composite)).name, "Sink base");
}

TEST_F(ZohoItemDetailTest, TheComboTypeIsKeptWhenTheRecordHasNone)
{
    // A missing combo_type keeps the "kit" of the item passed in, while an empty one, below, is an
    // answer in its own right and replaces it.
    readsAnswer({zohoAnswer(200, R"({"code":0,"composite_item":{"composite_item_id":"100"}})")});
    EXPECT_EQ(detail(asked("100", ItemKind::composite, "kit"), false).comboType, "kit");
    readsAnswer({zohoAnswer(200, R"({"code":0,"composite_item":{"composite_item_id":"100","combo_type":""}})")});
    EXPECT_EQ(detail(asked("100", ItemKind::composite, "kit"), false).comboType, "");
}

TEST_F(ZohoItemDetailTest, EachTrackedComponentIsReadOnceAndAFailureMarksOnlyItsComponent)
{
    // Four components cost two further requests, answered in this order: the door once for both of
    // its lines, then the box. The screws are not asked for.
    readsAnswer({sinkBase(), freshDoor(), zohoAnswer(404, R"({"code":1002,"message":"Box is gone."})")});
    const InventoryItem read = detail(asked("100", ItemKind::composite));

    EXPECT_EQ(pathsAsked(), (std::vector<std::string>{"compositeitems/100", "items/1", "items/2"}));
    ASSERT_TRUE(read.components);
    const auto& parts = *read.components;
    ASSERT_EQ(parts.size(), 4u);
    // Positions 0 and 2 are the two door lines, and both must show the stock of the single read.
    for (const std::size_t door : {0u, 2u}) {
        EXPECT_EQ(parts[door].item.stock.accountingOnHand, Decimal(7));
        EXPECT_EQ(parts[door].item.name, "Door");  // the fresh record had no name
        EXPECT_TRUE(parts[door].item.isDetail);
        EXPECT_EQ(parts[door].stockError, std::nullopt);
    }
    // The component ID joins the line ID and the item ID, which keeps two lines of the same item
    // apart.
    EXPECT_EQ(parts[0].id, "L1:1");
    EXPECT_EQ(parts[0].quantity, Decimal(2));
    EXPECT_EQ(parts[1].stockError, "Zoho: Box is gone. (HTTP 404, code 1002).");
    // The composite gave 4 on hand at Main. After the failed read those figures are cleared, so
    // that old stock does not pass for fresh; the name stays.
    EXPECT_EQ(parts[1].item.stock, StockValues{});
    EXPECT_TRUE(parts[1].item.locations.empty());
    EXPECT_EQ(parts[1].item.name, "Box");
    EXPECT_EQ(parts[3].item.stock.accountingOnHand, Decimal(99));  // untracked: as the composite gave it
    EXPECT_EQ(parts[3].stockError, std::nullopt);
}

TEST_F(ZohoItemDetailTest, TheComponentFunctionDecidesWhatIsRead)
{
    readsAnswer({sinkBase(), freshDoor()});
    std::vector<std::string> offered;
    // The function stands between the client and the read. It may return an item of its own
    // without calling readItem, and then no request is made for that component.
    const auto component = [&](const InventoryItem& item, const ZohoClient::ComponentRead& readItem) {
        offered.push_back(item.id);
        if (item.id == "2") {
            InventoryItem held = item;
            // 11 appears in no answer, so finding it in the result proves that the function's item
            // was used.
            held.stock.accountingOnHand = Decimal(11);
            return held;
        }
        auto handoff = std::make_shared<RequestHandoff>();
        InventoryItem fresh = readItem(handoff);
        // The handoff is the caller's own, and it must be marked as sent by the time the read
        // returns.
        EXPECT_TRUE(handoff->isSent());
        return fresh;
    };
    const InventoryItem read = detail(asked("100", ItemKind::composite), true, component);
    EXPECT_EQ(offered, (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(pathsAsked(), (std::vector<std::string>{"compositeitems/100", "items/1"}));
    EXPECT_EQ((*read.components)[1].item.stock.accountingOnHand, Decimal(11));
    // The second door line was not offered to the function, but it still gets the 7 read for the
    // first.
    EXPECT_EQ((*read.components)[2].item.stock.accountingOnHand, Decimal(7));
}

// Other failures end up in a component's stockError. A cancellation must not, or the caller would
// get a finished item from a call that was given up. It is tried thrown by the function itself,
// then raised by a read whose handoff was withdrawn.
TEST_F(ZohoItemDetailTest, ACancelledComponentReadEndsTheWholeCall)
{
    readsAnswer({sinkBase()});
    const auto cancelling = [](const InventoryItem&, const ZohoClient::ComponentRead&) -> InventoryItem {
        throw TransportError(TransportError::Code::cancelled);
    };
    EXPECT_TRUE(isCancellation(failureOf([&] { detail(asked("100", ItemKind::composite), true, cancelling); })));

    readsAnswer({sinkBase()});
    const auto withdrawn = [](const InventoryItem&, const ZohoClient::ComponentRead& readItem) {
        auto handoff = std::make_shared<RequestHandoff>();
        handoff->withdraw();
        return readItem(handoff);
    };
    EXPECT_TRUE(isCancellation(failureOf([&] { detail(asked("100", ItemKind::composite), true, withdrawn); })));
}

TEST_F(ZohoItemDetailTest, ARateLimitedComponentAndAPausedOneAreMarkedAndTheCallGoesOn)
{
    // The 429 answers the door's read. The box is then not asked for at all and is marked with the
    // text for paused requests, so the total stays at two: the composite and the door.
    readsAnswer({sinkBase(), zohoAnswer(429, "")});
    const InventoryItem read = detail(asked("100", ItemKind::composite));
    const auto& parts = *read.components;
    EXPECT_EQ(parts[0].stockError, "Zoho is limiting API requests. Saved results are still searchable. Wait a minute "
                                   "and refresh again.");
    EXPECT_EQ(parts[1].stockError, std::string(ZohoRequestsPaused::text));
    EXPECT_EQ(relayed().size(), 2u);
}

TEST_F(ZohoItemDetailTest, AWithdrawnHandoffSendsNothing)
{
    // Withdrawn before the call starts, the handoff stops even the read of the composite, so no
    // answer is queued.
    auto handoff = std::make_shared<RequestHandoff>();
    handoff->withdraw();
    EXPECT_TRUE(isCancellation(failureOf([&] { detail(asked("100", ItemKind::composite), true, {}, handoff); })));
    EXPECT_TRUE(relayed().empty());
}

}  // namespace
}  // namespace tarnel::testing
