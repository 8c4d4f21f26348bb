/*
 * Runs whole lists, as a person would paste them, through CabinetList::match against a large
 * generated catalog and compares the full result as text. The rendered text holds the choice of
 * assembly and line, the matched lines and the ignored rows, so a change in any reading step shows
 * up here. The three lists stand for an email, spreadsheet cells and descriptions without SKUs.
 */
#include "CabinetListTestSupport.h"

#include "core/cabinetlist/CabinetList.h"
#include "support/GeneratedCabinetCatalog.h"

#include <gtest/gtest.h>

#include <sstream>

namespace tarnel {
namespace {

// The whole result as text, one line per list line and ignored row, so that a fixture's expected
// result reads like the list it came from.
std::string rendered(const CabinetListMatch& match)
{
    std::ostringstream out;
    out << (match.assembled ? "assembled" : "RTA") << ", line " << match.productLine.value_or("none") << "\n";
    for (const CabinetListLine& line : match.lines) {
        out << line.row << " [" << line.text << "] " << line.quantity.toString() << " " << rawValue(line.status) << ":";
        for (const InventoryItem& item : line.candidates) out << " " << item.sku;
        if (line.note) out << " | " << *line.note;
        // A doubt equal to the note is already printed, so it appears separately only when the
        // note says more than the doubt does.
        if (line.quantityDoubt && line.quantityDoubt != line.note) out << " | doubt: " << *line.quantityDoubt;
        out << "\n";
    }
    for (const CabinetListIgnoredRow& row : match.ignored) out << row.row << " ignored [" << row.text << "]\n";
    return out.str();
}

class EndToEndTests : public ::testing::Test {
protected:
    // Generated on first use and then shared by the tests as a constant, since building thousands
    // of items for each test would be slow.
    static const std::vector<InventoryItem>& catalog()
    {
        static const std::vector<InventoryItem> items = testing::generatedCabinetCatalog(8);
        return items;
    }
};

TEST_F(EndToEndTests, GeneratedCatalogIsRealistic)
{
    EXPECT_GT(catalog().size(), 2500U);
    // Even an empty list reports the product lines of the catalog, one for each of the 8
    // generated.
    EXPECT_EQ(CabinetList::match("", catalog(), {}, std::nullopt).productLines.size(), 8U);
}

TEST_F(EndToEndTests, AnEmailList)
{
    // Rows are numbered with blank ones counted, so the first item is on row 5, and a row split at
    // its comma gives two lines with the same number. Row 3 asks for assembled items and still
    // ends up among the ignored rows. No SKU in the text names a line; of the quote's three, two
    // are GS and one is SW, so GS wins. For crown, 10 ft over pieces of 8 ft rounds up to 2.
    const char* mail = "Hi Dana,\n"
                       "\n"
                       "Here is the list for the Miller kitchen, assembled please, Shaker Grey:\n"
                       "\n"
                       "2 x B30\n"
                       "SB36 - 1\n"
                       "W3030 (3)\n"
                       "W3630 x2, W1530\n"
                       "LSB36\n"
                       "DB18 qty 2\n"
                       "crown 10 ft\n"
                       "b33\n"
                       "\n"
                       "Thanks,\n"
                       "Pat\n"
                       "pat@example.com\n"
                       "pat@example.com | 555-201-3344\n";
    // The quote's lines settle the product line the list leaves open.
    EXPECT_EQ(rendered(CabinetList::match(mail, catalog(), {"B30_GS", "W3030_GS", "B24_SW"}, std::nullopt)),
              R"(assembled, line GS
5 [2 x B30] 2 exact: B30_GS
6 [SB36 - 1] 1 exact: SB36_GS
7 [W3030 (3)] 3 exact: W3030_GS
8 [W3630 x2] 2 exact: W3630_GS
8 [W1530] 1 exact: W1530_GS
9 [LSB36] 1 likely: LS36_GS | Read “LSB36” as LS36.
10 [DB18 qty 2] 2 exact: DB18_GS
11 [crown 10 ft] 2 choose: CM4_GS CM2_GS | Several sizes fit. Pick one. 10 ft is 2 pieces of 8 ft.
12 [b33] 1 exact: B33_GS
1 ignored [Hi Dana,]
3 ignored [Here is the list for the Miller kitchen, assembled please, Shaker Grey:]
14 ignored [Thanks,]
15 ignored [Pat]
16 ignored [pat@example.com]
17 ignored [pat@example.com | 555-201-3344]
)");
}

TEST_F(EndToEndTests, SpreadsheetCells)
{
    // The header tells which column is the quantity. There, a word such as two counts as 2 and an
    // empty cell as 1, while a few is no count and turns an exact SKU into a choice. Prices stay
    // out of the text that is matched, so they can't pass for sizes or quantities.
    const char* cells = "Qty\tSKU\tDescription\tUnit Price\tTotal\n"
                        "2\tB24_NB\tBase 24\t$210.00\t$420.00\n"
                        "1\tSB36_NB\tSink base\t$260.00\t$260.00\n"
                        "two\tW3036_NB\tWall 30x36\t$180.00\t$360.00\n"
                        "\tW1836_NB\tWall 18x36\t$120.00\t$120.00\n"
                        "a few\tTK8_NB\tToe kick\t$40.00\t$120.00\n"
                        "\t\t\tSubtotal\t$1,280.00\n";
    EXPECT_EQ(rendered(CabinetList::match(cells, catalog(), {}, std::nullopt)),
              "RTA, line NB\n"
              "2 [B24_NB Base 24] 2 exact: B24_NB\n"
              "3 [SB36_NB Sink base] 1 exact: SB36_NB\n"
              "4 [W3036_NB Wall 30x36] 2 exact: W3036_NB\n"
              "5 [W1836_NB Wall 18x36] 1 exact: W1836_NB\n"
              "6 [a few TK8_NB Toe kick] 1 choose: TK8_NB | \u201Ca few\u201D in the quantity column isn't a count. "
              "Check the quantity, then pick the item.\n"
              "1 ignored [Qty\tSKU\tDescription\tUnit Price\tTotal]\n"
              "7 ignored [Subtotal\t$1,280.00]\n");
}

TEST_F(EndToEndTests, ADesignersListWithDescriptionsOnly)
{
    // The list numbers are taken off first, so in the third entry 2 is the quantity and 18 the
    // width. Wall 33 leaves the height open; the other wall cabinet on the list is 42 high, which
    // puts W3342 first. The crown length is too large for a piece count, so the quantity stays 1
    // with a doubt.
    const char* designer = "Kitchen - RTA\n"
                           "1. 36\" sink base\n"
                           "2. base 30 wide 3 drawers\n"
                           "3. 2 base 18 left\n"
                           "4. lazy susan 36\n"
                           "5. 30x42 wall\n"
                           "6. wall 33\n"
                           "7. blind corner base 42\n"
                           "8. toe kick 16 ft\n"
                           "9. crown 99999999999999999999 ft\n"
                           "10. white shaker knob\n";
    // On the crown line the note joins the doubt with the remark about several sizes. The two
    // texts differ, so the doubt is printed a second time.
    EXPECT_EQ(rendered(CabinetList::match(designer, catalog(), {"B30_SW", "W3030_SW"}, std::nullopt)),
              R"(RTA, line SW
2 [36" sink base] 1 likely: SB36_SW | Matched by description.
3 [base 30 wide 3 drawers] 1 likely: DB30_SW | Matched by description.
4 [2 base 18 left] 2 likely: B18L_SW | Matched by description.
5 [lazy susan 36] 1 likely: LS36_SW | Matched by description.
6 [30x42 wall] 1 likely: W3042_SW | Matched by description.
7 [wall 33] 1 likely: W3342_SW W3336_SW W3330_SW | 42" tall, like the other wall cabinets on the list.
8 [blind corner base 42] 1 likely: BBC42-18_SW | Matched by description.
9 [toe kick 16 ft] 2 likely: TK8_SW | Matched by description. 16 ft is 2 pieces of 8 ft.
10 [crown 99999999999999999999 ft] 1 choose: CM4_SW CM2_SW | “99999999999999999999 ft” is too long to be cut from 8 ft pieces. Check the quantity, then pick the item. Several sizes fit. Pick one. | doubt: “99999999999999999999 ft” is too long to be cut from 8 ft pieces. Check the quantity, then pick the item.
11 [white shaker knob] 1 likely: KNOB-ST | Matched by name.
1 ignored [Kitchen - RTA]
)");
}

}  // namespace
}  // namespace tarnel
