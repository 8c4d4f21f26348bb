/*
 * Checks which follow-up actions, questions, assumptions and messages of an answer reach the
 * proposal. The answer is weighed against the words heard and against the draft already pending:
 * an action needs words that ask for it, and dropping one needs words that call it off. Refusals
 * appear as sentences in `problems`, so the tests compare those exactly. Tests that pass no words
 * at all switch the check against them off and see the other limits alone.
 */
#include "DraftingTestSupport.h"

#include "core/drafting/DraftGrounding.h"

#include <gtest/gtest.h>

namespace tarnel {
namespace {

using draftingtest::answerLine;
using draftingtest::catalogItem;
using draftingtest::draftContext;
using Texts = std::vector<std::string>;

class FollowUpGrounding : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so every test starts from its own context.
    DraftContext context = draftContext({catalogItem("B30_WS")});

    // Wraps the words in a list of one. That differs from passing no list, which is why tests that
    // want nothing checked against the words call `drafting::proposal` directly.
    Proposal ground(const DraftAnswer& answer, const std::string& heard, const std::optional<Proposal>& pending = std::nullopt,
                    bool keep = false)
    {
        return drafting::proposal(context, answer, pending, Texts{heard}, std::nullopt, keep);
    }
};

TEST_F(FollowUpGrounding, ActionsOnlyWhenAskedForAndAtMostFour)
{
    DraftAnswer answer;
    answer.then = Texts{"share picture"};
    auto proposal = ground(answer, "add a b30");
    EXPECT_TRUE(proposal.then.empty());
    EXPECT_EQ(proposal.problems, Texts{"Left out “share picture” after applying: it wasn't asked for."});

    answer.then = Texts{"make picture", "read back", "save copy", "Planwright", "create in Zoho"};
    // With no words to check against, only the limit of four applies: the first four actions stay
    // in order and the fifth goes.
    proposal = drafting::proposal(context, answer, std::nullopt, std::nullopt, std::nullopt, false);
    EXPECT_EQ(proposal.then, (Texts{"make picture", "read back", "save copy", "Planwright"}));

    // An action outside the schema's list is dropped even when no words are checked.
    answer.then = Texts{"make picture", "clear items"};
    proposal = drafting::proposal(context, answer, std::nullopt, std::nullopt, std::nullopt, false);
    EXPECT_EQ(proposal.then, Texts{"make picture"});
}

TEST_F(FollowUpGrounding, TheDraftsActionsStayUnlessCalledOff)
{
    Proposal pending;
    pending.then = Texts{"make picture"};
    DraftAnswer answer;
    answer.then = Texts{"make picture"};
    // The pending draft already has this action, so it stays although these words don't ask for
    // it, and the answer's repeat doesn't list it twice.
    EXPECT_EQ(ground(answer, "add a b30", pending).then, Texts{"make picture"});

    DraftAnswer dropping;
    dropping.dropThen = Texts{"make picture"};
    auto proposal = ground(dropping, "no picture after all", pending);
    EXPECT_TRUE(proposal.then.empty());
    EXPECT_TRUE(proposal.problems.empty());

    // The answer is the same as before and only the words differ. They don't call the picture off,
    // so the action stays and a sentence says why.
    proposal = ground(dropping, "add a b30", pending);
    EXPECT_EQ(proposal.then, Texts{"make picture"});
    EXPECT_EQ(proposal.problems, Texts{"Kept “make picture” after applying: calling it off wasn't asked for."});
}

TEST_F(FollowUpGrounding, QuestionsAssumptionsAndTheMessage)
{
    DraftAnswer answer;
    // The blank question is dropped together with its options, and the fourth doesn't make the
    // list, which leaves two. A question without options gets an empty list.
    answer.questions = std::vector<DraftAnswer::Question>{
        {std::string("Which color?"), Texts{"White", "Gray"}}, {std::string("  "), Texts{"Yes"}},
        {std::string("Assembled?"), std::nullopt}, {std::string("Fourth?"), std::nullopt}};
    answer.assumptions = Texts{"Standard  height"};
    answer.message = "  Nothing to change.  ";
    auto proposal = ground(answer, "hello");
    EXPECT_EQ(proposal.questions, (std::vector<DraftQuestion>{{"Which color?", {"White", "Gray"}}, {"Assembled?", {}}}));
    EXPECT_EQ(proposal.assumptions, Texts{"Standard height"});
    EXPECT_EQ(proposal.message, "Nothing to change.");

    DraftAnswer revision;
    // An answer that gives no assumptions keeps those of the pending draft; starting over clears
    // them.
    EXPECT_EQ(ground(revision, "and a b30", proposal).assumptions, Texts{"Standard height"});
    revision.startOver = true;
    EXPECT_TRUE(ground(revision, "start over", proposal).assumptions.empty());
}

TEST_F(FollowUpGrounding, ATappedSuggestionKeepsTheDraftsQuestionsMessageAndProblems)
{
    Proposal pending;
    pending.questions = {{"Which color?", {"White"}}};
    pending.message = "Pick a color.";
    pending.problems = Texts{"Left out B99_WS."};
    DraftAnswer answer;
    answer.lines = {answerLine("add", "B99_WS", 1)};
    answer.commands = Texts{"find customer Dana"};
    answer.message = "Another message";
    // The last argument makes the pending draft's questions, message and problems win, so the
    // answer's own message and command are ignored. The SKU that isn't in the catalog still goes
    // into `unknown`, but adds no sentence to `problems`.
    auto proposal = drafting::proposal(context, answer, pending, std::nullopt, std::nullopt, true);
    EXPECT_EQ(proposal.questions, pending.questions);
    EXPECT_EQ(proposal.message, pending.message);
    EXPECT_EQ(proposal.problems, pending.problems);
    EXPECT_TRUE(proposal.commands.empty());
    EXPECT_EQ(proposal.unknown, Texts{"B99_WS"});
}

}  // namespace
}  // namespace tarnel
