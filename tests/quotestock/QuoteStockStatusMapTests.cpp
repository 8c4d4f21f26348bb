#include "StockTestSupport.h"

#include "core/quotestock/QuoteStockBanner.h"
#include "core/quotestock/QuoteStockStatusMap.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace tarnel {
namespace {

using Status = QuoteLineStockStatus;
using stocktest::item;
using stocktest::line;
using stocktest::morning;

TEST(QuoteStockStatusMap, EveryLineAsTheModelWouldComposeIt)
{
    const QuoteStockCatalog catalog({item("wsx", "B12_WSx", morning.advanced(-30), 0),
                                     item("ws", "B12_WS", morning.advanced(-1000), 2),
                                     item("w", "W1", morning.advanced(-60), 9)});
    QuoteDraftLine imported = line("import-1");
    const std::vector<QuoteDraftLine> lines{line("wsx", 3), line("w", 1), line("ghost"), imported};
    const InventoryItemDetails details;
    QuoteStockStatusInputs inputs{catalog, lines, details, StockBasis::physical, "", true, false, morning};

    const auto statuses = quoteStockStatusMap(inputs);
    ASSERT_EQ(statuses.size(), lines.size());
    // The assembled line is dated by its counterpart's old read, and so is stale.
    EXPECT_EQ(statuses[0], Status::figure(QuoteLineStock::shortOf(2), morning.advanced(-1000), true));
    EXPECT_EQ(statuses[1], Status::figure(QuoteLineStock::inStock(9), morning.advanced(-60), false));
    EXPECT_EQ(statuses[2], Status::none());
    EXPECT_EQ(statuses[3], Status::none());
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const Status alone(quoteLineStock(catalog, lines[index], lines, details, StockBasis::physical),
                           catalog.asOf(lines[index], lines, details, StockBasis::physical),
                           Status::mayHaveItem(lines[index]), true, false, morning);
        EXPECT_EQ(statuses[index], alone) << index;
    }

    inputs.staleLimit = std::numeric_limits<double>::infinity();
    EXPECT_FALSE(quoteStockStatusMap(inputs)[0].isStale());

    inputs.catalogLoaded = false;
    inputs.loading = true;
    EXPECT_EQ(quoteStockStatusMap(inputs),
              (std::vector<Status>{Status::loading(), Status::loading(), Status::loading(), Status::none()}));
}

// A line of an item that the quote already holds keeps an identity of its own (read from text, or
// loaded from Books), or shares the item's: either way it shows the item's stock, and the lines of
// one item ask of that stock together.
TEST(QuoteStockStatusMap, EveryLineOfAnItemShowsTheStockTheItemsLinesAskOfTogether)
{
    const QuoteStockCatalog catalog({item("p24", "P24_WS", morning, 3), item("b30", "B30_WS", morning, 3),
                                     item("twin-1", "TWIN", morning, 9), item("twin-2", "TWIN", morning, 9)});
    const auto withSKU = [](std::string id, std::string sku, int quantity) {
        QuoteDraftLine made = line(std::move(id), quantity);
        made.sku = std::move(sku);
        return made;
    };
    QuoteDraftLine fromBooks = withSKU("estimate-77-4", "P24_WS", 1);
    // A demo Books item, which is no catalog item's identifier.
    fromBooks.booksItemID = "books-9";
    struct Case {
        const char* name;
        std::vector<QuoteDraftLine> lines;
        std::vector<Status> statuses;
        std::optional<std::string> banner;
    };
    const Status shortOfThree = Status::figure(QuoteLineStock::shortOf(3), morning, false);
    const Status threeInStock = Status::figure(QuoteLineStock::inStock(3), morning, false);
    const Case cases[] = {
        {"imported",
         {withSKU("b30", "B30_WS", 1), withSKU("p24", "P24_WS", 1),
          withSKU("import-0f8fad5b-d9cb-469f-a165-70867728950e", "B30_WS", 2),
          withSKU("import-7c9e6679-7425-40de-944b-e07fc1f90ae7", "P24_WS", 4)},
         {threeInStock, shortOfThree, threeInStock, shortOfThree},
         "2 lines short of the quoted quantity"},
        {"loaded from Books", {withSKU("p24", "P24_WS", 2), fromBooks}, {threeInStock, threeInStock}, std::nullopt},
        {"one identity twice", {withSKU("p24", "P24_WS", 1), withSKU("p24", "P24_WS", 4)},
         {shortOfThree, shortOfThree}, "2 lines short of the quoted quantity"},
        // A SKU two items carry names neither; a line of an item gone from the catalog is not
        // taken for another item of its SKU.
        {"no single item",
         {withSKU("import-1", "TWIN", 1), withSKU("gone", "P24_WS", 4), withSKU("p24", "P24_WS", 1)},
         {Status::none(), Status::none(), Status::figure(QuoteLineStock::inStock(3), morning, false)},
         std::nullopt},
    };
    const InventoryItemDetails details;
    for (const Case& each : cases) {
        const QuoteStockStatusInputs inputs{catalog, each.lines, details, StockBasis::physical, "", true, false,
                                            morning};
        const auto statuses = quoteStockStatusMap(inputs);
        EXPECT_EQ(statuses, each.statuses) << each.name;
        const auto banner = QuoteStockBanner::make(statuses, StockBasis::physical, morning);
        EXPECT_EQ(banner ? std::optional(banner->summary) : std::nullopt, each.banner) << each.name;
        for (std::size_t index = 0; index < each.lines.size(); ++index) {
            EXPECT_EQ(quoteLineStock(catalog, each.lines[index], each.lines, details, StockBasis::physical),
                      statuses[index].stock().value_or(QuoteLineStock::unknown()))
                << each.name << " " << index;
        }
    }
    // A changed copy of a line stands in for the line it changes, and a line not yet on the quote
    // comes on top of the others: 1 + 2 of 3 is covered, 1 + 1 + 2 is not.
    const std::vector<QuoteDraftLine> lines = cases[0].lines;
    EXPECT_EQ(quoteLineStock(catalog, withSKU("b30", "B30_WS", 1), lines, details, StockBasis::physical),
              QuoteLineStock::inStock(3));
    EXPECT_EQ(quoteLineStock(catalog, withSKU("import-2", "B30_WS", 1), lines, details, StockBasis::physical),
              QuoteLineStock::shortOf(3));
}

}  // namespace
}  // namespace tarnel
