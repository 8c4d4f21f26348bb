/*
 * Checks the sentence that tells the user how old an item's stock figures are. itemFreshness
 * weighs the item together with its optional counterpart: the label is the weaker of the two, the
 * time is the earlier, and the counterpart's SKU is named when its stock is included. Demo data
 * replaces the whole sentence. Locale and time zone are passed in, so the expected text does not
 * depend on the machine.
 */
#include "CatalogTestSupport.h"

#include "core/catalog/ItemFreshness.h"

#include <gtest/gtest.h>

namespace tarnel {
namespace {

using testing::catalogItem;

// 2025-01-15 15:04:05 UTC and an hour earlier.
const Date later = Date::fromUnixSeconds(1'736'953'445);
const Date earlier = Date::fromUnixSeconds(1'736'949'845);

InventoryItem freshnessItem(const std::string& sku, bool live, Date fetched)
{
    InventoryItem item = catalogItem(sku, sku);
    item.isDetail = live;
    item.fetchedAt = fetched;
    return item;
}

// "Checked" needs both items to be live; one catalog read turns the label into "Catalog snapshot".
// The counterpart is an hour older than the item, so 3:04 becomes 2:04 as soon as it counts.
TEST(ItemFreshness, NamesTheLabelAndTheEarliestTimeOfTheItemsCounted)
{
    const struct {
        const char* name;
        bool itemLive;
        std::optional<bool> counterpartLive;  // none: no counterpart
        const char* expected;
    } cases[] = {
        {"live", true, std::nullopt, "Checked: Jan 15, 2025, 3:04\u202FPM. Quantities may change after this time."},
        {"catalog", false, std::nullopt,
         "Catalog snapshot: Jan 15, 2025, 3:04\u202FPM. Quantities may change after this time."},
        {"both live", true, true,
         "Checked (B30_WS's stock included): Jan 15, 2025, 2:04\u202FPM. Quantities may change after this time."},
        {"one live", true, false,
         "Catalog snapshot (B30_WS's stock included): Jan 15, 2025, 2:04\u202FPM. Quantities may change after this "
         "time."},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        const InventoryItem item = freshnessItem("B30_WSx", each.itemLive, later);
        std::optional<InventoryItem> counterpart;
        if (each.counterpartLive) counterpart = freshnessItem("B30_WS", *each.counterpartLive, earlier);
        const std::string text = itemFreshness(item, counterpart, StockBasis::physical, false, "en_US", "UTC");
        // ICU versions differ in the space before the day period.
        std::string expected = each.expected;
        // The replace relies on the narrow space being in the expected text; a new case without it
        // would make replace throw on a position of npos.
        if (text.find("\u202F") == std::string::npos)
            expected.replace(expected.find("\u202F"), std::string("\u202F").size(), " ");
        EXPECT_EQ(text, expected);
    }
}

// Both items are live here, yet neither label nor time appears.
TEST(ItemFreshness, SaysOnlyThatDemoFiguresAreMadeUp)
{
    const InventoryItem item = freshnessItem("B30_WSx", true, later);
    EXPECT_EQ(itemFreshness(item, freshnessItem("B30_WS", true, earlier), StockBasis::accounting, true, "en_US"),
              "Illustrative demo data.");
}

}  // namespace
}  // namespace tarnel
