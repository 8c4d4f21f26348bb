/*
 * Checks the wording that tells what applying a draft did to the quote. The counts of added,
 * updated and removed lines become short phrases, which the reset notice joins into its sentence.
 * SKUs that changed in the catalog meanwhile get a sentence of their own.
 */
#include "core/drafting/DraftLinesApplied.h"

#include <gtest/gtest.h>

namespace tarnel {
namespace {

using Texts = std::vector<std::string>;

TEST(DraftLinesApplied, SummaryNamesEachCountOfOneOrMore)
{
    struct Case {
        const char* name;
        int added, updated, removed;
        Texts summary;
    };
    // A count of zero gives no phrase. Only the added phrase carries the word line, in the
    // singular for 1.
    const Case cases[] = {
        {"nothing", 0, 0, 0, {}},
        {"one added, two removed", 1, 0, 2, {"added 1 line", "removed 2"}},
        {"all three", 3, 1, 1, {"added 3 lines", "changed 1", "removed 1"}},
        {"changed only", 0, 12, 0, {"changed 12"}},
    };
    for (const Case& testCase : cases) {
        DraftLinesApplied applied;
        applied.added = testCase.added;
        applied.updated = testCase.updated;
        applied.removed = testCase.removed;
        EXPECT_EQ(applied.summary(), testCase.summary) << testCase.name;
    }
}

TEST(DraftLinesApplied, GoneSentenceNamesTheSkusInOrder)
{
    DraftLinesApplied applied;
    EXPECT_EQ(applied.goneSentence(), Texts{});
    applied.gone = {"B30"};
    EXPECT_EQ(applied.goneSentence(),
              Texts{"B30 changed in the catalog while the draft was applied, so it wasn't changed."});
    // A repeated SKU is named each time, and with more than one entry the sentence turns to the
    // plural.
    applied.gone = {"B30", "W3030", "B30"};
    EXPECT_EQ(applied.goneSentence(),
              Texts{"B30, W3030, B30 changed in the catalog while the draft was applied, so they weren't changed."});
}

TEST(DraftLinesApplied, ResetNoticeNamesWhatStayed)
{
    // The counts 2, 1 and 0 give two phrases; the removed one drops out.
    EXPECT_EQ(DraftLinesApplied::resetNotice(DraftLinesApplied::summary(2, 1, 0)),
              "The draft was reset while it was being applied, so what went in stays on the quote and can't be undone "
              "from the draft: added 2 lines, changed 1.");
}

}  // namespace
}  // namespace tarnel
