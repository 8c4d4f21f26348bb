/*
 * Checks how two copies of one InventoryItem are joined, and what text an item gives as a summary.
 * The StockMerging fixture builds a newer self and an older other with different figures, so an
 * expected value shows which copy it came from. Its tests merge by stock basis, then fill gaps in
 * stock or catalog fields from an older copy, following the read times as well as the figures. The
 * CopySummary tests compare the output for regular and composite items with strings built on a
 * shared opening.
 */
#include "CatalogTestSupport.h"

#include "core/catalog/InventoryItem.h"
#include "core/common/Format.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace tarnel {
namespace {

using testing::decimal;

using testing::figure;

// 36,000 seconds is 10 hours, 32,400 is 9 and 28,800 is 8, so the names put the three times in
// order and a larger one is the later read.
const Date ten = Date::fromReferenceSeconds(36'000);
const Date nine = Date::fromReferenceSeconds(32'400);
const Date eight = Date::fromReferenceSeconds(28'800);

using testing::physical;
constexpr auto accounting = StockBasis::accounting;

// Arguments alternate between the bases: physical then accounting for available, then the same
// pair for on hand. A null pointer gives an absent figure, which is different from a figure of
// zero.
StockValues values(const char* physicalAvailable, const char* accountingAvailable, const char* physicalOnHand,
                   const char* accountingOnHand)
{
    const auto read = [](const char* text) { return text == nullptr ? std::nullopt : figure(text); };
    return {read(physicalAvailable), read(accountingAvailable), read(physicalOnHand), read(accountingOnHand)};
}

class StockMerging : public ::testing::Test {
protected:
    StockMerging()
    {
        self = testing::catalogItem("1", "KIT_WS", "Kit");
        self.kind = ItemKind::composite;
        self.fetchedAt = ten;
        self.stock = values("1", "2", "3", "4");
        self.locations = {{"A", "Front", values("1", "1", "1", "1")}, {"B", "Back", values("2", "2", "2", "2")}};
        // Starting from a copy keeps the id and kind equal, so what follows is the full list of
        // differences. Location B is in both items, A is only in self and C only in other, which
        // covers the three ways a location can match.
        other = self;
        other.name = "Other name";
        other.fetchedAt = nine;
        other.stock = values("10", "20", "30", "40");
        other.locations = {{"B", "Back room", values("5", "6", "7", "8")}, {"C", "Yard", values("9", "9", "9", "9")}};
        // An empty list differs from the absent list in self, so a merge that took over the
        // components would show up in a comparison.
        other.components = std::vector<InventoryComponent>{};
    }

    InventoryItem self;
    InventoryItem other;
};

TEST_F(StockMerging, NoBasesLeavesTheItemAlone)
{
    // Split times are set so that the equality check also proves they survive; accounting is
    // shown, yet fetchedAt must stay at ten.
    self.stockReadAt = StockReadTimes{ten, eight};
    EXPECT_EQ(self.merging(other, {}, accounting), self);
}

TEST_F(StockMerging, BothBasesTakeTheOtherStockWhole)
{
    const InventoryItem merged = self.merging(other, {physical, accounting}, physical);
    EXPECT_EQ(merged.stock, other.stock);
    EXPECT_EQ(merged.locations, other.locations);
    // Other has no split read times, so its one fetch time stands for both bases and stockReadAt
    // stays empty.
    EXPECT_EQ(merged.fetchedAt, nine);
    EXPECT_EQ(merged.stockReadAt, std::nullopt);
    EXPECT_EQ(merged.name, "Kit");
    EXPECT_EQ(merged.components, std::nullopt);

    other.stockReadAt = StockReadTimes{nine, eight};
    const InventoryItem split = self.merging(other, {physical, accounting}, accounting);
    // With split times the fetch time follows the shown basis: accounting was read at eight, so
    // eight is reported and not nine.
    EXPECT_EQ(split.fetchedAt, eight);
    EXPECT_EQ(split.stockReadAt, (StockReadTimes{nine, eight}));
}

TEST_F(StockMerging, OneBasisTakesItsFiguresLocationsAndTime)
{
    // The shown basis may change fetchedAt and nothing else, so the same figures are expected on
    // both passes.
    for (StockBasis shown : allStockBases) {
        SCOPED_TRACE(rawValue(shown));
        const InventoryItem merged = self.merging(other, {accounting}, shown);
        // Self's physical 1 and 3 stay, while other's accounting 20 and 40 replace 2 and 4.
        EXPECT_EQ(merged.stock, values("1", "20", "3", "40"));
        ASSERT_EQ(merged.locations.size(), 3U);
        // Other doesn't know location A, so its accounting figures become absent; keeping the old
        // 1s would mix two reads of the same basis.
        EXPECT_EQ(merged.locations[0], (StockLocation{"A", "Front", values("1", nullptr, "1", nullptr)}));
        // A location in both copies keeps self's name, "Back" and not "Back room", and takes the
        // accounting 6 and 8.
        EXPECT_EQ(merged.locations[1], (StockLocation{"B", "Back", values("2", "6", "2", "8")}));
        // A location found only in other is added at the end, without the physical figures, as
        // that basis wasn't taken.
        EXPECT_EQ(merged.locations[2], (StockLocation{"C", "Yard", values(nullptr, "9", nullptr, "9")}));
        EXPECT_EQ(merged.stockReadAt, (StockReadTimes{ten, nine}));
        EXPECT_EQ(merged.fetchedAt, shown == physical ? ten : nine);
    }
}

TEST_F(StockMerging, OneBasisWorksOutAnAvailableFigureFromTheSourcesLocations)
{
    // Other has no physical available total here, so the merge adds up its locations: 2 + 3 = 5.
    // The on-hand total is given as 30 and is used as it is.
    other.stock = values(nullptr, nullptr, "30", nullptr);
    // The empty braces initialise a const char* parameter to null, so they mean an absent figure
    // just as nullptr does.
    other.locations = {{"B", "Back", values("2", nullptr, {}, {})}, {"C", "Yard", values("3", nullptr, {}, {})}};
    const InventoryItem merged = self.merging(other, {physical}, physical);
    EXPECT_EQ(merged.stock.physicalAvailable, figure("5"));
    EXPECT_EQ(merged.stock.physicalOnHand, figure("30"));
    EXPECT_EQ(merged.stock.accountingAvailable, figure("2"));
}

TEST_F(StockMerging, AKeptBasisKeepsItsOwnReadTime)
{
    // Self's accounting figures were read earlier than its physical ones.
    self.stockReadAt = StockReadTimes{ten, eight};
    // Physical is replaced and takes nine from other; accounting is kept with its own eight. Since
    // accounting is shown, fetchedAt becomes eight, although self was fetched at ten.
    const InventoryItem merged = self.merging(other, {physical}, accounting);
    EXPECT_EQ(merged.stockReadAt, (StockReadTimes{nine, eight}));
    EXPECT_EQ(merged.fetchedAt, eight);
}

TEST_F(StockMerging, KeepingStockOnlyFillsACompositesMissingBases)
{
    InventoryItem fresh = self;
    // Both physical figures are missing and both accounting ones present, so physical is the basis
    // that should be filled.
    fresh.stock = values(nullptr, "7", nullptr, "7");
    fresh.locations.clear();

    const InventoryItem kept = fresh.keepingStock(&other, physical);
    // The physical 10 and 30 come from other, but the 7s stay even though other has accounting 20
    // and 40.
    EXPECT_EQ(kept.stock, values("10", "7", "30", "7"));
    EXPECT_EQ(kept.stockReadAt, (StockReadTimes{nine, ten}));

    EXPECT_EQ(fresh.keepingStock(nullptr, physical), fresh);
    InventoryItem regular = fresh;
    // The same gaps in a regular item are left open, so the kind alone decides this case.
    regular.kind = ItemKind::regular;
    EXPECT_EQ(regular.keepingStock(&other, physical), regular);
    // A previous copy with neither totals nor locations has nothing to give, and the result must
    // not gain split read times either.
    other.stock = StockValues::empty();
    other.locations.clear();
    EXPECT_EQ(fresh.keepingStock(&other, physical), fresh);
}

TEST_F(StockMerging, KeepingCatalogFieldsTakesWhatTheFreshObjectLacked)
{
    InventoryItem cached = self;
    cached.sku = "OLD_WS";
    cached.invoiceDescription = "Cached description";
    cached.rate = decimal("12.5");
    cached.unit = "ea";
    cached.comboType = "assembly";
    cached.tracksInventory = true;
    cached.status = "inactive";

    // The object carries a name, SKU and stock but no description, rate, unit, combo type,
    // tracking flag or status, so those six are the ones to come from the cached copy.
    InventoryItem fresh =
        InventoryItem::fromZoho(testing::zohoJSON(R"({"composite_item_id":"1","name":"New","sku":"NEW_WS",
        "stock_on_hand":3})"),
                                ItemKind::composite, ten, true);
    const InventoryItem joined = fresh.keepingCatalogFields(cached);
    EXPECT_EQ(joined.name, "New");
    EXPECT_EQ(joined.sku, "NEW_WS");
    EXPECT_EQ(joined.invoiceDescription, "Cached description");
    EXPECT_EQ(joined.rate, figure("12.5"));
    EXPECT_EQ(joined.unit, "ea");
    EXPECT_EQ(joined.comboType, "assembly");
    EXPECT_EQ(joined.tracksInventory, true);
    EXPECT_EQ(joined.status, "inactive");
    // Stock never comes from the cached copy in this join; keepingStock handles that separately.
    EXPECT_EQ(joined.stock, fresh.stock);
    EXPECT_EQ(joined.catalogFields, fresh.catalogFields);

    // Without catalogFields the join returns the fresh item unchanged, even though the cached one
    // has values for its gaps.
    fresh.catalogFields.reset();
    EXPECT_EQ(fresh.keepingCatalogFields(cached), fresh);
}

TEST(StockValuesWith, ReplacesOneBasisOnly)
{
    const StockValues mine = values("1", "2", "3", "4");
    // The accounting 9s in the argument are ignored: 1, 2, 3, 4 becomes 9, 2, 8, 4.
    EXPECT_EQ(mine.with(physical, values("9", "9", "8", "9")), values("9", "2", "8", "4"));
    // Passing no values clears the named basis instead of leaving it as it was.
    EXPECT_EQ(mine.with(accounting, std::nullopt), values("1", nullptr, "3", nullptr));
}

class CopySummary : public ::testing::Test {
protected:
    CopySummary()
    {
        item = testing::catalogItem("1", "B12_WSx", "Base 12 assembled");
        item.invoiceDescription = "Shaker white";
        item.rate = decimal("249.5");
        item.unit = "pcs";
        item.stock.physicalAvailable = decimal("3");
        item.fetchedAt = Date::fromUnixSeconds(1'772'719'629);  // 2026-03-05T14:07:09Z
    }

    // Builds the opening lines shared by the expected summaries. The basis and unit are fixed as
    // physical and pcs, so a test for the other basis has to look for its own text.
    std::string head(const std::string& figureText, const std::string& note = "") const
    {
        return "Base 12 assembled\nSKU: B12_WSx\nSelling price: " + Format::price(decimal("249.5"), "USD", 2) +
               "\nAvailable for sale (physical" + note + "): " + figureText + " pcs\nShaker white";
    }

    InventoryItem item;
};

TEST_F(CopySummary, RegularItem)
{
    // The empty fourth argument means no replacement figure, so the item's own 3 is printed.
    EXPECT_EQ(item.copySummary("USD", 2, physical, std::nullopt, nullptr),
              head(Format::quantity(decimal("3"))) + "\nChecked: 2026-03-05T14:07:09Z");
    const InventoryItem unassembled = testing::catalogItem("2", "B12_WS");
    // The explicit inner optional matters: it marks the figure as supplied, so 8 replaces 3. The
    // item passed last is named by its SKU in the note.
    EXPECT_EQ(item.copySummary("USD", 2, physical, std::optional<Decimal>(decimal("8")), &unassembled),
              head(Format::quantity(decimal("8")), ", with B12_WS") + "\nChecked: 2026-03-05T14:07:09Z");
    // Present but empty: nothing to show even though the item has a figure.
    EXPECT_EQ(item.copySummary("USD", 2, physical, std::optional<Decimal>(), nullptr),
              head("Not provided") + "\nChecked: 2026-03-05T14:07:09Z");
    EXPECT_NE(item.copySummary("USD", 2, accounting, std::nullopt, nullptr).find("(accounting): Not provided pcs"),
              std::string::npos);
}

TEST_F(CopySummary, CompositeListsItsTrackedComponents)
{
    item.kind = ItemKind::composite;
    item.comboType = "Kit";
    const std::string top = head(Format::quantity(decimal("3"))) + "\nComponent inventory (physical):";
    const std::string checked = "\nChecked: 2026-03-05T14:07:09Z";
    // Absent components mean they haven't been loaded, which the summary must not confuse with the
    // empty list tested next.
    EXPECT_EQ(item.copySummary("USD", 2, physical, std::nullopt, nullptr),
              top + "\nNot provided. Refresh this kit to check its components." + checked);

    item.components = std::vector<InventoryComponent>{};
    EXPECT_EQ(item.copySummary("USD", 2, physical, std::nullopt, nullptr),
              top + "\nNo inventory-tracked components." + checked);

    InventoryItem door = testing::catalogItem("11", "D1", "Door");
    door.unit = "ea";
    door.tracksInventory = true;
    // A negative figure is printed as it is, not raised to zero.
    door.stock.physicalAvailable = decimal("-1");
    // With an empty SKU the brackets are dropped, and with no unit the line ends in a space after
    // the figure, which the expected text below includes.
    InventoryItem hinge = testing::catalogItem("12", "", "Hinge");
    hinge.tracksInventory = true;
    InventoryItem glue = testing::catalogItem("13", "G", "Glue");
    glue.tracksInventory = false;
    InventoryItem screw = testing::catalogItem("14", "S", "Screw");
    InventoryItem nail = testing::catalogItem("15", "N", "Nail");
    // Three outcomes are covered: door is listed in full, hinge carries a problem and reads
    // "Unable to refresh" without the problem's own text, and glue is left out because it isn't
    // tracked.
    item.components = std::vector<InventoryComponent>{
        {"11:1", door, decimal("2"), std::nullopt},
        {"12:1", hinge, std::nullopt, "Zoho did not provide a valid component item ID."},
        {"13:1", glue, decimal("1"), std::nullopt},
    };
    const std::string listed = "\nDoor (D1) — Required per kit: " + Format::quantity(decimal("2")) +
                               " ea; Available for sale: " + Format::quantity(decimal("-1")) + " ea" +
                               "\nHinge — Required per kit: Not provided ; Available for sale: Unable to refresh ";
    EXPECT_EQ(item.copySummary("USD", 2, physical, std::nullopt, nullptr), top + listed + checked);

    // Neither item says whether it is tracked, so they are named together on one closing line
    // instead of being listed or dropped.
    item.components->push_back({"14:1", screw, std::nullopt, std::nullopt});
    item.components->push_back({"15:1", nail, std::nullopt, std::nullopt});
    EXPECT_EQ(item.copySummary("USD", 2, physical, std::nullopt, nullptr),
              top + listed + "\nInventory tracking not confirmed: Screw, Nail" + checked);
}

}  // namespace
}  // namespace tarnel
