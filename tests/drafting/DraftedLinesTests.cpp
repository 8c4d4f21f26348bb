/*
 * Checks how a proposal's changes are laid over the lines of a quote, and when a proposal counts
 * as changing something or as worth showing. A change that carries a line ID edits that line, and
 * one without an ID adds a line from its catalog item. Unticked changes are skipped unless they
 * are passed in as the extra one. The line tests reduce the result to SKU and quantity pairs and
 * compare those.
 */
#include "DraftingTestSupport.h"

#include "core/drafting/DraftedLines.h"

#include <gtest/gtest.h>

namespace tarnel {
namespace {

using draftingtest::catalogItem;
using draftingtest::change;
using draftingtest::quoteLine;

// Keeps the order of the lines, so the comparisons also fix where an added line lands.
std::vector<std::pair<std::string, Decimal>> summary(const std::vector<QuoteDraftLine>& lines)
{
    std::vector<std::pair<std::string, Decimal>> result;
    for (const auto& line : lines) {
        result.emplace_back(line.sku, line.quantity);
    }
    return result;
}

using Summary = std::vector<std::pair<std::string, Decimal>>;

TEST(DraftedLines, IncludedChangesApplyInOrder)
{
    std::vector<QuoteDraftLine> lines{quoteLine("1", "B30_WS", 3), quoteLine("2", "W3036_WS", 2)};
    Proposal proposal;
    auto b24 = catalogItem("B24_WS");
    // `after` is a total, not an increase: B30_WS goes from 3 to 5, and the two B24_WS changes
    // leave 2, not 3. The unticked W3036_WS change leaves its line at 2, and SB36_WS, at 0 with no
    // line to take off, adds nothing.
    proposal.changes = {change("B30_WS", 5, std::string("1"), true), change("W3036_WS", 0, std::string("2"), false),
                        change("B24_WS", 1, std::nullopt, true, b24), change("B24_WS", 2, std::nullopt, true, b24),
                        change("SB36_WS", 0, std::nullopt, true, catalogItem("SB36_WS"))};
    EXPECT_EQ(summary(drafting::draftedLines(proposal, lines)),
              (Summary{{"B30_WS", 5}, {"W3036_WS", 2}, {"B24_WS", 2}}));
    // Starting over keeps the lines some change names, ticked or not.
    proposal.startOver = true;
    EXPECT_EQ(summary(drafting::draftedLines(proposal, lines)),
              (Summary{{"B30_WS", 5}, {"W3036_WS", 2}, {"B24_WS", 2}}));
    // Removes the unticked W3036_WS change. With no change naming that line any more, starting
    // over now drops it.
    proposal.changes.erase(proposal.changes.begin() + 1);
    EXPECT_EQ(summary(drafting::draftedLines(proposal, lines)), (Summary{{"B30_WS", 5}, {"B24_WS", 2}}));
}

TEST(DraftedLines, TheExtraCountsInOnceAtTheEnd)
{
    std::vector<QuoteDraftLine> lines{quoteLine("1", "B30_WS", 3)};
    Proposal proposal;
    // This change is already in the proposal, unticked. Passing it again as the extra makes it
    // count once, giving one W3036_WS and not two.
    auto excluded = change("W3036_WS", 1, std::nullopt, false, catalogItem("W3036_WS"));
    proposal.changes = {change("B30_WS", 4, std::string("1"), true), excluded};
    EXPECT_EQ(summary(drafting::draftedLines(proposal, lines, excluded)), (Summary{{"B30_WS", 4}, {"W3036_WS", 1}}));
    // Two changes now aim at line "1". The extra applies last and sets a total, so the line ends
    // at 6, not at 4 and not at 10.
    auto again = change("B30_WS", 6, std::string("1"), true);
    EXPECT_EQ(summary(drafting::draftedLines(proposal, lines, again)), (Summary{{"B30_WS", 6}}));
}

TEST(DraftedLines, APairedChangeComesWithTheExtra)
{
    std::vector<QuoteDraftLine> lines{quoteLine("1", "B30_WS", 2)};
    Proposal proposal;
    // Each half of the swap names the other's SKU in `pair`, and both are unticked. Passing only
    // `on` must bring `off` along; otherwise the quote would hold 2 of B30_WS as well as 2 of
    // B30_WSx.
    auto off = change("B30_WS", 0, std::string("1"), false);
    off.pair = "B30_WSx";
    auto on = change("B30_WSx", 2, std::nullopt, false, catalogItem("B30_WSx"));
    on.pair = "B30_WS";
    proposal.changes = {off, on};
    EXPECT_EQ(summary(drafting::draftedLines(proposal, lines, on)), (Summary{{"B30_WSx", 2}}));
}

TEST(ProposalChanges, WhatCountsAsAChange)
{
    Proposal proposal;
    // Neither an unticked change nor an assembly mode makes the proposal count as a change, even
    // together. Starting over or a follow-up action does so alone.
    proposal.changes = {change("B30_WS", 1, std::nullopt, false)};
    proposal.assembly = QuoteAssemblyMode::assembled;
    EXPECT_FALSE(drafting::proposalChanges(proposal));
    proposal.startOver = true;
    EXPECT_TRUE(drafting::proposalChanges(proposal));
    proposal.startOver = false;
    proposal.then = {"make picture"};
    EXPECT_TRUE(drafting::proposalChanges(proposal));
}

// An answer that only looks someone up, or only suggests, used to be dropped as having nothing
// to change; it reaches the review, with nothing to apply.
TEST(ProposalChanges, LookUpsAndSuggestionsAloneReachTheReview)
{
    Proposal lookUp;
    lookUp.commands = {"find customer Dana Reyes"};
    EXPECT_FALSE(drafting::proposalChanges(lookUp));
    EXPECT_TRUE(drafting::hasSomethingToReview(lookUp));

    Proposal suggests;
    suggests.suggestions.push_back(DraftSuggestion{"CM4_WS", "Crown", catalogItem("CM4_WS"), 2, std::nullopt,
                                                   false, "crown along the uppers"});
    EXPECT_TRUE(drafting::hasSomethingToReview(suggests));

    Proposal asks;
    asks.questions = {DraftQuestion{"Which wall?", {"Sink wall", "Range wall"}}};
    EXPECT_TRUE(drafting::hasSomethingToReview(asks));
    // An empty proposal is the counter-case: without it, a function that returned true for
    // everything would pass.
    EXPECT_FALSE(drafting::hasSomethingToReview(Proposal()));
}

}  // namespace
}  // namespace tarnel
