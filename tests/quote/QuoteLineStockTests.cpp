/*
 * Checks how a quote line's stock is worked out from a catalog, separately loaded item details and
 * the demand of the quote's other lines. A line is first matched to an item; that item's stock is
 * then combined with its unassembled counterpart's, such as B12_WS for B12_WSx, and what other
 * lines need is taken off before judging whether the line is covered. The figure shown is the
 * stock before that deduction. The last test holds the all-lines calculation to the same answers
 * as the single-line one.
 */
#include "QuoteTestSupport.h"

#include "core/quote/QuoteLineStock.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_map>
#include <vector>

namespace tarnel {
namespace {

using quotetest::dec;

// An absent available figure means the amount is not known, which differs from an item that does
// not track inventory. The two are set separately because they lead to different results.
InventoryItem stocked(std::string id, std::string sku, std::optional<Decimal> available,
                      std::optional<bool> tracks = true)
{
    InventoryItem item;
    item.id = std::move(id);
    item.sku = std::move(sku);
    // Read from item.sku because the parameter has already been moved from.
    item.name = item.sku;
    item.tracksInventory = tracks;
    item.stock.physicalAvailable = available;
    return item;
}

// The ID is what ties the line to a catalog item or a detail; the name and the rate of 1 are
// fillers.
QuoteDraftLine lineFor(const std::string& id, Decimal quantity)
{
    return quotetest::line(id, "", "N", quantity, Decimal(1));
}

TEST(QuoteLineStockLabels, LabelsAndSummary)
{
    EXPECT_EQ(QuoteLineStock::shortOf(3).label("ea"), "Only 3 ea available");
    EXPECT_EQ(QuoteLineStock::inStock(12).label(""), "12 available");
    EXPECT_EQ(QuoteLineStock::out(0).label("ea"), "Out of stock");
    // A negative amount is spelled out because it tells of stock already oversold, while plain
    // zero needs no figure.
    EXPECT_EQ(QuoteLineStock::out(-2).label("ea"), "Out of stock · -2 ea");
    EXPECT_EQ(QuoteLineStock::unknown().label("ea"), std::nullopt);
    // Lines are counted by state, not by amount: two lines out and one short, each count with its
    // own singular or plural. States that need no attention add nothing, and a summary without
    // counts is absent instead of blank.
    EXPECT_EQ(QuoteLineStock::summary({QuoteLineStock::out(0), QuoteLineStock::out(-1), QuoteLineStock::shortOf(1)}),
              "2 lines out of stock · 1 line short of the quoted quantity");
    EXPECT_EQ(
        QuoteLineStock::summary({QuoteLineStock::inStock(1), QuoteLineStock::untracked(), QuoteLineStock::unknown()}),
        std::nullopt);
    EXPECT_FALSE(QuoteLineStock::untracked().needsAttention());
}

TEST(QuoteLineStockResolution, AssembledItemCountsItsCounterpartAndWhatOtherLinesNeed)
{
    const QuoteStockCatalog catalog({stocked("1", "B12_WSx", std::nullopt, false), stocked("2", "B12_WS", 5)});
    const std::vector<QuoteDraftLine> alone{lineFor("1", 3)};
    // The assembled item tracks nothing itself, so its counterpart's 5 stands in for it and covers
    // the 3 wanted.
    EXPECT_EQ(quoteLineStock(catalog, alone[0], alone, {}, StockBasis::physical), QuoteLineStock::inStock(5));
    EXPECT_EQ(quoteLineStockScope(catalog, alone[0], alone, {}, StockBasis::physical), QuoteStockScope::allLocations);
    const std::vector<QuoteDraftLine> shared{lineFor("1", 3), lineFor("2", 4)};
    // The other line takes 4 of the 5, leaving 1 for a line that wants 3, so it is short. The
    // label still carries the full 5, not the 1 left over.
    EXPECT_EQ(quoteLineStock(catalog, shared[0], shared, {}, StockBasis::physical), QuoteLineStock::shortOf(5));
}

TEST(QuoteLineStockResolution, TwoVariantsOverflowIntoTheSharedCounterpart)
{
    const QuoteStockCatalog catalog(
        {stocked("1", "B12_WSx", 1), stocked("3", "B12_SHx", 1), stocked("2", "B12_WS", 5)});
    // B12_SHx belongs to another line, whose unassembled SKU is B12_SH: not a sibling here.
    const QuoteStockCatalog siblings({stocked("1", "B12_WSx", 1), stocked("2", "B12_WS", 5)});
    // Details can supply an item the catalog does not hold, here one with the same SKU as item 1.
    InventoryItemDetails details{{"9", stocked("9", "B12_WSx", 1)}};
    const std::vector<QuoteDraftLine> lines{lineFor("1", 3), lineFor("9", 4)};
    // The detail 9 is a second active B12_WSx; both draw on B12_WS.
    EXPECT_EQ(quoteLineStock(siblings, lines[0], lines, details, StockBasis::physical), QuoteLineStock::inStock(6));
    EXPECT_EQ(quoteLineStock(catalog, lineFor("3", 1), {lineFor("3", 1)}, {}, StockBasis::physical),
              QuoteLineStock::inStock(1));
}

TEST(QuoteLineStockResolution, NegativeCounterpartStaysVisibleOnlyWithoutOwnStock)
{
    // When the assembled item tracks its own stock, the counterpart's -2 counts as zero and is not
    // subtracted, so the result is 0. When it does not, the counterpart's figure is the only one
    // there is, and -2 is shown.
    const QuoteStockCatalog tracking({stocked("1", "B12_WSx", 0), stocked("2", "B12_WS", -2)});
    EXPECT_EQ(quoteLineStock(tracking, lineFor("1", 1), {lineFor("1", 1)}, {}, StockBasis::physical),
              QuoteLineStock::out(0));
    EXPECT_EQ(tracking.availableForSale(*tracking.item("1", ""), {}, StockBasis::physical), 0);
    const QuoteStockCatalog untracked({stocked("1", "B12_WSx", std::nullopt, false), stocked("2", "B12_WS", -2)});
    EXPECT_EQ(quoteLineStock(untracked, lineFor("1", 1), {lineFor("1", 1)}, {}, StockBasis::physical),
              QuoteLineStock::out(-2));
}

TEST(QuoteLineStockResolution, UnknownUntrackedAndNotes)
{
    // Item 2 has a figure of 5 but does not track stock, so the figure is ignored. Item 1 relies
    // on it and is therefore unknown, while item 3 has no counterpart and is simply untracked.
    // Item 4 tracks stock without a figure, and no item has the ID 8; both are unknown.
    const QuoteStockCatalog catalog({stocked("1", "B12_WSx", std::nullopt, false), stocked("2", "B12_WS", 5, false),
                                     stocked("3", "HINGE", std::nullopt, false), stocked("4", "W1", std::nullopt)});
    EXPECT_EQ(quoteLineStock(catalog, lineFor("1", 1), {lineFor("1", 1)}, {}, StockBasis::physical),
              QuoteLineStock::unknown());
    EXPECT_EQ(quoteLineStock(catalog, lineFor("3", 1), {lineFor("3", 1)}, {}, StockBasis::physical),
              QuoteLineStock::untracked());
    EXPECT_EQ(quoteLineStock(catalog, lineFor("4", 1), {lineFor("4", 1)}, {}, StockBasis::physical),
              QuoteLineStock::unknown());
    EXPECT_EQ(quoteLineStock(catalog, lineFor("8", 1), {lineFor("8", 1)}, {}, StockBasis::physical),
              QuoteLineStock::unknown());
    const auto assembled = *catalog.item("1", "");
    // Naming the counterpart explains why the assembled item's stock is missing. Without a
    // counterpart the note speaks of the item itself.
    EXPECT_EQ(unknownStockNote(assembled, catalog.unassembled(assembled)),
              "B12_WS does not track stock, so this assembled item's stock isn't known.");
    EXPECT_EQ(unknownStockNote(*catalog.item("3", ""), std::nullopt), "This item does not track stock.");

    QuoteDraftLine imported = quotetest::line("estimate-5-0", "W1", "W", 1, 1);
    // A line loaded from an estimate has an ID that is not a catalog ID, so its item has to be
    // found through its Books item or SKU. Here both lead to item 4.
    imported.booksItemID = "4";
    EXPECT_EQ(quoteLineItem(catalog, imported)->id, "4");
    // A line read from text is its SKU's item, as a later line of an item already on the quote is;
    // a line of an item's identity that left the catalog is not taken for another of its SKU.
    EXPECT_EQ(quoteLineItem(catalog, quotetest::line("import-x", "W1", "W", 1, 1))->id, "4");
    EXPECT_EQ(quoteLineItem(catalog, quotetest::line("import-y", "W9", "W", 1, 1)), std::nullopt);
    EXPECT_EQ(quoteLineItem(catalog, quotetest::line("8", "W1", "W", 1, 1)), std::nullopt);
}

// Every line of an item counts toward what the quote holds of it, in Decimal: its own line, a later
// line read from text or loaded from Books and known by its SKU; a line of no item counts nowhere.
TEST(QuoteLineStockResolution, ItemQuantitiesCountEveryLineOfTheItem)
{
    const QuoteStockCatalog catalog({stocked("1", "B30", 3), stocked("2", "P24", 3), stocked("3", "W9", 1)});
    const std::vector<QuoteDraftLine> lines{
        quotetest::line("1", "B30", "B", 1, 1),        quotetest::line("2", "P24", "P", dec("0.5"), 1),
        quotetest::line("import-a", "B30", "B", 2, 1), quotetest::line("estimate-7-1", "P24", "P", 4, 1),
        quotetest::line("import-b", "ZZ9", "Z", 6, 1), quotetest::line("9", "W9", "W", 8, 1),
    };
    // Item 1 gets 1 + 2 = 3 and item 2 gets 0.5 + 4 = 4.5. The line with ID 9 carries item 3's SKU
    // but is not counted for it, because an item ID missing from the catalog is not replaced by a
    // SKU match. Item 3 therefore has no entry at all, not a zero.
    const std::unordered_map<std::string, Decimal> expected{{"1", Decimal(3)}, {"2", dec("4.5")}};
    EXPECT_EQ(quoteItemQuantities(catalog, lines, {}), expected);
    EXPECT_TRUE(quoteItemQuantities(catalog, {}, {}).empty());
}

TEST(QuoteLineStockResolution, LocationFiguresOnlyWhenEveryTrackedItemHasOne)
{
    InventoryItem counterpart = stocked("2", "B12_WS", 5);
    counterpart.locations = {
        StockLocation{"L1", "Store", StockValues{dec("2"), std::nullopt, std::nullopt, std::nullopt}}};
    InventoryItem assembled = stocked("1", "B12_WSx", std::nullopt);
    const QuoteStockCatalog catalog({assembled, counterpart});
    const std::vector<QuoteDraftLine> lines{lineFor("1", 1)};
    // The assembled item tracks stock but has no figure for L1. Mixing its overall stock with the
    // counterpart's local stock would be misleading, so the whole line falls back to all
    // locations.
    EXPECT_EQ(quoteLineStockScope(catalog, lines[0], lines, {}, StockBasis::physical, "L1"),
              QuoteStockScope::allLocations);
    EXPECT_EQ(quoteLineStockScope(catalog, lines[0], lines, {}, StockBasis::physical, ""),
              QuoteStockScope::allLocations);
    // The catalog above holds its own copies, so this change needs a new catalog to take effect.
    // With the assembled item untracked, the counterpart's figure for L1 is enough, and the answer
    // is the local 2 instead of the overall 5.
    assembled.tracksInventory = false;
    const QuoteStockCatalog untrackedAssembly({assembled, counterpart});
    EXPECT_EQ(quoteLineStockScope(untrackedAssembly, lines[0], lines, {}, StockBasis::physical, "L1"),
              QuoteStockScope::location);
    EXPECT_EQ(quoteLineStock(untrackedAssembly, lines[0], lines, {}, StockBasis::physical, "L1"),
              QuoteLineStock::inStock(2));
}

TEST(QuoteLineStockResolution, AllLinesAtOnceMatchEachLineAlone)
{
    // Siblings sharing a counterpart, a duplicate line, a line without an item and a plain item.
    const QuoteStockCatalog catalog({stocked("1", "B12_WSx", 1), stocked("2", "B12_WS", 5), stocked("3", "W1", 2),
                                     stocked("4", "HINGE", std::nullopt, false)});
    InventoryItemDetails details{{"9", stocked("9", "B12_WSx", 0)}};
    const std::vector<QuoteDraftLine> lines{lineFor("1", 3),     lineFor("9", 4), lineFor("2", 1), lineFor("3", 5),
                                            lineFor("ghost", 1), lineFor("4", 1), lineFor("1", 2)};
    const auto all = quoteLineStocks(catalog, lines, details, StockBasis::physical);
    // Both vectors are indexed together below, so a result of another length has to end the test
    // here.
    ASSERT_EQ(all.size(), lines.size());
    for (std::size_t index = 0; index < lines.size(); ++index) {
        // The single-line function is the reference. Any shortcut taken when gathering demand for
        // all lines together must not change an answer, even when item 1 appears twice.
        EXPECT_EQ(all[index], quoteLineStock(catalog, lines[index], lines, details, StockBasis::physical)) << index;
    }
    // Without the repeated line every line is its own; the quote's demand is then gathered once.
    std::vector<QuoteDraftLine> distinct(lines.begin(), lines.end() - 1);
    // No item has the ID 5, so this line is unknown, but it repeats no other line's ID.
    distinct.push_back(lineFor("5", 1));
    const auto distinctStocks = quoteLineStocks(catalog, distinct, details, StockBasis::physical);
    for (std::size_t index = 0; index < distinct.size(); ++index) {
        EXPECT_EQ(distinctStocks[index],
                  quoteLineStock(catalog, distinct[index], distinct, details, StockBasis::physical))
            << index;
    }
    EXPECT_EQ(distinctStocks[0], QuoteLineStock::shortOf(6));
    EXPECT_EQ(all[4], QuoteLineStock::unknown());
    EXPECT_EQ(all[5], QuoteLineStock::untracked());
    EXPECT_EQ(all[3], QuoteLineStock::shortOf(2));
}

}  // namespace
}  // namespace tarnel
