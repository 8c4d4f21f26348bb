/*
 * Checks what is sent to the assistant about a cabinet list: which rows are asked, how each line
 * is cleaned of contact details and prices, how the catalog is listed, and how the message is put
 * together. ListAssist::question() picks rows from a review and builds the request, and the
 * smaller functions are also called directly to pin their exact text. Rows are counted from 0,
 * lines from 1, and the L labels from 1 in the order asked, so the three numbers can differ for
 * one row. One case also reads an answer back, to show how a label leads to its row.
 */
#include "TestCatalog.h"

#include "core/assistant/ListAssist.h"
#include "core/common/Json.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace tarnel {
namespace {

using testing::listItem;
using testing::listItems;

// Numbers start at 1, so row index i holds the stem followed by i + 1. The newline after the last
// line adds no row: 45 lines give 45 unsettled rows.
std::string numberedLines(int count, const std::string& stem)
{
    std::string text;
    for (int i = 1; i <= count; ++i) text += stem + std::to_string(i) + "\n";
    return text;
}

TEST(ListAssistQuestionTests, AsksTheFirstFortyUnsettledRows)
{
    const CabinetListReview review(numberedLines(45, "mystery widget q"), listItems({"B30", "W3036"}), {}, std::nullopt);
    ASSERT_EQ(review.unsettled().size(), 45U);
    const auto question = ListAssist::question(review);
    ASSERT_TRUE(question);
    // At most 40 rows go into one question, so with 45 unsettled rows the indexes 0 to 39 are
    // asked and the last five wait.
    ASSERT_EQ(question->rows.size(), 40U);
    EXPECT_EQ(question->rows.front(), 0);
    EXPECT_EQ(question->rows.back(), 39);
    const std::string& message = question->request.message;
    // A next line that is itself asked is given by its label alone, since its text follows in the
    // same message.
    EXPECT_NE(message.find("\nL1 (line 1): mystery widget q1\nTarnel's rules: not found. Not in the catalog. Search for the item.\nNext line: L2\n"),
              std::string::npos)
        << message;
    // Row 40 is past the limit and has no label, so its text is written out for L40. Without it
    // the assistant couldn't tell whether L40 goes on.
    EXPECT_NE(message.find("\nL40 (line 40): mystery widget q40\nTarnel's rules: not found. Not in the catalog. Search for the item.\nNext line (line 41): "
                           "mystery widget q41"),
              std::string::npos);
    EXPECT_EQ(message.find("L41"), std::string::npos);
    EXPECT_EQ(question->request.assistTask(), "list");
    // The key is the row's index, but the value matches the line number of the row after it, 41,
    // and not that row's index, 40.
    EXPECT_EQ(question->nextRows.at(39), 41);
    EXPECT_EQ(question->request.instructions, ListAssist::instructions);
    EXPECT_EQ(question->request.schema, ListAssist::schema());
}

TEST(ListAssistQuestionTests, RowsAlreadyAnsweredAreAskedOnlyWhenNothingElseIs)
{
    CabinetListReview review("mystery q1\nmystery q2\nmystery q3", listItems({"B30"}), {}, std::nullopt);
    // A suggestion without an item still marks the row as answered. Row 1 therefore drops out
    // while rows 0 and 2 have had no answer, and comes back once all three have had one.
    review.suggest(1, std::nullopt, "No idea.", "Helper");
    EXPECT_EQ(ListAssist::rows(review), (std::vector<int>{0, 2}));
    review.suggest(0, std::nullopt, "No idea.", "Helper");
    review.suggest(2, std::nullopt, "No idea.", "Helper");
    EXPECT_EQ(ListAssist::rows(review), (std::vector<int>{0, 1, 2}));
}

TEST(ListAssistQuestionTests, PrivateTextNeverLeaves)
{
    // Runs of spaces and tabs become one space and the ends are trimmed. Money is replaced along
    // with its sign, currency word or label, but a quantity has to survive: "B30 3 x 129.00" keeps
    // the 3 and hides the 129.00, and "2*45 = 90" becomes "2x [price]", which also swallows the
    // total. A lone number after an x, as in "W3036 x 3", is left as a count.
    const struct {
        const char* pasted;
        const char* sent;
    } cases[] = {
        {"2 x B30 $129.00 ea, call 555-123-4567", "2 x B30 [price] ea, call [phone]"},
        {"  B30\t\tfor  jo@example.com ", "B30 for [email]"},
        {"call +44 20 7946 0958 today", "call [phone] today"},
        {"cell 5551234567", "cell [phone]"},
        {"(555) 123-4567 after 5", "[phone] after 5"},
        {"ext 123-4567", "ext [phone]"},
        {"B30 3 x 129.00", "B30 3x [price]"},
        {"B30 2*45 = 90", "B30 2x [price]"},
        {"W3036 unit price: 45.5", "W3036 [price]"},
        {"SB36 USD 100", "SB36 [price]"},
        {"SB36 100 dollars", "SB36 [price]"},
        {"B30 1,234", "B30 [price]"},
        {"B30 12.50 left", "B30 [price] left"},
        {"B30 x2", "B30 x2"},
        {"W3036 x 3", "W3036 x 3"},
    };
    for (const auto& c : cases) EXPECT_EQ(ListAssist::lineText(c.pasted), c.sent) << c.pasted;
}

TEST(ListAssistQuestionTests, RulesNoteLosesTheQuantityDoubtAndPrivateText)
{
    CabinetListLine line;
    EXPECT_FALSE(ListAssist::rulesNote(line));
    // The doubt about the quantity is cut out of the note and the rest is trimmed and masked like
    // a pasted line. When the doubt was the whole note, nothing is left and there is no note,
    // rather than an empty one.
    line.quantityDoubt = "Check the quantity.";
    line.note = "Check the quantity. Priced at $45.00";
    EXPECT_EQ(ListAssist::rulesNote(line), "Priced at [price]");
    line.note = "Check the quantity.";
    EXPECT_FALSE(ListAssist::rulesNote(line));
}

TEST(ListAssistQuestionTests, CatalogListsOneEntryPerSKUAndMarksAssembledTwins)
{
    // With no name to show, the entry falls back to the first line of the invoice description,
    // with its double space made single.
    InventoryItem unnamed = listItem("DB18", "");
    unnamed.invoiceDescription = "Drawer  base\n3 drawers";
    InventoryItem inactive = listItem("B09");
    inactive.status = "Inactive";
    // The input is out of order on purpose: the result is sorted by SKU. B30x folds into B30 as
    // the "x" mark, while SB36x has no plain twin and is listed under its own SKU. The first W3036
    // gives the name, and the inactive item and the blank SKU are dropped.
    const std::vector<InventoryItem> items = {listItem("W3036", "Wall 30 x 36"), listItem("B30", "Base\n30"),
                                              listItem("B30x"),  listItem("W3036", "Second"),
                                              listItem("SB36x"), unnamed,
                                              inactive,          listItem("  ")};
    EXPECT_EQ(ListAssist::catalog(items, std::nullopt),
              "# Catalog\nSKU | name | \"x\" when an assembled version exists (the same SKU with \"x\" added)\n"
              "B30 | Base 30 | x\nDB18 | Drawer base\nSB36x | Cabinet\nW3036 | Wall 30 x 36");
}

TEST(ListAssistQuestionTests, CatalogKeepsToTheProductLine)
{
    // The product line is the part after the underscore. FILLER has none, so it stays in the
    // catalog whichever line is chosen; without a chosen line nothing is filtered out.
    const auto items = listItems({"B30_SW", "B30_MW", "FILLER"});
    const std::string text = ListAssist::catalog(items, "SW");
    EXPECT_NE(text.find("B30_SW | "), std::string::npos);
    EXPECT_EQ(text.find("B30_MW"), std::string::npos);
    EXPECT_NE(text.find("FILLER | "), std::string::npos);
    EXPECT_NE(ListAssist::catalog(items, std::nullopt).find("B30_MW"), std::string::npos);
}

TEST(ListAssistQuestionTests, MessageHeadAndNextLines)
{
    CabinetListReview review("B30\nmystery q1\nmystery q0\nmystery q2\nmystery q3", listItems({"B30", "W3036"}), {},
                             std::nullopt);
    const std::vector<int> asked = ListAssist::rows(review);
    ASSERT_EQ(asked, (std::vector<int>{1, 2, 3, 4}));
    review.setIncluded(2, false);  // the next line of row 1 is not sent
    const std::string message = ListAssist::message(review, asked, true, [](int) { return true; });
    EXPECT_TRUE(message.starts_with("Product line: not chosen; the catalog has several\nAssembly: RTA\n"
                                    "Lines already matched: B30\n\n# Lines to match\n"))
        << message;
    // The label L2 directly after the note shows that no next line was written for L1. Row 2 keeps
    // its label even though it was excluded after the rows were picked.
    EXPECT_NE(message.find("L1 (line 2): mystery q1\nTarnel's rules: not found. Not in the catalog. Search for the item.\nL2"), std::string::npos) << message;
    EXPECT_NE(message.find("L3 (line 4): mystery q2\nTarnel's rules: not found. Not in the catalog. Search for the item.\nNext line: L4\n"), std::string::npos);

    // A retry shows only the rows it asks again, under their first numbers.
    const std::string retry = ListAssist::message(review, asked, false, [](int index) { return index == 3; });
    EXPECT_TRUE(retry.ends_with("# Lines to match\nL3 (line 4): mystery q2\nTarnel's rules: not found. Not in the catalog. Search for the item.")) << retry;
}

TEST(ListAssistQuestionTests, ANextLineThatBecameSeveralRowsIsWrittenInFull)
{
    const CabinetListReview review("mystery q1\nB30 and mystery q7", listItems({"B30", "W3036"}), {}, std::nullopt);
    // The second line splits into B30, which matches, and "mystery q7", which doesn't. That makes
    // three rows, of which 0 and 2 are asked, so L2 means row 2.
    ASSERT_EQ(review.rows().size(), 3U);
    const auto question = ListAssist::question(review);
    ASSERT_TRUE(question);
    EXPECT_EQ(question->rows, (std::vector<int>{0, 2}));
    EXPECT_NE(question->request.message.find("\nNext line (line 2): B30 and mystery q7\nL2 (line 2): mystery q7\n"),
              std::string::npos)
        << question->request.message;

    // A line that already became several rows is never split again.
    const auto readings = ListAssist::read(review, *question, R"({"lines":[{"id":"L2","split":["a","b"],"sku":"W3036"}]})",
                                           "Helper", true);
    // L1 wasn't answered and yields no reading. For L2 the split is ignored but the SKU beside it
    // still counts.
    ASSERT_EQ(readings.size(), 1U);
    EXPECT_FALSE(readings[0].split);
    EXPECT_EQ(readings[0].item->sku, "W3036");
}

TEST(ListAssistQuestionTests, FixedTextsHaveTheirLength)
{
    // The length is pinned in bytes, so an edit to the instructions has to change this number too.
    EXPECT_EQ(ListAssist::instructions.size(), 3378U);
    EXPECT_FALSE(ListAssist::instructions.ends_with("\n"));
    EXPECT_EQ(writeJson(*ListAssist::schema()).size() > 0, true);
    // JSON arrays compare in order, so the order of the five keys matters here as well.
    EXPECT_EQ((*ListAssist::schema())["properties"]["lines"]["items"]["required"],
              Json({"id", "sku", "reason", "split", "join"}));
}

}  // namespace
}  // namespace tarnel
