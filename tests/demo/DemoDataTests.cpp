/*
 * Checks the inventory items that the demo starts with: their order, their single kit, and their
 * prices, location and texts. Both tests build the list from the same fixed time, so the clock
 * can't change the outcome. Items are picked by index, which makes their order part of what is
 * checked; adding or moving one means updating the positions here.
 */
#include "core/demo/DemoData.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tarnel {
namespace {

TEST(DemoData, SeventeenItemsInTableOrderWithOneAssembledKit)
{
    const auto items = DemoData::items(Date::fromUnixSeconds(1'700'000'000));
    ASSERT_EQ(items.size(), 17u);
    EXPECT_EQ(items.front().sku, "B30_WS");
    EXPECT_EQ(items.back().sku, "TK8_WS");
    EXPECT_EQ(items[11].sku, "TOUCHUP KIT_WS");
    // With the check of items[1] below, this count of one proves that no other item is a
    // composite.
    EXPECT_EQ(std::count_if(items.begin(), items.end(), [](const InventoryItem& item) { return item.kind == ItemKind::composite; }), 1);

    const InventoryItem& kit = items[1];
    EXPECT_EQ(kit.sku, "B30_WSx");
    EXPECT_EQ(kit.kind, ItemKind::composite);
    // An assertion that stops the test, because the lines after it dereference the optional and
    // index three components.
    ASSERT_TRUE(kit.components.has_value());
    ASSERT_EQ(kit.components->size(), 3u);
    EXPECT_EQ((*kit.components)[0].item.sku, "B30_WS");
    EXPECT_EQ((*kit.components)[1].item.sku, "HINGE_SC");
    EXPECT_EQ((*kit.components)[2].item.sku, "ASSEMBLY");
    EXPECT_EQ((*kit.components)[2].item.tracksInventory, false);
}

TEST(DemoData, PricesStockAndDescriptions)
{
    const auto items = DemoData::items(Date::fromUnixSeconds(1'700'000'000));
    const InventoryItem& base = items[0];
    EXPECT_EQ(base.rate, Decimal::parse("189.00"));
    ASSERT_EQ(base.locations.size(), 1u);
    EXPECT_EQ(base.locations[0].id, "1");
    EXPECT_EQ(base.locations[0].name, "Millbrook \u00B7 Demo");
    EXPECT_EQ(items[0].name, "30\u2033 White Shaker Base Cabinet");
    EXPECT_EQ(items[16].name, "Toe kick \u00B7 8\u2032 White Shaker");
    for (const InventoryItem& item : items) {
        EXPECT_TRUE(item.isActive()) << item.sku;
        EXPECT_TRUE(item.invoiceDescription.ends_with(
            "\n\nIllustrative demo data \u2014 not your Zoho catalog or actual prices."))
            << item.sku;
    }
}

}  // namespace
}  // namespace tarnel
