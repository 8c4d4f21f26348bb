#include "StockTestSupport.h"

#include "core/quotestock/QuoteStockStatusMap.h"

#include <gtest/gtest.h>

#include <limits>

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

}  // namespace
}  // namespace tarnel
