/*
 * Checks how a drafted answer to switch a quote between unassembled and assembled cabinets becomes
 * concrete line changes. A switch is expressed as a pair: the old SKU goes to 0 and its
 * counterpart takes over the quantity, each naming the other. What was heard decides whether the
 * switch stands, is left out or is undone, and the reasons are collected as problems. A pending
 * proposal can be passed back in, which is how the tests follow a conversation over two turns.
 */
#include "DraftingTestSupport.h"

#include "core/drafting/DraftGrounding.h"
#include "core/drafting/DraftReview.h"
#include "core/drafting/ProposalReview.h"

#include <gtest/gtest.h>

namespace tarnel {
namespace {

using draftingtest::answerLine;
using draftingtest::catalogItem;
using draftingtest::draftContext;
using draftingtest::quoteLine;
using Texts = std::vector<std::string>;

// The part of a line change that matters for a switch. The pair is empty when a change is an
// ordinary quantity change.
struct Switched {
    std::string sku;
    int after;
    std::optional<std::string> pair;

    friend bool operator==(const Switched&, const Switched&) = default;
};

// Keeps the order of the changes, which the expectations rely on, and cuts quantities to whole
// numbers.
std::vector<Switched> switched(const Proposal& proposal)
{
    std::vector<Switched> result;
    for (const auto& change : proposal.changes) {
        result.push_back({change.sku, static_cast<int>(*change.after.truncatedInt64()), change.pair});
    }
    return result;
}

// B30_WS and W3030_WS have an assembled counterpart ending in x, W3630_WS and ROLL-OUT18 have
// none. The context is built from the items once per test, so a test that edits an item has to
// build the context again afterwards.
class AssemblyGrounding : public ::testing::Test {
protected:
    std::vector<InventoryItem> items{catalogItem("B30_WS"),   catalogItem("B30_WSx"), catalogItem("W3030_WS"),
                                     catalogItem("W3030_WSx"), catalogItem("W3630_WS"), catalogItem("ROLL-OUT18")};
    DraftContext context = draftContext(items, {quoteLine("B30_WS-id", "B30_WS", 2), quoteLine("W3630_WS-id", "W3630_WS", 1),
                                                quoteLine("ROLL-OUT18-id", "ROLL-OUT18", 1)});

    // Uses whatever context the test has set last. The heard text is passed as the sole reading,
    // and without a pending proposal each call starts from the quote itself.
    Proposal ground(const DraftAnswer& answer, const std::string& heard, const std::optional<Proposal>& pending = std::nullopt)
    {
        return drafting::proposal(context, answer, pending, Texts{heard}, std::nullopt, false);
    }
    static DraftAnswer assembled()
    {
        DraftAnswer answer;
        answer.assembly = "assembled";
        return answer;
    }
};

TEST_F(AssemblyGrounding, EverythingAssembledPairsEachLineWithItsCounterpart)
{
    // The 2 of B30_WS move to B30_WSx. W3630_WS stays and is reported, while ROLL-OUT18, which has
    // no counterpart either, stays without a remark.
    auto proposal = ground(assembled(), "make everything assembled");
    EXPECT_EQ(proposal.assembly, QuoteAssemblyMode::assembled);
    EXPECT_EQ(switched(proposal), (std::vector<Switched>{{"B30_WS", 0, "B30_WSx"}, {"B30_WSx", 2, "B30_WS"}}));
    EXPECT_EQ(proposal.problems, Texts{"W3630_WS has no assembled version in the catalog, so it stays as it is."});
}

// With B30_WS on lines 1 and 3, "assembled" converted line 1 only and left line 3 unassembled, named nowhere.
TEST_F(AssemblyGrounding, ASKUOnSeveralLinesSwitchesOnEveryOneAndNamesThem)
{
    // Both B30_WS lines carry the same identifier here, and their quantities 1 and 2 add up to the
    // 3 that the counterpart takes over.
    context = draftContext(items, {quoteLine("B30_WS-id", "B30_WS", 1), quoteLine("W3630_WS-id", "W3630_WS", 1),
                                   quoteLine("B30_WS-id", "B30_WS", 2)});
    auto proposal = ground(assembled(), "make everything assembled");
    EXPECT_EQ(switched(proposal), (std::vector<Switched>{{"B30_WS", 0, "B30_WSx"}, {"B30_WSx", 3, "B30_WS"}}));
    ASSERT_EQ(proposal.changes.size(), 2U);
    EXPECT_EQ(proposal.changes[0].before, Decimal(3));
    for (const auto& change : proposal.changes) EXPECT_EQ(change.reason, "All of B30_WS switched, on lines 1 and 3");

    // Taken back, the two lines stand as they were.
    DraftAnswer answer;
    answer.dropAssembly = true;
    EXPECT_TRUE(ground(answer, "actually don't make it assembled", proposal).changes.empty());

    // Lines of the SKU under different ids (split, or converted) go together too.
    context = draftContext(items, {quoteLine("B30_WS-id", "B30_WS", 1), quoteLine("import-2", "B30_WS", 2)});
    proposal = ground(assembled(), "make everything assembled");
    EXPECT_EQ(switched(proposal), (std::vector<Switched>{{"B30_WS", 0, "B30_WSx"}, {"B30_WSx", 3, "B30_WS"}}));
    // The change itself belongs to the first line, so the remaining line has to be listed by its
    // own identifier to be switched with it.
    EXPECT_EQ(proposal.changes[0].otherLineIDs, Texts{"import-2"});
    EXPECT_EQ(proposal.changes[0].reason, "All of B30_WS switched, on lines 1 and 2");
}

// B30_WS ×1, P24 ×1, B30_WS ×2, P24 ×4 "all assembled" previewed 2,212 − 189 + 702: only line 1's
// B30 came off in the draft's total, while applying it takes both.
TEST_F(AssemblyGrounding, TheDraftOfASKUOnSeveralLinesTotalsWhatApplyingItGives)
{
    // Prices B30_WSx and has to come before the context is rebuilt. The quote starts at 800: 3 of
    // B30_WS and 5 of W3630_WS at 100 each. The switch takes off 300 and adds 3 × 234 = 702, which
    // gives 1,202.
    items[1].rate = Decimal(234);
    context = draftContext(items, {quoteLine("B30_WS-id", "B30_WS", 1), quoteLine("W3630_WS-id", "W3630_WS", 1),
                                   quoteLine("import-2", "B30_WS", 2), quoteLine("import-3", "W3630_WS", 4)});
    const Proposal proposal = ground(assembled(), "all assembled");
    EXPECT_EQ(switched(proposal), (std::vector<Switched>{{"B30_WS", 0, "B30_WSx"}, {"B30_WSx", 3, "B30_WS"}}));
    EXPECT_EQ(drafting::proposalSubtotals(context, proposal),
              std::make_pair(std::optional<Decimal>(800), std::optional<Decimal>(1202)));
    // Returns one entry per line, as the review takes stock for the whole list; the subtotal does
    // not depend on it.
    const auto unknown = [](const std::vector<QuoteDraftLine>& lines) {
        return std::vector<QuoteLineStock>(lines.size(), QuoteLineStock::unknown());
    };
    EXPECT_EQ(DraftReview(proposal, context, unknown, false).subtotal, "$800.00 \u2192 $1,202.00");
}

TEST_F(AssemblyGrounding, SeveralLinesWithoutACounterpart)
{
    // Several SKUs are joined into one sentence with plural wording, in the order of the lines.
    // Two of them are not among the catalog items at all and are reported the same way.
    context = draftContext(items, {quoteLine("a", "W3630_WS", 1), quoteLine("b", "SB36_WS", 1), quoteLine("c", "DB12_WS", 1)});
    auto proposal = ground(assembled(), "all assembled please");
    EXPECT_EQ(proposal.problems,
              Texts{"W3630_WS, SB36_WS and DB12_WS have no assembled version in the catalog, so they stay as they are."});
}

TEST_F(AssemblyGrounding, ASwitchNobodyAskedForIsLeftOut)
{
    auto answer = assembled();
    // The added line is kept although the switch is dropped: 2 on the quote plus 1 gives 3, with
    // no pair.
    answer.lines = {answerLine("add", "B30_WS", 1)};
    auto proposal = ground(answer, "add a b30");
    EXPECT_FALSE(proposal.assembly);
    EXPECT_EQ(proposal.problems, Texts{"Left out switching the quote to assembled cabinets: it wasn't asked for."});
    EXPECT_EQ(switched(proposal), (std::vector<Switched>{{"B30_WS", 3, std::nullopt}}));
}

TEST_F(AssemblyGrounding, TakingThePendingSwitchBack)
{
    const Proposal pending = ground(assembled(), "make everything assembled");
    DraftAnswer answer;
    answer.dropAssembly = true;

    auto proposal = ground(answer, "actually don't make it assembled", pending);
    EXPECT_FALSE(proposal.assembly);
    EXPECT_TRUE(proposal.changes.empty());  // the base is back at its 2, the assembled line gone
    EXPECT_TRUE(proposal.problems.empty());

    // The same answer without matching words leaves the pending switch in place. The remark about
    // W3630_WS comes back because the pending switch is worked out again.
    proposal = ground(answer, "add nothing", pending);
    EXPECT_EQ(proposal.assembly, QuoteAssemblyMode::assembled);
    EXPECT_EQ(switched(proposal), (std::vector<Switched>{{"B30_WS", 0, "B30_WSx"}, {"B30_WSx", 2, "B30_WS"}}));
    EXPECT_EQ(proposal.problems, (Texts{"Still switching the quote to assembled cabinets: calling it off wasn't asked for.",
                                        "W3630_WS has no assembled version in the catalog, so it stays as it is."}));
}

TEST_F(AssemblyGrounding, TheOppositeAskedForUndoesThePendingSwitch)
{
    const Proposal pending = ground(assembled(), "make everything assembled");
    // The answer still says assembled, but the heard words ask for the opposite and win, so the
    // pending pair is removed as well.
    auto proposal = ground(assembled(), "no, leave them unassembled", pending);
    EXPECT_FALSE(proposal.assembly);
    EXPECT_TRUE(proposal.changes.empty());
    EXPECT_EQ(proposal.problems,
              Texts{"Left out switching the quote to assembled cabinets: unassembled (RTA) was asked for."});
}

TEST_F(AssemblyGrounding, NewLinesOfAnAllAssembledQuoteComeAssembled)
{
    // The one cabinet on the quote is already assembled, so the added W3030_WS is replaced by
    // W3030_WSx. The mode stays unset, since no switch of the whole quote took place.
    context = draftContext(items, {quoteLine("B30_WSx-id", "B30_WSx", 1)});
    DraftAnswer answer;
    answer.lines = {answerLine("add", "W3030_WS", 1)};
    auto proposal = ground(answer, "add a w3030");
    EXPECT_FALSE(proposal.assembly);
    EXPECT_EQ(switched(proposal), (std::vector<Switched>{{"W3030_WSx", 1, "W3030_WS"}}));
}

TEST_F(AssemblyGrounding, SwitchedOffAndEmptyLinesStay)
{
    Proposal pending = ground(DraftAnswer(), "nothing");
    LineChange off;
    off.sku = "W3030_WS";
    off.after = 2;
    // W3030_WS does have a counterpart, but a change that is switched off is not converted. It
    // keeps its quantity of 2 and its place ahead of the newly added B30_WSx.
    off.included = false;
    pending.changes.push_back(off);
    auto proposal = ground(assembled(), "make everything assembled", pending);
    EXPECT_EQ(switched(proposal), (std::vector<Switched>{{"B30_WS", 0, "B30_WSx"}, {"W3030_WS", 2, std::nullopt},
                                                         {"B30_WSx", 2, "B30_WS"}}));
}

}  // namespace
}  // namespace tarnel
