#include "QuoteTestSupport.h"

#include "core/quote/QuoteItemCounts.h"
#include "core/quote/QuoteLineStock.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace tarnel {
namespace {

using quotetest::dec;

InventoryItem item(std::string id, std::string sku)
{
    InventoryItem made;
    made.id = std::move(id);
    made.sku = std::move(sku);
    made.name = made.sku;
    return made;
}

struct QuoteChange {
    const char* name;
    std::function<void(std::vector<QuoteDraftLine>&)> change;
    // Whether the change reaches what the counts depend on, and whether it looks the items up again.
    bool counted;
    bool lookedUp;
};

// After the quote tells of a change, the counts follow every change of a line's identity, Books
// item, SKU or quantity, and of the lines themselves; a quantity alone is counted over the items
// found before, and a change of the lines' other fields keeps the counts, both without a look-up,
// as does any read until the quote or the catalog tells of a change.
TEST(QuoteItemCounts, KeptUntilTheLinesOrTheCatalogChange)
{
    const QuoteStockCatalog before({item("1", "B30"), item("2", "P24"), item("3", "W9")});
    // The same items, the first with another SKU: the line read from text no longer finds it.
    const QuoteStockCatalog after({item("1", "B30X"), item("2", "P24"), item("3", "W9")});
    const std::vector<QuoteChange> changes{
        {"a quantity", [](auto& lines) { lines[1].quantity = 4; }, true, false},
        {"an identity", [](auto& lines) { lines[2].sourceItemID = "3"; }, true, true},
        {"a SKU", [](auto& lines) { lines[1].sku = "P24"; }, true, true},
        {"a Books item", [](auto& lines) { lines[3].booksItemID = "3"; }, true, true},
        {"a line added", [](auto& lines) { lines.push_back(quotetest::line("3", "W9", "W", 2, 1)); }, true, true},
        {"a line removed", [](auto& lines) { lines.pop_back(); }, true, true},
        {"a name and a rate",
         [](auto& lines) {
             lines[0].name = "Base";
             lines[0].rate = dec("9.99");
         },
         false, false},
    };
    for (const QuoteChange& each : changes) {
        SCOPED_TRACE(each.name);
        std::vector<QuoteDraftLine> lines{
            quotetest::line("1", "B30", "B", 1, 1),
            quotetest::line("import-a", "B30", "B", 2, 1),
            quotetest::line("2", "P24", "P", dec("0.5"), 1),
            quotetest::line("estimate-7-1", "Z1", "Z", 8, 1),
        };
        QuoteItemCounts counts;
        const auto first = quoteItemQuantities(before, lines, {});
        EXPECT_EQ(counts.counts(before, lines, {}), first);
        each.change(lines);
        // What counting again over the other catalog gives differs from what was counted.
        ASSERT_NE(quoteItemQuantities(after, lines, {}), first);
        // Untold, a read keeps what was counted.
        EXPECT_EQ(counts.counts(after, lines, {}), first);
        counts.quoteChanged();
        const auto expected = !each.counted ? first : quoteItemQuantities(each.lookedUp ? after : before, lines, {});
        EXPECT_EQ(counts.counts(after, lines, {}), expected);
        counts.catalogChanged();
        EXPECT_EQ(counts.counts(after, lines, {}), quoteItemQuantities(after, lines, {}));
    }
}

}  // namespace
}  // namespace tarnel
