/*
 * Checks an undo history over plain integers, so steps can be told apart by number. record() saves
 * the state from before a change with a title, a notable flag, a merge key and a time; undo() and
 * redo() take the current state, hand back the saved one and move the step to the other stack.
 * Merging depends on the run left open by the preceding record, so the order of calls matters as
 * much as their times.
 */
#include "core/quote/EditHistory.h"

#include <gtest/gtest.h>

#include <chrono>

namespace tarnel {
namespace {

using History = EditHistory<int>;

History::TimePoint at(double seconds)
{
    // Times are built from plain seconds, so the tests don't wait on a real clock.
    return History::TimePoint{} +
           std::chrono::duration_cast<History::TimePoint::duration>(std::chrono::duration<double>(seconds));
}

TEST(EditHistory, RecordsWithinTheWindowMergeIntoTheFirstStep)
{
    History history;
    history.record("Changed B30 quantity", 1, false, "q", at(0));
    history.record("Changed B30 quantity again", 2, true, "q", at(1.0));
    // The window counts from the latest record, not the first: 2.4 is 1.4 s after 1.0, so it still
    // merges. The first title, state and flag win, since undoing the merged step must return to
    // before the run.
    history.record("Other title", 3, false, "q", at(2.4));
    ASSERT_EQ(history.undoEntries().size(), 1U);
    EXPECT_EQ(history.undoEntries()[0], (History::Entry{"Changed B30 quantity", 1, false}));
}

TEST(EditHistory, MergeNeedsTheSameKeyStrictlyInsideTheWindowAndForward)
{
    struct Case {
        const char* name;
        std::optional<std::string> firstKey, secondKey;
        const char* secondTitle;
        double secondAt;
        std::size_t steps;
    };
    // Without keys the titles are compared instead. The negative offset puts the second record
    // before the first, which starts a new step.
    const Case cases[] = {
        {"exactly the window apart", "k", "k", "A", 1.5, 2},
        {"just inside the window", "k", "k", "A", 1.499, 1},
        {"another key", "k", "j", "A", 0.1, 2},
        {"no key, same title", std::nullopt, std::nullopt, "A", 0.5, 1},
        {"no key, other title", std::nullopt, std::nullopt, "B", 0.5, 2},
        {"clock went back", "k", "k", "A", -0.2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        History history;
        history.record("A", 0, false, c.firstKey, at(10));
        history.record(c.secondTitle, 1, false, c.secondKey, at(10 + c.secondAt));
        EXPECT_EQ(history.undoEntries().size(), c.steps);
    }
}

TEST(EditHistory, LimitIsAtLeastOneAndDropsTheOldest)
{
    for (std::ptrdiff_t limit : {0, -3}) {
        History history(limit);
        EXPECT_EQ(history.limit(), 1);
        history.record("A", 1, false, std::nullopt, at(0));
        history.record("B", 2, false, std::nullopt, at(1));
        ASSERT_EQ(history.undoEntries().size(), 1U);
        EXPECT_EQ(history.undoTitle(), "B");
    }
    History history;
    EXPECT_EQ(history.limit(), 50);
    EXPECT_EQ(history.mergeWindow(), 1.5);
    // Records one second apart fall inside the 1.5 s window, so distinct keys keep the 51 steps
    // separate; the limit of 50 then pushes out state 0.
    for (int i = 0; i < 51; ++i) history.record("Step", i, false, std::to_string(i), at(i));
    ASSERT_EQ(history.undoEntries().size(), 50U);
    EXPECT_EQ(history.undoEntries().front().state, 1);
}

TEST(EditHistory, UndoAndRedoSwapStatesUnderOneTitle)
{
    History history;
    EXPECT_EQ(history.undoTitle(), std::nullopt);
    EXPECT_EQ(history.redoTitle(), std::nullopt);
    EXPECT_FALSE(history.undoIsNotable());
    EXPECT_EQ(history.undo(0), std::nullopt);

    history.record("Removed B12", 1, true, std::nullopt, at(0));
    // Hands back 1 and keeps 2 for redo, so the redo below returns state 2 under the same title.
    auto undone = history.undo(2);
    ASSERT_TRUE(undone);
    EXPECT_EQ(*undone, (History::Entry{"Removed B12", 1, true}));
    EXPECT_EQ(history.redoTitle(), "Removed B12");
    auto redone = history.redo(1);
    ASSERT_TRUE(redone);
    EXPECT_EQ(redone->state, 2);
    EXPECT_TRUE(history.undoIsNotable());
    EXPECT_FALSE(history.canRedo());
}

TEST(EditHistory, RunEndsAtUndoEndRunAndDropLastStep)
{
    History history;
    history.record("A", 1, false, "k", at(0));
    history.record("A", 2, false, "k", at(0.1));
    history.undo(3);
    // Key and time alone would allow a merge, but the step to merge into was undone, so this
    // record needs a step of its own.
    history.record("A", 4, false, "k", at(0.2));
    EXPECT_EQ(history.undoEntries().size(), 1U);
    EXPECT_FALSE(history.canRedo());  // every record empties the redo stack

    history.endRun();
    history.record("A", 5, false, "k", at(0.3));
    EXPECT_EQ(history.undoEntries().size(), 2U);

    history.undo(6);
    history.record("B", 7, false, "b", at(0.4));
    history.undo(8);
    // B's step is on the redo stack by now and one A step is left to undo; dropping that one
    // leaves redo untouched.
    history.dropLastStep();
    EXPECT_EQ(history.undoEntries().size(), 0U);
    EXPECT_EQ(history.redoEntries().size(), 1U);
    history.record("A", 9, false, "k", at(0.5));
    history.record("A", 10, false, "k", at(0.6));
    EXPECT_EQ(history.undoEntries().size(), 1U);

    history.clear();
    EXPECT_FALSE(history.canUndo());
    EXPECT_FALSE(history.canRedo());
}

}  // namespace
}  // namespace tarnel
