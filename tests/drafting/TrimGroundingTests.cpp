/*
 * Checks two things that grounding does beyond copying the answer: it puts a counted quantity on
 * trim SKUs, and it sifts the answer's suggestions. The count comes from the cabinets on the quote
 * and in the answer, and it overrides the quantity the answer gave. Suggestions are matched
 * against the catalog, the quote, the proposal's lines and each other, and those of a pending
 * proposal are carried along. The tests feed answers through ground() and look up single lines
 * with changeOf().
 */
#include "DraftingTestSupport.h"

#include "core/drafting/DraftGrounding.h"
#include "core/drafting/TrimCounts.h"

#include <gtest/gtest.h>

namespace tarnel {
namespace {

using draftingtest::answerLine;
using draftingtest::catalogItem;
using draftingtest::draftContext;
using draftingtest::quoteLine;
using Texts = std::vector<std::string>;

class TrimGrounding : public ::testing::Test {
protected:
    // Has to be declared before context, whose initializer reads it; members are initialized in
    // the order of declaration.
    std::vector<InventoryItem> items{catalogItem("B30_WS"),  catalogItem("B30_WSx"),   catalogItem("SB36_WS"),
                                     catalogItem("DB12_WS"), catalogItem("W3030_WS"),  catalogItem("ROLL-OUT18"),
                                     catalogItem("TK8_WS"),  catalogItem("LRM8_WS")};
    // The quote starts with TK8_WS at 2, so a count matters only in relation to that 2.
    DraftContext context = draftContext(items, {quoteLine("TK8_WS-id", "TK8_WS", 2)});

    Proposal ground(const DraftAnswer& answer, const std::string& heard, const std::optional<Proposal>& pending = std::nullopt)
    {
        return drafting::proposal(context, answer, pending, Texts{heard}, std::nullopt, false);
    }
    // The pointer leads into proposal.changes, so the proposal must be a named object that
    // outlives it; null means the SKU has no change.
    static const LineChange* changeOf(const Proposal& proposal, const std::string& sku)
    {
        for (const auto& change : proposal.changes) {
            if (change.sku == sku) {
                return &change;
            }
        }
        return nullptr;
    }
    // The reason is the same for each suggestion, which makes text added by the planner easy to
    // tell apart.
    static DraftAnswer::Suggestion suggestion(const std::string& sku, double quantity)
    {
        return {sku, quantity, std::string("goes with it")};
    }
};

TEST_F(TrimGrounding, WhichSKUsCountAsEstimatedTrim)
{
    EXPECT_TRUE(drafting::countsTrim("TK8_WS"));
    EXPECT_TRUE(drafting::countsTrim("LRM8_WS"));
    EXPECT_FALSE(drafting::countsTrim("SM8_WS"));
    EXPECT_FALSE(drafting::countsTrim("B30_WS"));
    // Ten B30_WS give 25 feet of fronts, 2.5 feet each, and that comes to 4 pieces of TK8_WS. For
    // SKUs that aren't counted as trim the counter returns nothing, so a result has to be checked
    // before it's read.
    const auto counter = drafting::trimCounter({{"B30_WS", 10}});
    ASSERT_TRUE(counter("TK8_WS"));
    EXPECT_EQ(counter("TK8_WS")->quantity, Decimal(4));
    EXPECT_EQ(counter("TK8_WS")->note, "Tarnel's count for fronts of 10 cabinets · 25′ 0″");
    EXPECT_FALSE(counter("SM8_WS"));
    EXPECT_FALSE(counter("B30_WS"));
}

TEST_F(TrimGrounding, ThePlannerCountsARaisedTrimLine)
{
    DraftAnswer answer;
    answer.lines = {answerLine("add", "B30_WS", 10), answerLine("add", "TK8_WS", 1, std::nullopt, "assumed")};
    auto proposal = ground(answer, "add 10 b30");
    const LineChange* trim = changeOf(proposal, "TK8_WS");
    ASSERT_NE(trim, nullptr);
    // Neither the answer's assumed 1 nor a sum with the quote's 2: the count for the ten added
    // cabinets replaces both.
    EXPECT_EQ(trim->after, Decimal(4));
    EXPECT_TRUE(trim->estimated);
    EXPECT_EQ(trim->reason, "Tarnel's count for fronts of 10 cabinets · 25′ 0″");
    EXPECT_TRUE(proposal.problems.empty());
}

TEST_F(TrimGrounding, ACountBelowTheQuoteKeepsTheLine)
{
    DraftAnswer answer;
    // One cabinet gives a count of 1, below the 2 on the quote. The line isn't lowered; a problem
    // tells why.
    answer.lines = {answerLine("add", "B30_WS", 1), answerLine("add", "TK8_WS", 1, std::nullopt, "assumed")};
    auto proposal = ground(answer, "add a b30");
    EXPECT_EQ(changeOf(proposal, "TK8_WS"), nullptr);
    EXPECT_EQ(proposal.problems, Texts{"Kept TK8_WS at 2: Tarnel's estimate for the cabinets is 1."});
}

TEST_F(TrimGrounding, AnUntouchedTrimLineKeepsItsQuantity)
{
    DraftAnswer answer;
    // The count for ten cabinets would be 4, above the quote's 2, but the answer has no trim line,
    // so nothing is raised.
    answer.lines = {answerLine("add", "B30_WS", 10)};
    auto proposal = ground(answer, "add 10 b30");
    EXPECT_EQ(changeOf(proposal, "TK8_WS"), nullptr);
    EXPECT_TRUE(proposal.problems.empty());
}

TEST_F(TrimGrounding, AtMostFourSuggestionsOfCatalogItemsNotOnTheProposal)
{
    DraftAnswer answer;
    answer.lines = {answerLine("add", "SB36_WS", 1)};
    // SB36_WS is on the proposal already, the second DB12_WS repeats the first, B99_WS isn't in
    // the catalog and 1.5 isn't a whole quantity. ROLL-OUT18 in sixth place isn't kept either,
    // though the next list shows it kept from third place.
    answer.suggestions = {suggestion("SB36_WS", 1), suggestion("DB12_WS", 2), suggestion("DB12_WS", 3),
                          suggestion("B99_WS", 1),  suggestion("W3030_WS", 1.5), suggestion("ROLL-OUT18", 1)};
    auto proposal = ground(answer, "a sink base");
    ASSERT_EQ(proposal.suggestions.size(), 1U);
    EXPECT_EQ(proposal.suggestions[0].sku, "DB12_WS");
    // Of two suggestions for one SKU the first wins, so 2 and not 3.
    EXPECT_EQ(proposal.suggestions[0].quantity, Decimal(2));
    EXPECT_EQ(proposal.suggestions[0].rate, Decimal(100));
    EXPECT_EQ(proposal.suggestions[0].reason, "goes with it");

    // All five could stand alone; the list is cut after four in the answer's order, which leaves
    // out B30_WS.
    answer.suggestions = {suggestion("DB12_WS", 1), suggestion("W3030_WS", 1), suggestion("ROLL-OUT18", 1),
                          suggestion("LRM8_WS", 1), suggestion("B30_WS", 1)};
    proposal = ground(answer, "a sink base");
    ASSERT_EQ(proposal.suggestions.size(), 4U);
    EXPECT_EQ(proposal.suggestions[3].sku, "LRM8_WS");
}

TEST_F(TrimGrounding, SuggestionsOfAnAssembledQuoteAreAssembled)
{
    context = draftContext(items, {quoteLine("B30_WSx-id", "B30_WSx", 1)});
    DraftAnswer answer;
    items.push_back(catalogItem("SB36_WSx"));
    context = draftContext(items, {quoteLine("B30_WSx-id", "B30_WSx", 1)});
    // Both name the plain SKU. SB36_WS comes back as SB36_WSx, and B30_WS drops out although only
    // B30_WSx is on the quote, so the check against the quote has to use the assembled SKU.
    answer.suggestions = {suggestion("SB36_WS", 1), suggestion("B30_WS", 1)};
    auto proposal = ground(answer, "what else");
    ASSERT_EQ(proposal.suggestions.size(), 1U);  // the assembled base is on the quote already
    EXPECT_EQ(proposal.suggestions[0].sku, "SB36_WSx");
}

TEST_F(TrimGrounding, EarlierSuggestionsStayUnlessAdded)
{
    DraftAnswer first;
    first.suggestions = {suggestion("DB12_WS", 1), suggestion("ROLL-OUT18", 1)};
    const Proposal pending = ground(first, "a sink base");
    ASSERT_EQ(pending.suggestions.size(), 2U);
    DraftAnswer next;
    // This answer suggests nothing itself. Adding DB12_WS takes it off the pending suggestions,
    // and ROLL-OUT18 is carried over.
    next.lines = {answerLine("add", "DB12_WS", 1)};
    auto proposal = ground(next, "add the drawer base", pending);
    ASSERT_EQ(proposal.suggestions.size(), 1U);
    EXPECT_EQ(proposal.suggestions[0].sku, "ROLL-OUT18");
}

TEST_F(TrimGrounding, TrimSuggestionsAreCountedByThePlanner)
{
    // The new quote has no TK8_WS, which leaves it free to be suggested, and its ten cabinets
    // alone give the count, as the answer has no lines.
    context = draftContext(items, {quoteLine("B30_WS-id", "B30_WS", 10)});
    DraftAnswer answer;
    answer.suggestions = {suggestion("TK8_WS", 1)};
    auto proposal = ground(answer, "anything else");
    ASSERT_EQ(proposal.suggestions.size(), 1U);
    EXPECT_EQ(proposal.suggestions[0].quantity, Decimal(4));
    // The planner's note is joined to the answer's reason and doesn't replace it.
    EXPECT_EQ(proposal.suggestions[0].reason, "goes with it; Tarnel's count for fronts of 10 cabinets · 25′ 0″");
}

}  // namespace
}  // namespace tarnel
