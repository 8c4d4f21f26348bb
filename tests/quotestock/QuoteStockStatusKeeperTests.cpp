#include "StockTestSupport.h"

#include "core/quotestock/QuoteStockStatusKeeper.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace tarnel {
namespace {

using stocktest::item;
using stocktest::line;
using stocktest::morning;

// Quantities typed one after another on a quote whose items draw on each other's stock: after each,
// the kept statuses read as the whole map worked out anew would, as time moves on, figures turn
// stale, and the clock goes back.
TEST(QuoteStockStatusKeeper, EachEditReadsAsTheWholeMapWould)
{
    // The assembled B12 draws on its unassembled counterpart; the W1 stands alone; the ghost has no item.
    const QuoteStockCatalog catalog({item("wsx", "B12_WSx", morning.advanced(-30), 0),
                                     item("ws", "B12_WS", morning.advanced(-800), 2),
                                     item("w", "W1", morning.advanced(-60), 9), item("p", "P1", morning, 3)});
    std::vector<QuoteDraftLine> lines{line("wsx", 1), line("ws", 1), line("w", 1), line("p", 1), line("ghost")};
    const InventoryItemDetails details;
    const auto at = [&](double seconds) {
        return QuoteStockStatusInputs{catalog, lines, details, StockBasis::physical, "", true, false,
                                      morning.advanced(seconds)};
    };
    QuoteStockStatusKeeper keeper;
    ASSERT_EQ(keeper.all(at(0)), quoteStockStatusMap(at(0)));
    struct Edit {
        const char* name;
        std::size_t line;
        int quantity;
        double seconds;
    };
    const Edit edits[] = {
        {"the counterpart's own line asks more", 1, 2, 0},
        {"the assembled line asks more", 0, 3, 10},
        {"a line of an item of its own runs short", 2, 10, 20},
        {"and is covered again", 2, 1, 30},
        {"a figure turns stale meanwhile", 3, 2, 200},
        {"a line with no item", 4, 5, 210},
        {"the clock went back", 1, 1, 5},
        {"nothing changed", 1, 1, 5},
    };
    for (const Edit& edit : edits) {
        lines[edit.line].quantity = edit.quantity;
        EXPECT_EQ(keeper.update(at(edit.seconds)), quoteStockStatusMap(at(edit.seconds))) << edit.name;
    }
    // A quote of another length is worked out anew.
    lines.push_back(line("w", 4));
    EXPECT_EQ(keeper.update(at(300)), quoteStockStatusMap(at(300)));
}

}  // namespace
}  // namespace tarnel
