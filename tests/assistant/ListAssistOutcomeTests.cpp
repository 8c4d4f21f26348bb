/*
 * Checks how an assistant's answer is written back onto a cabinet list and reported in words. A
 * review is built from pasted lines, a question is taken from it, and a hand-made answer holding
 * that question goes to apply(), which changes the review and returns counts. Those counts feed
 * summary(), while noteText() words the note of a single row. The question has to be taken before
 * the review is edited, because apply() compares the rows with what was asked.
 */
#include "TestCatalog.h"

#include "core/assistant/ListAssist.h"

#include <gtest/gtest.h>

namespace tarnel {
namespace {

using testing::listItems;

TEST(ListAssistOutcomeTests, SummarySentences)
{
    // The five counts are, in order, rows asked, rows given an item, rows left without one, rows
    // kept because they changed meanwhile, and rows to split or join. The last four add up to the
    // first, as in {4, 2, 1, 0, 1}: 2 + 1 + 0 + 1 = 4.
    const struct {
        ListAssistOutcome outcome;
        const char* text;
    } cases[] = {
        {{3, 3, 0, 0, 0}, "Helper suggested items for all 3 lines. Check each one before adding."},
        {{1, 0, 1, 0, 0}, "Helper couldn't suggest an item for the line."},
        {{2, 0, 2, 0, 0}, "Helper couldn't suggest an item for either line."},
        {{5, 0, 5, 0, 0}, "Helper couldn't suggest an item for any of the 5 lines."},
        {{5, 2, 3, 0, 0}, "Helper suggested items for 2 of 5 lines. Check each one before adding."},
        {{2, 1, 1, 0, 0}, "Helper suggested items for 1 of 2 lines. Check each one before adding."},
        {{1, 1, 0, 0, 0}, "Helper suggested items for the line. Check each one before adding."},
        {{2, 2, 0, 0, 0}, "Helper suggested items for both lines. Check each one before adding."},
        {{4, 2, 1, 0, 1},
         "Helper suggests splitting or joining 1 of 4 lines; choose Split or Join on it to apply it. "
         "It suggested items for 2 lines. Check each one before adding."},
        {{2, 0, 0, 0, 2}, "Helper suggests splitting or joining both lines; choose Split or Join on each to apply it."},
        {{3, 2, 0, 1, 0},
         "Helper suggested items for 2 of 3 lines. Check each one before adding. "
         "1 line you changed meanwhile was kept as it was."},
        {{3, 0, 1, 2, 0},
         "Helper couldn't suggest an item for any of the 3 lines. 2 lines you changed meanwhile were kept as they were."},
    };
    for (const auto& c : cases) EXPECT_EQ(ListAssist::summary(c.outcome, "Helper"), c.text);
}

TEST(ListAssistOutcomeTests, NoteTexts)
{
    // A reason that came with the suggestion is shown as it stands; the stock sentences below
    // stand in for an empty one.
    EXPECT_EQ(ListAssist::noteText({"Helper", true, "A base.", std::nullopt, false}), "Helper: A base.");
    EXPECT_EQ(ListAssist::noteText({"Helper", true, "", std::nullopt, false}), "Helper: Suggested this item.");
    // Split and join are both set here, and the split wording wins.
    EXPECT_EQ(ListAssist::noteText({"Helper", false, "", std::vector<std::string>{"a", "b"}, true}),
              "Helper: These are several items.");
    EXPECT_EQ(ListAssist::noteText({"Helper", false, "", std::nullopt, true}), "Helper: This goes on with the next line.");
    EXPECT_EQ(ListAssist::noteText({"Helper", false, "", std::nullopt, false}), "Helper: Couldn't tell which item this is.");
}

TEST(ListAssistOutcomeTests, ApplyWritesNotesAndLeavesChangedRowsAlone)
{
    // None of the six lines matches the catalog, so all of them are unsettled and row indexes 0 to
    // 5 are asked.
    CabinetListReview review("mystery q1\nmystery q2\nmystery q3\nmystery q4\nmystery q5\nmystery q6",
                             listItems({"B30", "W3036"}), {}, std::nullopt);
    auto question = ListAssist::question(review);
    ASSERT_TRUE(question);
    ASSERT_EQ(question->rows.size(), 6U);
    ListAssistAnswer answer{*question, {}, "Helper"};
    const InventoryItem b30 = review.items()[0];
    // A reading holds the row index, the item, the reason, a SKU that was named but not found, the
    // split parts and the join flag. Row 5 gets no reading at all, yet it still has to be counted.
    answer.readings.push_back({0, b30, "A base.", std::nullopt, std::nullopt, false});
    answer.readings.push_back({1, std::nullopt, "odd", std::string("ZZ30"), std::nullopt, false});
    answer.readings.push_back({2, std::nullopt, "two", std::nullopt, std::vector<std::string>{"B30", "W3036"}, false});
    answer.readings.push_back({3, std::nullopt, "goes on", std::nullopt, std::nullopt, true});
    answer.readings.push_back({4, b30, "changed", std::nullopt, std::nullopt, false});
    // Meanwhile the salesperson excluded row 4, the next line of row 3, and chose an item for row 5.
    review.setIncluded(4, false);
    review.choose(5, review.items()[1]);

    const ListAssistOutcome outcome = ListAssist::apply(answer, review);
    // Row 0 takes its item (1). Row 1 named an unknown SKU and row 3 lost the line it would join,
    // so both end without an item (2). Rows 4 and 5 were changed after the question (2), and row 2
    // is to be split (1).
    EXPECT_EQ(outcome, (ListAssistOutcome{6, 1, 2, 2, 1}));
    const auto& rows = review.rows();
    EXPECT_EQ(rows[0].choice->sku, "B30");
    EXPECT_TRUE(rows[0].assist->suggested);
    // The unknown SKU replaces the assistant's own reason, "odd", in the note.
    EXPECT_EQ(rows[1].assist->reason, "Named ZZ30, which isn't in the catalog.");
    EXPECT_FALSE(rows[1].choice);
    EXPECT_EQ(rows[2].assist->split, (std::vector<std::string>{"B30", "W3036"}));
    EXPECT_EQ(rows[3].assist->reason, "goes on");  // its next line is no longer as asked
    EXPECT_FALSE(rows[3].assist->join);
    EXPECT_FALSE(rows[4].assist);
    EXPECT_EQ(rows[5].choice->sku, "W3036");
    // The row's own choice stands and no note is attached, so a row settled by hand isn't reported
    // as unanswered.
    EXPECT_FALSE(rows[5].assist);
    EXPECT_EQ(ListAssist::summary(outcome, "Helper"),
              "Helper suggests splitting or joining 1 of 6 lines; choose Split or Join on it to apply it. It "
              "suggested items for 1 line. Check each one before adding. 2 lines you changed meanwhile were kept "
              "as they were.");
}

TEST(ListAssistOutcomeTests, AnUnansweredRowIsNotedAndAJoinStillInPlaceIsReshaped)
{
    CabinetListReview review("mystery q1\nmystery q2", listItems({"B30"}), {}, std::nullopt);
    auto question = ListAssist::question(review);
    ASSERT_TRUE(question);
    // Row 0 asks to join and row 1 is unchanged, so the join holds. Row 1 has no reading and
    // counts as left without an item, which gives 2 asked = 1 without + 1 reshaped.
    ListAssistAnswer answer{*question, {{0, std::nullopt, "wall 30 wide, 42 high", std::nullopt, std::nullopt, true}},
                            "Helper"};
    const auto outcome = ListAssist::apply(answer, review);
    EXPECT_EQ(outcome, (ListAssistOutcome{2, 0, 1, 0, 1}));
    EXPECT_TRUE(review.rows()[0].assist->join);
    EXPECT_EQ(review.rows()[1].assist->reason, "No answer for this line.");
}

}  // namespace
}  // namespace tarnel
