/*
 * Calls two helpers directly, without a draft context: countMeans turns a count and a line's
 * present quantity into the quantities it can mean, and removalAsked decides whether a text takes
 * a given SKU off.
 */
#include "DraftingTestSupport.h"

#include "core/drafting/CountsAndRemovals.h"

#include <gtest/gtest.h>

namespace tarnel {
namespace {

using drafting::Count;
using draftingtest::catalogItem;
using Decimals = std::vector<Decimal>;

// The line holds 3 throughout. Taking 5 off stops at 0 instead of reaching -2, and an either count
// of 2 gives both readings, 2 as the total and 3 + 2 = 5.
TEST(CountMeans, WhatACountLeavesTheLineAt)
{
    EXPECT_EQ(drafting::countMeans(Count{2, {}, Count::Kind::more, 0}, 3), Decimals{5});
    EXPECT_EQ(drafting::countMeans(Count{5, {}, Count::Kind::less, 0}, 3), Decimals{0});
    EXPECT_EQ(drafting::countMeans(Count{1, {}, Count::Kind::less, 0}, 3), Decimals{2});
    EXPECT_EQ(drafting::countMeans(Count{2, {}, Count::Kind::either, 0}, 3), (Decimals{2, 5}));
    EXPECT_EQ(drafting::countMeans(Count{4, {}, Count::Kind::total, 0}, 3), Decimals{4});
}

TEST(RemovalAsked, OnlyAClauseThatTakesTheLineOff)
{
    std::vector<InventoryItem> catalog{catalogItem("B24_WS", "Base cabinet 24"), catalogItem("B30_WS", "Base cabinet 30"),
                                       catalogItem("SB36_WS", "Sink base cabinet 36"),
                                       catalogItem("W3036_WS", "Wall cabinet 30 x 36")};
    struct Case {
        const char* said;
        const char* sku;
        bool counted;
        bool asked;
    };
    // With counted set, "make the b24 3" only changes a quantity, but "make the b24 a b30" swaps
    // the item and so removes it. "The cabinet" fits several catalog items and picks none.
    const Case cases[] = {
        {"remove the sink base", "SB36_WS", false, true},
        {"don't remove the b24", "B24_WS", false, false},
        {"no more b24", "B24_WS", false, true},
        {"cancel the b24", "B24_WS", false, true},
        {"make the b24 3", "B24_WS", true, false},
        {"make the b24 a b30", "B24_WS", true, true},
        {"remove the b24", "B24_WS", true, true},
        {"remove the cabinet", "B24_WS", false, false},
        {"add 2 b30 and remove the uppers", "W3036_WS", false, true},
        {"remove the b30s", "B30_WS", false, true},
    };
    for (const auto& testCase : cases) {
        EXPECT_EQ(drafting::removalAsked({testCase.said}, testCase.sku, catalog, testCase.counted), testCase.asked)
            << testCase.said;
    }
}

}  // namespace
}  // namespace tarnel
