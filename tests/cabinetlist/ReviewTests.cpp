/*
 * Exercises CabinetListReview, which reads pasted text against a catalog into rows and then holds
 * the work done on them: picks, quantities, rows left out and suggestions. Calls address a row by
 * its zero-based index, which shifts after a split or join, while line.row counts from one.
 * Changing the product line, the text or the catalog reads the list again, so the tests first put
 * work on some rows and then check what was carried over. Prices and additions follow the version
 * that is quoted, which depends on the assembled switch.
 */
#include "CabinetListTestSupport.h"

#include "core/cabinetlist/CabinetListReview.h"

#include <gtest/gtest.h>

namespace tarnel {
namespace {

using Texts = std::vector<std::string>;

InventoryItem priced(const char* sku, const char* rate)
{
    InventoryItem item = testing::cabinet(sku);
    item.rate = Decimal::parse(rate);
    return item;
}

std::vector<InventoryItem> reviewCatalog()
{
    // The gaps matter to the tests: W3030_MW and B24 have no assembled twin, DB18 has neither a
    // twin nor a rate, and 100.005 ends in half a cent to test rounding.
    return {priced("B30_SW", "100.005"), priced("B30_SWx", "150"),  priced("B30_MW", "110"),  priced("B30_MWx", "160"),
            priced("W3030_SW", "90"),    priced("W3030_SWx", "120"), priced("W3030_MW", "95"), priced("B24_SW", "80"),
            priced("B24_MW", "85"),      testing::cabinet("DB18_SW"), testing::cabinet("DB18_MW")};
}

const InventoryItem& itemOf(const std::vector<InventoryItem>& items, const std::string& sku)
{
    // The result of the search is dereferenced unchecked, so the SKU must be in the list. The
    // reference points into that list, which has to outlive it.
    return *std::find_if(items.begin(), items.end(), [&sku](const InventoryItem& item) { return item.sku == sku; });
}

TEST(ReviewTests, DefaultRows)
{
    const CabinetListReview review("B30_SW\nb30\nxyz123", reviewCatalog(), {}, std::nullopt);
    ASSERT_EQ(review.rows().size(), 3U);
    EXPECT_EQ(review.rows()[0].choice->sku, "B30_SW");
    // A choice made by the reading itself isn't marked as picked; that mark is for an item chosen
    // later.
    EXPECT_FALSE(review.rows()[0].picked);
    EXPECT_TRUE(review.rows()[0].included);
    EXPECT_EQ(review.rows()[1].line.status, CabinetListStatus::exact);  // the list's line is SW
    EXPECT_EQ(review.unsettled(), std::vector<int>{2});
    EXPECT_FALSE(review.assembled());
}

TEST(ReviewTests, ChooseSuggestAndInclusion)
{
    CabinetListReview review("B30_SW\nW3030_SW", reviewCatalog(), {}, std::nullopt);
    // const auto makes a copy, so the items handed back to the review don't lie in its own
    // storage.
    const auto items = review.items();
    review.setIncluded(0, false);
    review.choose(0, std::nullopt);
    EXPECT_FALSE(review.rows()[0].included);
    EXPECT_FALSE(review.rows()[0].choice);
    review.choose(0, itemOf(items, "B30_SWx"));
    // Picking an item brings a left-out row back in, whereas clearing the choice above did not.
    EXPECT_TRUE(review.rows()[0].included);
    EXPECT_EQ(review.rows()[0].choice->sku, "B30_SW");  // kept as its RTA twin
    EXPECT_TRUE(review.rows()[0].picked);
    review.suggest(1, itemOf(items, "B24_SW"), "A base fits.", "The demo");
    EXPECT_EQ(review.rows()[1].choice->sku, "B24_SW");
    EXPECT_TRUE(review.rows()[1].assist->suggested);
    review.choose(7, itemOf(items, "B24_SW"));  // out of range: nothing
    // Zero is refused and leaves the row unchecked, so it doesn't count as an answer.
    review.setQuantity(0, 0);
    EXPECT_FALSE(review.rows()[0].quantityChecked);
    review.setQuantity(0, 3);
    EXPECT_EQ(review.rows()[0].quantity, Decimal(3));
    EXPECT_TRUE(review.rows()[0].quantityChecked);
}

TEST(ReviewTests, QuantityAndPickSurviveAProductLineChange)
{
    CabinetListReview review("b30\nw3030\nb24", reviewCatalog(), {}, "SW");
    const auto items = review.items();
    review.setQuantity(0, 3);
    // The pick differs from what the text b24 reads as. Finding DB18_MW after the change therefore
    // proves that the pick was carried over, not that the row was merely read again.
    review.choose(2, itemOf(items, "DB18_SW"));
    review.suggest(1, itemOf(items, "W3030_SW"), "Same wall.", "The demo");
    review.setProductLine("MW");
    EXPECT_EQ(review.match().productLine, "MW");
    EXPECT_EQ(review.rows()[0].quantity, Decimal(3));
    EXPECT_TRUE(review.rows()[0].quantityChecked);
    EXPECT_EQ(review.rows()[0].choice->sku, "B30_MW");
    EXPECT_EQ(review.rows()[2].choice->sku, "DB18_MW");
    EXPECT_TRUE(review.rows()[2].picked);
    // W3030 has an MW version: the suggestion moves with its pick.
    EXPECT_EQ(review.rows()[1].choice->sku, "W3030_MW");
    EXPECT_TRUE(review.rows()[1].assist);
}

TEST(ReviewTests, PickWithoutCounterpartFallsBackToTheNewDefault)
{
    std::vector<InventoryItem> items = reviewCatalog();
    // This SKU has no MW counterpart, so the suggested pick can't move with the line. The row
    // returns to what its text reads as, and the suggestion goes with the pick.
    items.push_back(testing::cabinet("W0930_SW"));
    CabinetListReview review("w3030", items, {}, "SW");
    review.suggest(0, itemOf(items, "W0930_SW"), "Narrow wall.", "The demo");
    review.setProductLine("MW");
    EXPECT_EQ(review.rows()[0].choice->sku, "W3030_MW");
    EXPECT_FALSE(review.rows()[0].picked);
    EXPECT_FALSE(review.rows()[0].assist);
}

TEST(ReviewTests, SplitShiftsLaterRowsAndKeepsTheirWork)
{
    CabinetListReview review("B30_SW\nB24_SW W3030_SW\nW3030_SW", reviewCatalog(), {}, std::nullopt);
    // Three pasted rows give four review rows, because the second one holds two SKUs.
    ASSERT_EQ(review.rows().size(), 4U);
    review.setQuantity(0, 2);
    review.setQuantity(1, 5);
    review.setIncluded(3, false);
    review.reshape(1, Texts{"B24_SW", "W3030_SW"}, false, "Two items.", "The demo");
    EXPECT_TRUE(review.split(1, {"B24_SW", "W3030_SW"}));
    EXPECT_EQ(review.text(), "B30_SW\nB24_SW\nW3030_SW\nW3030_SW");
    ASSERT_EQ(review.rows().size(), 4U);
    EXPECT_EQ(review.rows()[0].quantity, Decimal(2));
    // The split row is new text, so its quantity of 5 and its advice are gone, while the rows
    // before and after keep their work.
    EXPECT_EQ(review.rows()[1].quantity, Decimal(1));
    EXPECT_FALSE(review.rows()[1].assist);
    EXPECT_TRUE(review.rows()[2].included);
    EXPECT_FALSE(review.rows()[3].included);
    // The last row was third in the text and is fourth after the split; its left-out state moved
    // with it.
    EXPECT_EQ(review.rows()[3].line.row, 4);

    // Blank pieces, a lone piece and an index past the end all return false.
    EXPECT_FALSE(review.split(1, {"   ", ""}));
    EXPECT_FALSE(review.split(1, {"B24_SW"}));
    EXPECT_FALSE(review.split(9, {"B24_SW"}));
}

TEST(ReviewTests, JoinNotesAndTheLastRow)
{
    CabinetListReview review("B30_SW\nB24_SW\nbase\n30 wide\nW3030_SW", reviewCatalog(), {}, std::nullopt);
    ASSERT_EQ(review.rows().size(), 5U);
    review.reshape(1, std::nullopt, true, "Goes on.", "The demo");
    review.setQuantity(4, 4);
    // The last row has no next row to take in.
    EXPECT_FALSE(review.join(4));
    EXPECT_TRUE(review.join(2));
    EXPECT_EQ(review.text(), "B30_SW\nB24_SW\nbase 30 wide\nW3030_SW");
    ASSERT_EQ(review.rows().size(), 4U);
    EXPECT_FALSE(review.rows()[1].assist);  // it went on into the rewritten row
    EXPECT_EQ(review.rows()[2].line.text, "base 30 wide");
    // The join removed one row, so the quantity set on index 4 is now found at 3.
    EXPECT_EQ(review.rows()[3].quantity, Decimal(4));

    review.reshape(0, std::nullopt, true, "Goes on.", "The demo");
    review.setIncluded(1, false);
    // The advice to join row 0 with the next one makes no sense once that row is left out, and
    // putting the row back doesn't restore it.
    EXPECT_FALSE(review.rows()[0].assist);
    review.setIncluded(1, true);
    EXPECT_FALSE(review.rows()[0].assist);
}

// A row's pasted row and the next one are read once per text; they follow a split, and a row
// left out drops the join of the row before it and says which rows it changed.
TEST(ReviewTests, PastedRowsFollowTheTextAndALeftOutRowTellsItsRows)
{
    CabinetListReview review("B30_SW\nB24_SW\nbase\n30 wide\nW3030_SW", reviewCatalog(), {}, std::nullopt);
    ASSERT_EQ(review.rows().size(), 5U);
    EXPECT_EQ(review.pastedRow(2)->text, "base");
    EXPECT_EQ(review.nextRow(2)->text, "30 wide");
    EXPECT_FALSE(review.nextRow(4));
    EXPECT_FALSE(review.pastedRow(5));

    ASSERT_TRUE(review.split(0, {"B30_SW", "DB18_SW"}));
    ASSERT_EQ(review.rows().size(), 6U);
    EXPECT_EQ(review.pastedRow(1)->text, "DB18_SW");
    EXPECT_EQ(review.nextRow(1)->text, "B24_SW");
    // After the split "30 wide" is at index 4 and W3030_SW follows it as the sixth pasted row,
    // counted from one.
    EXPECT_EQ(review.nextRow(4)->row, 6);
    EXPECT_FALSE(review.nextRow(5));

    review.reshape(2, std::nullopt, true, "Goes on.", "The demo");
    // Row 2 is advised to join row 3, so leaving out row 4 changes nothing but itself. Leaving out
    // row 3 also reports row 2, after the row itself.
    EXPECT_EQ(review.setIncluded(4, false), std::vector<int>{4});
    EXPECT_TRUE(review.rows()[2].assist);
    EXPECT_EQ(review.setIncluded(3, false), (std::vector<int>{3, 2}));
    EXPECT_FALSE(review.rows()[2].assist);
    EXPECT_EQ(review.setIncluded(0, false), std::vector<int>{0});
    EXPECT_TRUE(review.setIncluded(9, false).empty());
}

TEST(ReviewTests, VersionsPricesAndAdditions)
{
    std::vector<InventoryItem> items = reviewCatalog();
    items.push_back(testing::cabinet("B24_SWx", "Base", "one"));
    items.push_back(testing::cabinet("B24_SWx", "Base", "two"));
    CabinetListReview review("2 B30_SW\nB24_SW\nDB18_SW\n3 b30_sw\nW3030_SW", items, {}, std::nullopt);
    review.setIncluded(4, false);
    // The rate is rounded to cents before it is multiplied: 100.005 becomes 100.00, and twice that
    // is 200.00. Multiplying first would give 200.01.
    EXPECT_EQ(review.lineTotal(0), Decimal::parse("200.00"));
    // The total is 200 + 80 + 300 = 580. The counts after it are three priced rows, one without a
    // rate (DB18_SW), none lacking a version and one left out.
    EXPECT_EQ(review.estimate(), (CabinetListEstimate{*Decimal::parse("580.00"), 3, 1, 0, 1}));
    ASSERT_EQ(review.additions().size(), 3U);
    // The two B30_SW rows become one addition of 2 + 3 = 5. DB18_SW is added too, although it has
    // no price.
    EXPECT_EQ(review.additions()[0].quantity, Decimal(5));

    review.setAssembled(true);
    EXPECT_EQ(review.quoted(0)->sku, "B30_SWx");
    // Two items share the SKU B24_SWx, so the review can't settle on one and asks for a pick.
    EXPECT_EQ(review.variants(1).size(), 2U);
    EXPECT_EQ(review.versionNote(1), "More than one catalog item has this SKU. Pick the right one.");
    EXPECT_EQ(review.versionNote(2),
              "The catalog has no assembled version of DB18_SW. Pick another item, leave the line out, or switch the list to RTA.");
    EXPECT_EQ(review.lineTotal(1), std::nullopt);
    // Just the B30 rows have one assembled version: 5 × 150 = 750. The duplicate B24_SWx and the
    // missing DB18_SWx are the two rows counted as lacking a version, and neither is added.
    EXPECT_EQ(review.estimate(), (CabinetListEstimate{*Decimal::parse("750.00"), 2, 0, 2, 1}));
    EXPECT_EQ(testing::skusOf([&review] {
                  std::vector<InventoryItem> added;
                  for (const CabinetListAddition& addition : review.additions()) added.push_back(addition.item);
                  return added;
              }()),
              Texts{"B30_SWx"});
    EXPECT_EQ(CabinetListReview("", items, {}, std::nullopt).estimate(), CabinetListEstimate{});
}

TEST(ReviewTests, RefreshedCarriesPicksToTheNewCatalog)
{
    std::vector<InventoryItem> items = reviewCatalog();
    CabinetListReview review("b24\nw3030", items, {}, "SW");
    review.choose(0, itemOf(items, "B24_MW"));
    review.choose(1, itemOf(items, "B30_SW"));
    review.setAssembled(true);
    std::vector<InventoryItem> fresh = items;
    for (InventoryItem& item : fresh) {
        // Picks are looked up again by SKU in the new catalog: B24_MW comes back with its new
        // name, while the inactive B30_SW is dropped and its row falls back to W3030_SW.
        if (item.sku == "B24_MW") item.name = "Base renamed";
        if (item.sku == "B30_SW") item.status = "inactive";
    }
    const CabinetListReview refreshed = review.refreshed(fresh);
    EXPECT_TRUE(refreshed.assembled());
    EXPECT_EQ(refreshed.rows()[0].choice->name, "Base renamed");
    EXPECT_EQ(refreshed.rows()[1].choice->sku, "W3030_SW");
    EXPECT_FALSE(refreshed.rows()[1].picked);
}

TEST(ReviewTests, UnsettledRows)
{
    std::vector<InventoryItem> items = reviewCatalog();
    items.push_back(testing::cabinet("B36_SW", "Base", "one"));
    items.push_back(testing::cabinet("B36_SW", "Base", "two"));
    CabinetListReview review("B36_SW\nxyz123\nB30_SW (12)\nb33", items, {}, std::nullopt);
    // The list isn't simply every row with an open question: B36_SW, which two items share, and
    // the row with the doubtful 12 are both absent.
    EXPECT_EQ(review.unsettled(), (std::vector<int>{1, 3}));
    review.setQuantity(2, 12);
    // Confirming the 12 adds row 2 instead of removing it, because its item still has to be picked
    // once the quantity is known.
    EXPECT_EQ(review.unsettled(), (std::vector<int>{1, 2, 3}));
    review.setIncluded(1, false);
    EXPECT_EQ(review.unsettled(), (std::vector<int>{2, 3}));
}

}  // namespace
}  // namespace tarnel
