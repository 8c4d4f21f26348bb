/*
 * Checks the matching of a list in two stages. The first tests give single parts to readItems and
 * look at quantities and doubts. The others run CabinetList::match on short lists and look at what
 * the rows decide together: assembled or RTA, the product line and the usual wall height. These
 * choices rest on counts, so many cases differ by a single row that tips or evens the balance.
 */
#include "CabinetListTestSupport.h"

#include "core/cabinetlist/CabinetList.h"
#include "core/cabinetlist/Readers.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace tarnel::cabinetlist {
namespace {

using testing::CatalogFixture;
using testing::skusOf;
using Texts = std::vector<std::string>;

const char* const zeroDoubt = "The quantity is 0. Check the quantity, then pick the item.";

class PartReaderTests : public ::testing::Test {
protected:
    CatalogFixture fixture{std::vector<InventoryItem>{testing::cabinet("B30", "Base 30"), testing::cabinet("W3030", "Wall 30")}};

    PartReading read(const char* text, std::optional<int> column = std::nullopt)
    {
        // The part stands for row 1, and its text is passed both as the text to read and as the
        // last field. A column value plays the part of a spreadsheet's quantity cell.
        return readItems(Part{1, text, column, std::nullopt, std::nullopt, text}, fixture.context);
    }
};

TEST_F(PartReaderTests, QuantitiesAndDoubts)
{
    const PartReading two = read("2 b30");
    ASSERT_EQ(two.readings.size(), 1U);
    EXPECT_EQ(two.readings[0].quantity, 2);
    EXPECT_EQ(two.doubt, std::nullopt);

    // A quantity from the column outranks one in the text, so 3 wins over x 2. It also settles the
    // 12 in parentheses below, which would raise a doubt on its own.
    const PartReading column = read("b30 x 2", 3);
    EXPECT_EQ(column.readings[0].quantity, 3);
    EXPECT_EQ(column.doubt, std::nullopt);
    const PartReading columnDoubtful = read("b30 (12)", 3);
    EXPECT_EQ(columnDoubtful.readings[0].quantity, 3);
    EXPECT_EQ(columnDoubtful.doubt, std::nullopt);

    const PartReading zero = read("b30 (0)");
    EXPECT_EQ(zero.doubt, zeroDoubt);
    // A zero is not passed on as a quantity; the reading has none, and the doubt explains why.
    EXPECT_EQ(zero.readings[0].quantity, std::nullopt);

    EXPECT_EQ(read("b30 1,200 pcs").doubt,
              "\u201C1,200\u201D could be the quantity or a price. Check the quantity, then pick the item.");
    // A digit before a word that isn't a unit might be a count, so it is questioned. The same
    // number written as a word raises no doubt.
    EXPECT_EQ(read("b30 2 doors").doubt, "\u201C2\u201D may be the quantity. Check the quantity, then pick the item.");
    EXPECT_EQ(read("b30 two doors").doubt, std::nullopt);
    // One decimal can't be a price, so the note says that it isn't whole. Two decimals, as in
    // 12.50 below, could be either.
    EXPECT_EQ(read("b30 12.5 pcs").doubt, "\u201C12.5\u201D isn't a whole count. Check the quantity, then pick the item.");
    EXPECT_EQ(read("b30 12.50 pcs").doubt,
              "\u201C12.50\u201D could be the quantity or a price. Check the quantity, then pick the item.");
}

TEST_F(PartReaderTests, ReadingsOfAPart)
{
    const PartReading both = read("3 b30 w3030");
    ASSERT_EQ(both.readings.size(), 2U);
    // The single quantity at the front applies to the second item as well.
    EXPECT_EQ(both.readings[1].quantity, 3);

    // Letters and digits together look like a SKU, so the text is kept as unmatched instead of
    // being dropped without a word.
    const PartReading unknown = read("xyz123");
    ASSERT_EQ(unknown.readings.size(), 1U);
    EXPECT_EQ(unknown.readings[0].status, CabinetListStatus::unmatched);
    EXPECT_EQ(unknown.readings[0].note, "Not in the catalog. Search for the item.");

    // A number amid ordinary prose isn't enough to make an item. The row with wall below has a
    // cabinet word and does give a reading.
    EXPECT_TRUE(read("we need 5 more next week").readings.empty());
    EXPECT_TRUE(read("thanks again").readings.empty());
    EXPECT_EQ(read("lot 5 wall").readings.size(), 1U);
}

std::vector<InventoryItem> lineCatalog()
{
    // The gaps matter to the tests: B24 exists in MW alone, TK8 in SW alone, and B30 is the one MW
    // item with an assembled twin.
    return testing::cabinets({"B30_SW", "B30_SWx", "B30_MW", "B30_MWx", "W3030_SW", "W3030_SWx", "W3042_SW", "W3042_SWx",
                              "W3030_MW", "W3042_MW", "B24_MW", "TK8_SW"});
}

TEST(MatchTests, EmptyTextAndEmptyCatalog)
{
    const CabinetListMatch empty = CabinetList::match("", testing::cabinets({"B30_SW"}), {}, std::nullopt);
    EXPECT_TRUE(empty.lines.empty());
    EXPECT_TRUE(empty.ignored.empty());
    EXPECT_FALSE(empty.assembled);
    // With one product line in the catalog there is nothing to choose, so it is set even for an
    // empty list.
    EXPECT_EQ(empty.productLine, "SW");
    const CabinetListMatch none = CabinetList::match("B30", {}, {}, "SW");
    EXPECT_TRUE(none.productLines.empty());
    // The chosen SW isn't in the empty catalog and is dropped, yet the row itself is still
    // reported as unmatched.
    EXPECT_EQ(none.productLine, std::nullopt);
    ASSERT_EQ(none.lines.size(), 1U);
    EXPECT_EQ(none.lines[0].status, CabinetListStatus::unmatched);
}

TEST(MatchTests, AssembledOrRTA)
{
    const std::vector<InventoryItem> items = lineCatalog();
    const auto assembled = [&items](const char* text) { return CabinetList::match(text, items, {}, std::nullopt).assembled; };
    // One vote each way is a tie, and a tie means RTA. On the next line two rows against one give
    // assembled, although the row against comes last.
    EXPECT_FALSE(assembled("assembled please\nrta ok\nB30"));
    EXPECT_TRUE(assembled("pre-assembled\npre-assembled\nnot assembled\nB30"));
    // The word contains assembled but must count against it.
    EXPECT_FALSE(assembled("unassembled\nB30"));
    // Without such words the SKUs decide: two marked of three is a majority, one of two below is
    // not.
    EXPECT_TRUE(assembled("B30_SWx\nW3030_SWx\nW3042_SW"));
    EXPECT_FALSE(assembled("B30_SWx\nW3042_SW"));
    EXPECT_TRUE(assembled("B30x"));
    EXPECT_FALSE(assembled("B30"));
}

TEST(MatchTests, ProductLineChoice)
{
    const std::vector<InventoryItem> items = lineCatalog();
    // ZZ isn't a line of this catalog, so the choice is ignored and the list's own SKUs decide. A
    // known line, as in the next case, wins even over a list that names another.
    EXPECT_EQ(CabinetList::match("B30_SW", items, {}, "ZZ").productLine, "SW");
    EXPECT_EQ(CabinetList::match("B30_SW\nW3030_SW", items, {}, "MW").productLine, "MW");
    // The list is even, two rows for each line, so the quote's B24_MW decides; X has no line and
    // doesn't count. In the next case the quote is even too, and the line stays open.
    EXPECT_EQ(CabinetList::match("B30_SW\nW3030_SW\nB30_MW\nW3030_MW", items, {"B24_MW", "X"}, std::nullopt).productLine, "MW");
    EXPECT_EQ(CabinetList::match("B30_SW\nB30_MW", items, {"B24_MW", "B30_SW"}, std::nullopt).productLine, std::nullopt);
    EXPECT_EQ(CabinetList::match("B30_SW\nW3030_SW\nB30_MW", items, {}, std::nullopt).productLine, "SW");
    EXPECT_EQ(CabinetList::match("B30", items, {}, std::nullopt).productLines, (Texts{"MW", "SW"}));
}

TEST(MatchTests, ProductLineCheckAndDoubts)
{
    const std::vector<InventoryItem> items = lineCatalog();
    // B24 is sold in MW alone, so with SW chosen the match is offered as a choice and not taken as
    // exact.
    const CabinetListMatch other = CabinetList::match("B24", items, {}, "SW");
    ASSERT_EQ(other.lines.size(), 1U);
    EXPECT_EQ(other.lines[0].status, CabinetListStatus::choose);
    EXPECT_EQ(other.lines[0].note,
              "B24 isn't in the SW product line. Pick it anyway, search for another item, or leave it out.");
    // This row writes the line out in full, which settles the matter in spite of the chosen SW.
    EXPECT_EQ(CabinetList::match("B30_MW", items, {}, "SW").lines[0].status, CabinetListStatus::exact);
    // A toe kick is an accessory: the same in every line, so no note.
    EXPECT_EQ(CabinetList::match("TK8", items, {}, "MW").lines[0].status, CabinetListStatus::exact);

    const CabinetListMatch doubtful = CabinetList::match("B30_SW (12)", items, {}, std::nullopt);
    const CabinetListLine& line = doubtful.lines[0];
    // The SKU is certain but the number isn't, so the doubt alone lowers the line from exact to
    // choose. The quantity stands at 1 until someone checks it.
    EXPECT_EQ(line.status, CabinetListStatus::choose);
    EXPECT_EQ(line.quantity, Decimal(1));
    EXPECT_EQ(line.quantityDoubt, "\u201C12\u201D could be the quantity or a price. Check the quantity, then pick the item.");
    EXPECT_EQ(line.note, line.quantityDoubt);
    EXPECT_EQ(CabinetList::match("5 B30_SW", items, {}, std::nullopt).lines[0].quantity, Decimal(5));
}

TEST(MatchTests, WallHeightsSettleOpenWallLines)
{
    const std::vector<InventoryItem> items = testing::cabinets({"W3030", "W3042", "W1530", "W1542", "W2430", "W2442", "B30"});
    // Heights are weighed by quantity: four pieces at 42 beat three at 30, although more rows say
    // 30. The open last row therefore takes 42 and lists that height first.
    const CabinetListMatch settled = CabinetList::match("4 W3042\nW1530\nW2430\nW1530\nwall 30 wide", items, {}, std::nullopt);
    ASSERT_EQ(settled.lines.size(), 5U);
    const CabinetListLine& open = settled.lines[4];
    EXPECT_EQ(open.status, CabinetListStatus::likely);
    EXPECT_EQ(skusOf(open.candidates), (Texts{"W3042", "W3030"}));
    EXPECT_EQ(open.note, "42\" tall, like the other wall cabinets on the list.");

    // One piece of each height is a tie, so the open row is left for the user to settle.
    const CabinetListMatch tie = CabinetList::match("W3042\nW1530\nwall 30 wide", items, {}, std::nullopt);
    EXPECT_EQ(tie.lines[2].status, CabinetListStatus::choose);
}

TEST(MatchTests, ContactRowsAndIgnoredOrder)
{
    const std::vector<InventoryItem> items = lineCatalog();
    const CabinetListMatch match =
        CabinetList::match("Hi,\njohn@example.com\ncall 555-123-4567 about xyz1\nB30_SW\nThanks", items, {}, std::nullopt);
    // Ignored rows come back in list order. Row 3 isn't among them: it has a phone number, but
    // also xyz1, which could be a SKU, so it is kept as unmatched.
    EXPECT_EQ(match.ignored, (std::vector<CabinetListIgnoredRow>{{1, "Hi,"}, {2, "john@example.com"}, {5, "Thanks"}}));
    ASSERT_EQ(match.lines.size(), 2U);
    EXPECT_EQ(match.lines[0].status, CabinetListStatus::unmatched);
    EXPECT_EQ(match.lines[0].row, 3);
    // With the phone number and no possible SKU, the similar row is ignored.
    EXPECT_EQ(CabinetList::match("call 555-123-4567 today", items, {}, std::nullopt).ignored,
              (std::vector<CabinetListIgnoredRow>{{1, "call 555-123-4567 today"}}));
}

TEST(MatchTests, LinesInAnotherOrderAreAnotherMatch)
{
    const std::vector<InventoryItem> items = lineCatalog();
    // Equality takes the order of the lines into account, not just which items were found.
    EXPECT_NE(CabinetList::match("B30_SW\nW3030_SW", items, {}, std::nullopt),
              CabinetList::match("W3030_SW\nB30_SW", items, {}, std::nullopt));
    EXPECT_EQ(cabinetListStatusFromRaw("exact"), CabinetListStatus::exact);
    // Status names are matched with their exact case. The JSON form uses the same names, and
    // reading one that doesn't fit throws instead of falling back to a default.
    EXPECT_EQ(cabinetListStatusFromRaw("Exact"), std::nullopt);
    EXPECT_EQ(rawValue(CabinetListStatus::unmatched), "unmatched");
    const Json encoded = CabinetListStatus::likely;
    EXPECT_EQ(writeJson(encoded), "\"likely\"");
    EXPECT_EQ(encoded.get<CabinetListStatus>(), CabinetListStatus::likely);
    EXPECT_ANY_THROW((void)Json("Likely").get<CabinetListStatus>());
}

}  // namespace
}  // namespace tarnel::cabinetlist
