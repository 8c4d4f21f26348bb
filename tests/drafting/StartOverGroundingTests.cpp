/*
 * Checks when a drafted answer may replace the lines already on a quote and when those lines stay.
 * The fixture holds a quote with one line; ground() turns an answer, the words heard and perhaps
 * an earlier proposal into a new proposal, and after() reads one SKU's quantity back from it. A
 * table crosses the answer's two flags with a pending draft, and the tests after it cover the
 * replaced mark, an empty quote and quote lines that share a SKU.
 */
#include "DraftingTestSupport.h"

#include "core/drafting/DraftGrounding.h"

#include <gtest/gtest.h>

namespace tarnel {
namespace {

using draftingtest::answerLine;
using draftingtest::catalogItem;
using draftingtest::draftContext;
using draftingtest::quoteLine;
using Texts = std::vector<std::string>;

class StartOverGrounding : public ::testing::Test {
protected:
    // Tests may assign another context, and ground() reads it at the call, so the assignment has
    // to come first.
    DraftContext context = draftContext({catalogItem("B30_WS"), catalogItem("SB36_WS"), catalogItem("DB12_WS")},
                                        {quoteLine("B30_WS-id", "B30_WS", 2)});

    Proposal ground(const DraftAnswer& answer, const std::string& heard, const std::optional<Proposal>& pending)
    {
        return drafting::proposal(context, answer, pending, Texts{heard}, std::nullopt, false);
    }
    // A draft under review that replaces the quote's lines with a sink base.
    Proposal pendingStartOver()
    {
        DraftAnswer answer;
        // The flag alone isn't enough: row 4 of the table sets it without the words and the
        // quote's lines stay. That's why the text heard below says "start over".
        answer.startOver = true;
        answer.lines = {answerLine("add", "SB36_WS", 1)};
        return ground(answer, "start over with a sink base", std::nullopt);
    }
    // The quantity each SKU is listed at, -1 when it has no change.
    static int after(const Proposal& proposal, const std::string& sku)
    {
        // A result of 0 means the line is taken off, which differs from -1, where the proposal
        // leaves the SKU alone.
        for (const auto& change : proposal.changes) {
            if (change.sku == sku) {
                return static_cast<int>(*change.after.truncatedInt64());
            }
        }
        return -1;
    }
};

TEST_F(StartOverGrounding, TheEightCases)
{
    struct Case {
        const char* name;
        bool startOver;  // S
        bool keepQuote;  // K
        bool pending;    // P
        const char* heard;
        bool inEffect;
        int b30;   // the quote's line
        int sb36;  // the pending draft's new line
        Texts problems;
    };
    // In row 2 a fresh start-over drops the pending SB36_WS too (-1), while in row 7 the pending
    // one goes on and keeps it at 1. Row 3 sets both flags and the words ask for keeping, so
    // B30_WS gets no change.
    const Case cases[] = {
        {"1 asked", true, false, false, "start over with a drawer base", true, 0, -1, {}},
        {"2 pending start-over, answer again", true, false, true, "a drawer base", true, 0, -1, {}},
        {"3 keeping granted", true, true, true, "keep what's there and add a drawer base", false, -1, 1, {}},
        {"4 not asked", true, false, false, "a drawer base", false, -1, -1,
         {"Kept the quote's lines: replacing them wasn't asked for."}},
        {"5 lines come back", false, true, true, "keep what's there and add a drawer base", false, -1, 1, {}},
        {"6 keeping not asked", false, true, true, "a drawer base", true, 0, 1,
         {"Still replacing the quote's lines: keeping them wasn't asked for."}},
        {"7 pending start-over goes on", false, false, true, "a drawer base", true, 0, 1, {}},
        {"8 none", false, false, false, "a drawer base", false, -1, -1, {}},
    };
    const Proposal pending = pendingStartOver();
    // The rows with a pending draft prove nothing unless that draft really starts over.
    ASSERT_TRUE(pending.startOver);
    for (const auto& testCase : cases) {
        DraftAnswer answer;
        answer.startOver = testCase.startOver;
        answer.keepQuote = testCase.keepQuote;
        answer.lines = {answerLine("add", "DB12_WS", 1)};
        auto proposal = ground(answer, testCase.heard, testCase.pending ? std::optional<Proposal>(pending) : std::nullopt);
        EXPECT_EQ(proposal.startOver, testCase.inEffect) << testCase.name;
        EXPECT_EQ(after(proposal, "B30_WS"), testCase.b30) << testCase.name;
        EXPECT_EQ(after(proposal, "SB36_WS"), testCase.sb36) << testCase.name;
        EXPECT_EQ(after(proposal, "DB12_WS"), 1) << testCase.name;
        // Whole lists are compared, so a row with {} also fails on a message it doesn't expect.
        EXPECT_EQ(proposal.problems, testCase.problems) << testCase.name;
    }
}

TEST_F(StartOverGrounding, ReplacedLinesAreMarkedAndAnEmptyQuoteHasNothingToKeep)
{
    DraftAnswer answer;
    answer.startOver = true;
    answer.lines = {answerLine("add", "DB12_WS", 1)};
    auto proposal = ground(answer, "start over with a drawer base", std::nullopt);
    // The quote's B30_WS comes first and the added DB12_WS second; the count is asserted before
    // the list is indexed.
    ASSERT_EQ(proposal.changes.size(), 2U);
    EXPECT_TRUE(proposal.changes[0].replaced);
    EXPECT_FALSE(proposal.changes[1].replaced);

    context = draftContext({catalogItem("DB12_WS")});
    // As in row 4, these words don't ask for a start-over, but with no quote lines to keep there's
    // no problem to report.
    proposal = ground(answer, "a drawer base", std::nullopt);
    EXPECT_FALSE(proposal.startOver);
    EXPECT_TRUE(proposal.problems.empty());
}

TEST_F(StartOverGrounding, AStartOverKeepsAQuoteLineTheAnswerAddsAgain)
{
    DraftAnswer answer;
    answer.startOver = true;
    // The quantity equals the quote's own 2, yet the line is listed once at 2, not as a removal to
    // 0 with a second entry.
    answer.lines = {answerLine("set", "B30_WS", 2)};
    auto proposal = ground(answer, "start over with 2 b30", std::nullopt);
    ASSERT_EQ(proposal.changes.size(), 1U);
    EXPECT_EQ(proposal.changes[0].after, Decimal(2));
    EXPECT_FALSE(proposal.changes[0].replaced);
}

TEST_F(StartOverGrounding, TwoQuoteLinesOfOneSKUGiveOneTarget)
{
    context = draftContext({catalogItem("B30_WS")}, {quoteLine("first", "B30_WS", 2), quoteLine("second", "B30_WS", 1)});
    DraftAnswer answer;
    // The answer adds nothing, so the single change is for B30_WS, and the first of its two quote
    // lines carries it.
    answer.startOver = true;
    auto proposal = ground(answer, "start over", std::nullopt);
    ASSERT_EQ(proposal.changes.size(), 1U);
    EXPECT_EQ(proposal.changes[0].lineID, "first");
}

}  // namespace
}  // namespace tarnel
