/*
 * Checks which items the stock catalog reads for a quote's lines and how old each line's stock is.
 * A line leads to its own item and, where there is one, to the unassembled counterpart it is sold
 * from, so a single line can depend on several reads. Details passed alongside the lines replace
 * the catalog's copy of an item, and a stock basis can have a read time of its own.
 */
#include "StockTestSupport.h"

#include "core/catalog/QuoteStockCatalog.h"

#include <gtest/gtest.h>

namespace tarnel {
namespace {

using stocktest::ids;
using stocktest::item;
using stocktest::line;
using stocktest::morning;

// Two assembled items of one SKU (a second, active copy in Zoho), both sold from one unassembled
// B12_WS, and a wall cabinet without a counterpart.
QuoteStockCatalog sharedCounterpartCatalog()
{
    // The four ages differ, so an expected time below points to exactly one item.
    return QuoteStockCatalog(
        {item("wsx", "B12_WSx", morning.advanced(-10)), item("x", "B12_WSx", morning.advanced(-20)),
         item("ws", "B12_WS", morning.advanced(-4000)), item("wall", "W3030_WS", morning.advanced(-50))});
}

TEST(QuoteStockCatalogItems, EachItemOnceFollowedByItsCounterpart)
{
    const auto catalog = sharedCounterpartCatalog();
    const std::vector<QuoteDraftLine> lines{line("wall"), line("wsx"), line("missing"), line("x"), line("wsx")};
    // "ws" follows the first item that needs it and isn't listed again after "x". The second "wsx"
    // line adds nothing, and a line without a catalog item is skipped.
    EXPECT_EQ(ids(catalog.items(lines)), (std::vector<std::string>{"wall", "wsx", "ws", "x"}));
    EXPECT_TRUE(catalog.items({}).empty());
}

TEST(QuoteStockCatalogItems, FreshDetailsTakePrecedence)
{
    const auto catalog = sharedCounterpartCatalog();
    const InventoryItemDetails details{{"wall", item("wall", "W3030_WS", morning)}};
    const auto items = catalog.items({line("wall")}, details);
    ASSERT_EQ(items.size(), 1U);
    // The time comes from the details; the catalog's copy was read 50 s earlier.
    EXPECT_EQ(items[0].fetchedAt, morning);
}

TEST(QuoteStockCatalogRefresh, OlderThanTheAgeOldestFirstTiesInQuoteOrder)
{
    const QuoteStockCatalog catalog({item("a", "A1", morning.advanced(-301)), item("b", "B1", morning.advanced(-300)),
                                     item("c", "C1", morning.advanced(-900)), item("d", "D1", morning.advanced(-301)),
                                     item("e", "E1", morning.advanced(-10))});
    const std::vector<QuoteDraftLine> lines{line("e"), line("a"), line("b"), line("c"), line("d")};
    // "b" is exactly 300 s old, which isn't older than the limit. "a" and "d" tie at 301 s and
    // keep their line order behind "c" at 900 s.
    EXPECT_EQ(ids(catalog.itemsToRefresh(lines, {}, 300, morning, std::nullopt)),
              (std::vector<std::string>{"c", "a", "d"}));
}

TEST(QuoteStockCatalogRefresh, ABasisReadsItsOwnTime)
{
    InventoryItem split = item("a", "A1", morning.advanced(-10));
    // The item was fetched 10 s ago, but its accounting stock was read 1000 s ago. Judging by the
    // fetch time alone would leave the accounting figure unrefreshed.
    split.stockReadAt = StockReadTimes{morning.advanced(-10), morning.advanced(-1000)};
    const QuoteStockCatalog catalog({split});
    EXPECT_TRUE(catalog.itemsToRefresh({line("a")}, {}, 300, morning, StockBasis::physical).empty());
    EXPECT_EQ(ids(catalog.itemsToRefresh({line("a")}, {}, 300, morning, StockBasis::accounting)),
              std::vector<std::string>{"a"});
    EXPECT_EQ(catalog.asOf(line("a"), {line("a")}, {}, StockBasis::accounting), morning.advanced(-1000));
    // Without a basis the old accounting time has no effect.
    EXPECT_EQ(catalog.asOf(line("a"), {line("a")}, {}, std::nullopt), morning.advanced(-10));
}

TEST(QuoteStockCatalogAsOf, EarliestAmongTheItemTheCounterpartAndItsOtherUsers)
{
    const auto catalog = sharedCounterpartCatalog();
    const std::vector<QuoteDraftLine> lines{line("wsx"), line("x"), line("wall"), line("ghost")};
    // The counterpart was read long ago, though the item itself was just read.
    EXPECT_EQ(catalog.asOf(lines[0], lines, {}, StockBasis::physical), morning.advanced(-4000));
    EXPECT_EQ(catalog.asOf(lines[2], lines, {}, StockBasis::physical), morning.advanced(-50));
    // A line whose item isn't in the catalog has no read time.
    EXPECT_EQ(catalog.asOf(lines[3], lines, {}, StockBasis::physical), std::nullopt);

    // A fresh read of the counterpart leaves the older sibling sharing it as the oldest.
    const InventoryItemDetails details{{"ws", item("ws", "B12_WS", morning)}};
    // The counterpart is now current, which leaves 10 s for "wsx" and 20 s for "x". They draw on
    // the same stock, so the older of the two counts for both lines.
    EXPECT_EQ(catalog.asOf(lines[0], lines, details, StockBasis::physical), morning.advanced(-20));
    EXPECT_EQ(catalog.asOf(lines[1], lines, details, StockBasis::physical), morning.advanced(-20));
    // With "x" off the quote its age no longer counts, and the line's own 10 s remain.
    EXPECT_EQ(catalog.asOf(lines[0], {lines[0]}, details, StockBasis::physical), morning.advanced(-10));

    // The bulk form must agree with asOf line by line and keep an empty entry for "ghost", so that
    // positions match the lines.
    const auto all = catalog.asOfs(lines, details, StockBasis::physical);
    ASSERT_EQ(all.size(), lines.size());
    for (std::size_t index = 0; index < lines.size(); ++index) {
        EXPECT_EQ(all[index], catalog.asOf(lines[index], lines, details, StockBasis::physical)) << index;
    }
}

}  // namespace
}  // namespace tarnel
