/*
 * Checks how a document line finds its item and which stock it shows. LineItemCatalog looks an
 * item up by identifier, or by SKU when there is none, and lets freshly read details replace
 * catalog entries. The figure then includes the unassembled counterpart, whose SKU is the item's
 * without the trailing x. Results have three levels to keep apart: no stock to show, stock that is
 * unknown, and an available quantity. The last tests cover the wording, the documents that show
 * stock and when an edited line keeps its item.
 */
#include "CatalogTestSupport.h"

#include "core/catalog/LineItemCatalog.h"
#include "core/catalog/LineStock.h"
#include "core/common/Format.h"

#include <gtest/gtest.h>

namespace tarnel {
namespace {

using testing::catalogItem;
using testing::decimal;

using testing::physical;

// A null figure leaves the stock unset, which is not the same as "0". Only the physical figure is
// filled, so the accounting basis has nothing for these items.
InventoryItem stocked(std::string id, std::string sku, const char* available)
{
    InventoryItem item = catalogItem(std::move(id), std::move(sku));
    if (available != nullptr) item.stock.physicalAvailable = decimal(available);
    return item;
}

std::optional<LineStock> availableStock(const char* quantity) { return LineStock::available(decimal(quantity)); }

class LineItemCatalogTest : public ::testing::Test {
protected:
    // The entries set up the hard cases: two items share the SKU TWIN, item 4 has no figure, and a
    // second entry with identifier 1 must stay hidden behind the first. A lookup that let the last
    // entry win would show 99 instead of 5.
    LineItemCatalog catalog{{
        stocked("1", "B12_WS", "5"),
        stocked("2", "TWIN", "1"),
        stocked("3", "TWIN", "2"),
        stocked("4", "W30_WS", nullptr),
        stocked("1", "SHADOWED", "99"),
    }};
};

// A given identifier is final. The unknown 404 finds nothing even though its SKU would match,
// since falling back could show another item's stock. Surrounding white space is trimmed first, so
// a blank identifier counts as none.
TEST_F(LineItemCatalogTest, AnIdentifierDecidesAndTheSKUIsNotConsulted)
{
    EXPECT_EQ(catalog.stock("1", "TWIN", {}, physical), availableStock("5"));
    EXPECT_EQ(catalog.stock("  1\n", "", {}, physical), availableStock("5"));
    EXPECT_EQ(catalog.stock("404", "B12_WS", {}, physical), std::nullopt);
    // An empty identifier falls back to the SKU.
    EXPECT_EQ(catalog.stock(" ", "B12_WS", {}, physical), availableStock("5"));
    EXPECT_EQ(catalog.stock(std::nullopt, "B12_WS", {}, physical), availableStock("5"));
    // Fresh details win over the catalog.
    const InventoryItemDetails details{{"1", stocked("1", "B12_WS", "7")}};
    EXPECT_EQ(catalog.stock("1", "", details, physical), availableStock("7"));
}

// Two active items named TWIN are ambiguous, and no stock is shown rather than a guess.
TEST_F(LineItemCatalogTest, ASKUMustNameExactlyOneActiveItem)
{
    EXPECT_EQ(catalog.stock(std::nullopt, "TWIN", {}, physical), std::nullopt);
    InventoryItem inactive = stocked("2", "TWIN", "1");
    inactive.status = "inactive";
    // The details mark item 2 as inactive, which leaves item 3 as the only match and its figure of
    // 2. Details must therefore be applied before the active items are counted.
    EXPECT_EQ(catalog.stock(std::nullopt, "TWIN", {{"2", inactive}}, physical), availableStock("2"));

    // SKUs are trimmed but compared with their case, and an empty SKU matches nothing.
    EXPECT_EQ(catalog.stock(std::nullopt, " B12_WS\t", {}, physical), availableStock("5"));
    EXPECT_EQ(catalog.stock(std::nullopt, "b12_ws", {}, physical), std::nullopt);
    EXPECT_EQ(catalog.stock(std::nullopt, "", {}, physical), std::nullopt);

    EXPECT_EQ(catalog.stock(std::nullopt, "NEW", {}, physical), std::nullopt);
    // Details can also bring in an item that the catalog does not hold.
    EXPECT_EQ(catalog.stock(std::nullopt, "NEW", {{"9", stocked("9", "NEW", "4")}}, physical), availableStock("4"));
    // The first item of an identifier is the catalog's.
    EXPECT_EQ(catalog.item("1", "")->sku, "B12_WS");
}

// Before any catalog is read, lookups find nothing but what the fresh details hold.
TEST(LineItemCatalogEmpty, FindsOnlyTheDetails)
{
    const LineItemCatalog empty;
    EXPECT_EQ(empty.item("1", "B12_WS"), std::nullopt);
    EXPECT_EQ(empty.item(std::nullopt, "B12_WS"), std::nullopt);
    EXPECT_EQ(empty.stock(std::nullopt, "B12_WS", {{"1", stocked("1", "B12_WS", "3")}}, physical), availableStock("3"));
}

// The item is found but has no figure for the basis, so the answer is unknown and not an empty
// optional. Item 1 has a physical figure only, and that is not borrowed for accounting.
TEST_F(LineItemCatalogTest, UnknownWhenZohoGaveNoFigure)
{
    EXPECT_EQ(catalog.stock("4", "", {}, physical), LineStock::unknown());
    EXPECT_EQ(catalog.stock("1", "", {}, StockBasis::accounting), LineStock::unknown());
}

// The catalog looks into the shared items rather than copying them: a copy made after its source
// and the caller's pointer are gone still finds every item (sanitizer builds catch a dangling view).
TEST(LineItemCatalogSharing, ACopyOutlivesItsSourceAndTheCallersItems)
{
    auto items = std::make_shared<const std::vector<InventoryItem>>(
        std::vector<InventoryItem>{stocked("1", "B12_WS", "5"), stocked("2", "B12_WSx", "1")});
    auto source = std::make_unique<LineItemCatalog>(items);
    // Both the caller's pointer and the source catalog are released before the first lookup, so
    // the copy alone keeps the items alive.
    items.reset();
    const LineItemCatalog copy = *source;
    source.reset();
    EXPECT_EQ(copy.item("1", "")->sku, "B12_WS");
    EXPECT_EQ(copy.item(std::nullopt, "B12_WS")->id, "1");
    // The result of 1 + 5 = 6 shows that the counterpart search works through the copy as well.
    EXPECT_EQ(copy.stock("2", "", {}, physical), availableStock("6"));
}

TEST(LineStockCounterpart, AssembledItemsCountTheirUnassembledStock)
{
    struct Case {
        const char* name;
        const char* own;
        std::optional<bool> ownTracks;
        const char* counterpart;
        std::optional<bool> counterpartTracks;
        std::optional<LineStock> expected;
    };
    // Negative figures count as zero in the sum, so -2 and 3 give 3. When that leaves nothing, the
    // item's own figure is shown as it is, or the counterpart's if the item has none. An item's
    // own figure is ignored when it is untracked: 4 and 5 give 5. If a counterpart exists but its
    // stock is missing or untracked, the total is unknown, not the item's own 4.
    const Case cases[] = {
        {"both figures add up", "1", std::nullopt, "5", std::nullopt, availableStock("6")},
        {"negative figures count as zero", "-2", true, "3", true, availableStock("3")},
        {"nothing to sell shows the own figure", "-2", true, "-1", true, availableStock("-2")},
        {"nothing own shows the counterpart's", nullptr, true, "-1", true, availableStock("-1")},
        {"an untracked item sells the counterpart's", "4", false, "5", true, availableStock("5")},
        {"counterpart without a figure", "4", true, nullptr, true, LineStock::unknown()},
        {"counterpart not tracked", "4", true, "5", false, LineStock::unknown()},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        InventoryItem assembled = stocked("10", "B12_WSx", testCase.own);
        assembled.tracksInventory = testCase.ownTracks;
        InventoryItem unassembled = stocked("11", "B12_WS", testCase.counterpart);
        unassembled.tracksInventory = testCase.counterpartTracks;
        const LineItemCatalog catalog({assembled, unassembled});
        EXPECT_EQ(catalog.stock("10", "", {}, physical), testCase.expected);
    }
}

// The figure of 3 is not shown, because an untracked item's own number means nothing and no single
// other item can supply one.
TEST(LineStockCounterpart, AnUntrackedItemWithoutACounterpartShowsNothing)
{
    InventoryItem untracked = stocked("1", "B12_WSx", "3");
    untracked.tracksInventory = false;
    EXPECT_EQ(LineItemCatalog({untracked}).stock("1", "", {}, physical), std::nullopt);
    // A counterpart that is the item itself (a later catalog entry of its identifier) does not count.
    EXPECT_EQ(LineItemCatalog({untracked, stocked("1", "B12_WS", "1")}).stock("1", "", {}, physical), std::nullopt);
    // Two counterparts are no counterpart.
    EXPECT_EQ(LineItemCatalog({untracked, stocked("2", "B12_WS", "1"), stocked("3", "B12_WS", "1")})
                  .stock("1", "", {}, physical),
              std::nullopt);
}

// Only the trailing x marks an assembled item, so B30_SWx leads to B30_SW, and B30_WS, which has
// no x, has no counterpart.
TEST(LineStockCounterpart, OtherProductLinesAreToldByTheTrailingX)
{
    const QuoteStockCatalog catalog({stocked("1", "B30_SWx", "1"), stocked("2", "B30_SW", "2"),
                                     stocked("3", "B30_WS", "4"), stocked("4", "TK8_WSx", "1"),
                                     stocked("5", "TK8_WS", "1")});
    EXPECT_EQ(catalog.unassembled(*catalog.item("1", ""))->id, "2");
    EXPECT_EQ(catalog.unassembled(*catalog.item("2", "")), std::nullopt);
    EXPECT_EQ(catalog.unassembled(*catalog.item("3", "")), std::nullopt);
    // The unassembled rule ignores the accessory list: TK8_WSx still finds TK8_WS.
    EXPECT_EQ(catalog.unassembled(*catalog.item("4", ""))->id, "5");
    // The item's 1 and the counterpart's 2 add up here too, the same rule that line stock follows.
    EXPECT_EQ(catalog.availableForSale(*catalog.item("1", ""), {}, physical), decimal("3"));
}

TEST(LineStock, LabelsAndOutOfStock)
{
    // Expected labels are built with the same formatter, so this test fixes the wording and not
    // the number format.
    const std::string twelve = Format::quantity(decimal("12"));
    EXPECT_EQ(LineStock::available(decimal("12")).label("pcs"), "Available " + twelve + " pcs");
    EXPECT_EQ(LineStock::available(decimal("12")).label(""), "Available " + twelve);
    EXPECT_EQ(LineStock::available(decimal("-2")).label("ea"), "Available " + Format::quantity(decimal("-2")) + " ea");
    EXPECT_EQ(LineStock::unknown().label("pcs"), "Available —");

    // Zero and below are out of stock, but a fraction such as 0.5 is not. Unknown stock is not
    // reported as out, since nothing is known to be missing.
    EXPECT_TRUE(LineStock::available(decimal("0")).isOut());
    EXPECT_TRUE(LineStock::available(decimal("-2")).isOut());
    EXPECT_FALSE(LineStock::available(decimal("0.5")).isOut());
    EXPECT_FALSE(LineStock::unknown().isOut());
    EXPECT_EQ(LineStock::unknown().help(),
              "Zoho didn't report available-for-sale stock for this item on this basis. Select it in Items to refresh "
              "it.");
    EXPECT_EQ(LineStock::available(decimal("1")).help(),
              "Available for sale (on hand minus stock committed to confirmed sales orders) from the last catalog "
              "sync. Select the item in Items to refresh it.");
    EXPECT_NE(LineStock::available(decimal("1")), LineStock::unknown());
    EXPECT_EQ(LineStock::available(decimal("1.0")), LineStock::available(decimal("1")));
}

// Status is compared without regard to case. Invoices show stock only as drafts, while quotes and
// sales orders show it until a status that ends them, so an empty quote status still shows it. The
// other kinds listed do not show it, even as drafts.
TEST(LineStock, WhichDocumentsShowIt)
{
    const std::tuple<DocumentKind, const char*, bool> cases[] = {
        {DocumentKind::invoices, "draft", true},
        {DocumentKind::invoices, "Draft", true},
        {DocumentKind::invoices, "sent", false},
        {DocumentKind::salesOrders, "open", true},
        {DocumentKind::salesOrders, "Fulfilled", false},
        {DocumentKind::salesOrders, "void", false},
        {DocumentKind::salesOrders, "closed", false},
        {DocumentKind::quotes, "Accepted", true},
        {DocumentKind::quotes, "", true},
        {DocumentKind::quotes, "Expired", false},
        {DocumentKind::quotes, "invoiced", false},
        {DocumentKind::quotes, "DECLINED", false},
        {DocumentKind::creditNotes, "draft", false},
        {DocumentKind::retainerInvoices, "draft", false},
        {DocumentKind::packages, "", false},
        {DocumentKind::paymentsReceived, "", false},
        {DocumentKind::salesReturns, "", false},
    };
    for (const auto& [kind, status, shows] : cases) {
        EXPECT_EQ(showsLineStock(kind, status), shows) << rawValue(kind) << " " << status;
    }
}

// The edited SKU is trimmed before it is compared with the original, so stray white space keeps
// identifier 7. A changed SKU, even in case alone, drops it, because the old identifier would
// otherwise decide the lookup and show the former item's stock.
TEST(LineStock, AnEditedLineKeepsItsItemOnlyWhileItsSKUIsUnchanged)
{
    EXPECT_EQ(lineStockItemID("7", " B12_WS \n", "B12_WS"), "7");
    EXPECT_EQ(lineStockItemID("7", "B15_WS", "B12_WS"), std::nullopt);
    EXPECT_EQ(lineStockItemID("", "B12_WS", "B12_WS"), std::nullopt);
    EXPECT_EQ(lineStockItemID("7", "b12_ws", "B12_WS"), std::nullopt);
}

}  // namespace
}  // namespace tarnel
