/*
 * Feeds pasted cabinet lists through the row reader and checks what survives. rowsOf cuts the text
 * into numbered rows, csvCells and isHeaderRow judge single rows, and partsOf builds on such rows
 * to give parts that carry a text, a column quantity, a doubt or contact data. Lines that hold no
 * item go to a separate ignored list, so several tests check both the parts and that list.
 */
#include "CabinetListTestSupport.h"

#include "core/cabinetlist/CabinetList.h"
#include "core/cabinetlist/Rows.h"

#include <gtest/gtest.h>

namespace tarnel::cabinetlist {
namespace {

using Texts = std::vector<std::string>;

class RowsTests : public ::testing::Test {
protected:
    testing::CatalogFixture fixture{std::vector<std::string>{"B30", "W3030"}};
    // The predicate reads fixture through this, so it is valid only while the test object lives.
    // GoogleTest builds a new object for each test, which is why ignored starts out empty every
    // time.
    SKUTest isSKU = [this](const std::string& text) { return fixture.isSKU(text); };
    std::vector<CabinetListIgnoredRow> ignored;

    // Each call hands partsOf the same ignored list and nothing here empties it, so a test that
    // checks the list after several calls has to clear it in between.
    std::vector<Part> parts(std::string_view text) { return partsOf(text, ignored, isSKU); }
    static Texts textsOf(const std::vector<Part>& parts)
    {
        Texts texts;
        for (const Part& part : parts) texts.push_back(part.text);
        return texts;
    }
};

TEST_F(RowsTests, GreetingsAndTotalsAreIgnoredUnlessTheyNameASKU)
{
    const auto mail = parts("Hi Sam,\nB30 x2\nThanks!");
    EXPECT_EQ(textsOf(mail), Texts{"B30 x2"});
    // Rows are numbered by pasted line from 1, and the ignored greeting still counts: B30 x2 is on
    // row 2.
    EXPECT_EQ(mail[0].row, 2);
    EXPECT_EQ(ignored, (std::vector<CabinetListIgnoredRow>{{1, "Hi Sam,"}, {3, "Thanks!"}}));
    ignored.clear();
    // A SKU later in the line rescues it: only the leading "Thanks," is cut off and the rest
    // becomes a part.
    EXPECT_EQ(textsOf(parts("Thanks, also need 2 B30")), Texts{"also need 2 B30"});
    EXPECT_TRUE(parts("Total: 4 cabinets").empty());
    EXPECT_EQ(ignored.size(), 1U);
}

TEST_F(RowsTests, HeaderLedTables)
{
    const auto tabs = parts("Qty\tSKU\tDescription\tPrice\n2\tB30\tBase 30\t$150.00");
    ASSERT_EQ(tabs.size(), 1U);
    // The header gives each column its role. The 2 under Qty moves to columnQuantity, $150.00
    // under Price is dropped, and the SKU and description are joined with a space.
    EXPECT_EQ(tabs[0].text, "B30 Base 30");
    EXPECT_EQ(tabs[0].columnQuantity, 2);
    EXPECT_EQ(ignored, (std::vector<CabinetListIgnoredRow>{{1, "Qty\tSKU\tDescription\tPrice"}}));

    const auto commas = parts("Qty,SKU,Description\n2,W3030,\"Wall, 30 high\"");
    ASSERT_EQ(commas.size(), 1U);
    // The comma inside the quotes doesn't split the cell, so the row has three cells to match the
    // three header names.
    EXPECT_EQ(commas[0].text, "W3030 Wall, 30 high");
    EXPECT_EQ(commas[0].columnQuantity, 2);

    // Three quantity cells, three outcomes: "two" is read as 2, "a few" can't be counted, so it
    // stays in front of the text and raises a doubt, and an empty cell gives neither quantity nor
    // doubt.
    const auto words = parts("Qty | SKU\ntwo | B30\na few | W3030\n | B30");
    ASSERT_EQ(words.size(), 3U);
    EXPECT_EQ(words[0].columnQuantity, 2);
    EXPECT_EQ(words[1].columnQuantity, std::nullopt);
    EXPECT_EQ(words[1].text, "a few W3030");
    EXPECT_EQ(words[1].doubt,
              "\u201Ca few\u201D in the quantity column isn't a count. Check the quantity, then pick the item.");
    EXPECT_EQ(words[2].columnQuantity, std::nullopt);
    EXPECT_EQ(words[2].doubt, std::nullopt);
}

TEST_F(RowsTests, QuotedCellsSpanLinesOnlyAfterACommaHeader)
{
    const auto rows = rowsOf("Qty,SKU,Description\n2,B30,\"Base\nwith shelf\"\n1,W3030,Wall");
    ASSERT_EQ(rows.size(), 3U);
    // The record covers rows 2 to 3 and its inner line break becomes a space. The next record
    // therefore starts at row 4, not 3.
    EXPECT_EQ(rows[1].row, 2);
    EXPECT_EQ(rows[1].last, 3);
    EXPECT_EQ(rows[1].text, "2,B30,\"Base with shelf\"");
    EXPECT_EQ(rows[2].row, 4);
    EXPECT_EQ(rowsOf("2,B30,\"Base\nwith shelf\"").size(), 2U);

    // The quote is still open when the text ends. The row is kept as a part with a doubt, so the
    // customer's line isn't lost.
    const auto unclosed = parts("Qty,SKU,Description\n2,B30,\"Base\n");
    ASSERT_EQ(unclosed.size(), 1U);
    EXPECT_EQ(unclosed[0].doubt,
              "This row's quoted text never closes, so its columns couldn't be read. Check the quantity, then pick the item.");
}

TEST_F(RowsTests, CellsWithoutAHeader)
{
    // With no header, cells are judged by their form. Amounts with two decimals leave the text as
    // prices, and a bare 2 stays. A bare 12 before a single amount could be either, so it leaves
    // the text and is named in the doubt checked below.
    const std::vector<std::pair<const char*, const char*>> cases{
        {"B30 | Base cabinet | 2 | 150.00 | 300.00", "B30 Base cabinet 2"},
        {"B30 | 150.00 | 300.00", "B30"},
        {"B30 | 12 | 300.00", "B30"},
        {"2 | B30 | 150.00 | 300.00", "2 B30"},
        {"B30 | 2", "B30 2"},
        {"Base | White | 2", "Base White 2"},
    };
    for (const auto& [row, text] : cases) {
        const auto read = parts(row);
        ASSERT_EQ(read.size(), 1U) << row;
        EXPECT_EQ(read[0].text, text) << row;
    }
    EXPECT_EQ(parts("B30 | 12 | 300.00")[0].doubt,
              "\u201C12\u201D could be the quantity or a price. Check the quantity, then pick the item.");
    EXPECT_EQ(parts("B30 | 150.00 | 300.00")[0].doubt, std::nullopt);
}

TEST_F(RowsTests, NumberingAndBullets)
{
    // Numbers are taken off only when they count up from 1 without a gap: 1, 2 go, while 1, 3 and
    // a lone 2 stay in the text.
    EXPECT_EQ(textsOf(parts("1. B30\n2. W3030")), (Texts{"B30", "W3030"}));
    EXPECT_EQ(textsOf(parts("1. B30\n3. W3030")), (Texts{"1. B30", "3. W3030"}));
    EXPECT_EQ(textsOf(parts("2. B30")), Texts{"2. B30"});
    // One leading mark is removed per line, so the second dash of "- - B30" remains.
    EXPECT_EQ(textsOf(parts("[ ] B30\n\u2022 W3030\n- - B30")), (Texts{"B30", "W3030", "- B30"}));
}

TEST_F(RowsTests, ContactData)
{
    const auto call = parts("call 555-123-4567");
    ASSERT_EQ(call.size(), 1U);
    // The phone number leaves the text, while contact keeps the whole line. In the tabbed row
    // below, the number is a cell of its own: it is dropped and contact stays empty.
    EXPECT_EQ(call[0].text, "call");
    EXPECT_EQ(call[0].contact, "call 555-123-4567");
    const auto cell = parts("B30\t555-123-4567\tBase");
    ASSERT_EQ(cell.size(), 1U);
    EXPECT_EQ(cell[0].text, "B30 Base");
    EXPECT_EQ(cell[0].contact, std::nullopt);
}

TEST_F(RowsTests, LineEndsAndBlankLines)
{
    // In each text two breaks part B30 from W3030, with "\r\n" counted as one. The blank row isn't
    // returned but keeps its number, so W3030 is row 3.
    for (const char* text : {"B30\r\n\r\nW3030", "B30\r\rW3030", "B30\n\nW3030"}) {
        const auto rows = rowsOf(text);
        ASSERT_EQ(rows.size(), 2U) << text;
        EXPECT_EQ(rows[1].row, 3) << text;
    }
}

TEST_F(RowsTests, CsvCellsAndHeaders)
{
    EXPECT_EQ(csvCells(""), Texts{""});
    EXPECT_EQ(csvCells("a,"), (Texts{"a", ""}));
    EXPECT_EQ(csvCells("a,,b"), (Texts{"a", "", "b"}));
    // The space before the opening quote is dropped, each doubled quote gives one quote, and the
    // text after the closing quote joins the same cell.
    EXPECT_EQ(csvCells(" \"a, \"\"b\"\"\" x,c"), (Texts{"a, \"b\" x", "c"}));
    EXPECT_TRUE(isHeaderRow({"Qty", "SKU", "Description", "Price"}));
    // A plain number rules a header out even beside Qty and SKU. Other words are tolerated next to
    // enough column names, as in the next case, but Item with four other words isn't enough.
    EXPECT_FALSE(isHeaderRow({"Qty", "SKU", "2"}));
    EXPECT_TRUE(isHeaderRow({"Item", "Description", "White shaker", "Soft close"}));
    EXPECT_FALSE(isHeaderRow({"Item", "Blue", "Green", "Red", "Base"}));
    EXPECT_TRUE(isHeaderRow({"QTY.", "Item #:"}));
}

TEST_F(RowsTests, WiderRowsThanTheHeaderAreReadWithoutIt)
{
    // Five cells can't be matched to two header names, so the row is read as if it had no header:
    // the 2 stays in the text and the two amounts drop out.
    const auto read = parts("Qty\tSKU\n2\tB30\tBase\t150.00\t300.00");
    ASSERT_EQ(read.size(), 1U);
    EXPECT_EQ(read[0].columnQuantity, std::nullopt);
    EXPECT_EQ(read[0].text, "2 B30 Base");
}

TEST_F(RowsTests, RowsNoListHasAreSetAside)
{
    const std::string document(1'200, 'a');
    // The overlong row is set aside whole, with its text uncut, and reading goes on with the row
    // after it.
    const auto read = parts(document + "\nB30");
    EXPECT_EQ(textsOf(read), Texts{"B30"});
    EXPECT_EQ(ignored, (std::vector<CabinetListIgnoredRow>{{1, document}}));
}

// Every line of this paste opens a quoted cell that no later line closes. Scanning ahead from each
// of them took time growing with the square of the paste; the same rows now come in one pass.
TEST_F(RowsTests, HostilePasteOfUnclosedQuotesIsReadInOnePass)
{
    std::string paste = "Qty,SKU,Description\n";
    // If a line were read as the continuation of the one before, its first quote would close the
    // open cell and its last would open another, so the record would be open again at every line
    // end.
    for (int line = 0; line < 40'000; ++line) paste += "a\",\"\n";
    const auto rows = rowsOf(paste);
    ASSERT_EQ(rows.size(), 40'001U);
    EXPECT_TRUE(rows[1].unclosed);
    EXPECT_EQ(rows[40'000].row, 40'001);
    EXPECT_EQ(rows[40'000].last, 40'001);

    // One closing line far below still closes the first open row, as before.
    const auto closed = rowsOf("Qty,SKU,Description\n2,B30,\"Base\n\n\nend\"\n1,W3030,Wall");
    ASSERT_EQ(closed.size(), 3U);
    EXPECT_EQ(closed[1].row, 2);
    EXPECT_EQ(closed[1].last, 5);
    // The cell runs over rows 2 to 5, and the blank lines within it collapse into the one space
    // before "end".
    EXPECT_EQ(closed[1].text, "2,B30,\"Base end\"");
}

}  // namespace
}  // namespace tarnel::cabinetlist
