#include "DraftingTestSupport.h"

#include "core/drafting/DictationHints.h"
#include "core/drafting/ProposalReview.h"

#include <gtest/gtest.h>

namespace tarnel {
namespace {

using draftingtest::catalogItem;
using draftingtest::change;
using draftingtest::quoteLine;
using Texts = std::vector<std::string>;

TEST(ToggleChange, SwitchesTheFirstChangeAndItsPairAlike)
{
    Proposal proposal;
    EXPECT_FALSE(drafting::toggleChange(proposal, "B30_WS"));
    auto off = change("B30_WS", 0, std::string("1"));
    off.pair = "B30_WSx";
    auto on = change("B30_WSx", 2);
    on.pair = "B30_WS";
    proposal.changes = {off, on, change("B30_WS", 1)};
    EXPECT_TRUE(drafting::toggleChange(proposal, "B30_WS"));
    EXPECT_FALSE(proposal.changes[0].included);
    EXPECT_FALSE(proposal.changes[1].included);
    EXPECT_TRUE(proposal.changes[2].included);
    proposal.changes[1].included = false;
    proposal.changes[0].included = true;
    proposal.changes[0].pair.reset();
    EXPECT_TRUE(drafting::toggleChange(proposal, "B30_WS"));
    EXPECT_FALSE(proposal.changes[0].included);
    EXPECT_FALSE(proposal.changes[1].included);
}

// Two of anything is all the stock there is.
QuoteLineStock twoInStock(const QuoteDraftLine& line, const std::vector<QuoteDraftLine>& lines)
{
    Decimal asked;
    for (const auto& other : lines) {
        if (other.sku == line.sku) {
            asked += other.quantity;
        }
    }
    return QuoteLineStock::classify(2, asked);
}

TEST(ProposalStock, LinesAsTheyWouldBe)
{
    std::vector<QuoteDraftLine> lines{quoteLine("1", "B30_WS", 1), quoteLine("2", "W3036_WS", 1),
                                      quoteLine("3", "W3036_WS", 1)};
    Proposal proposal;
    auto more = change("B30_WS", 3, std::string("1"), false);
    proposal.changes = {more, change("W3036_WS", 0, std::string("9"))};
    EXPECT_EQ(drafting::stockNote(drafting::lineStock(more, proposal, lines, twoInStock)), "2 available");
    EXPECT_EQ(drafting::lineStock(change("B30_WS", 0, std::string("1")), proposal, lines, twoInStock), std::nullopt);
    EXPECT_EQ(drafting::stockNote(QuoteLineStock::out(0)), "None available");
    EXPECT_EQ(drafting::stockNote(QuoteLineStock::inStock(5)), std::nullopt);

    proposal.changes = {change("W3036_WS", 2, std::string("2"))};
    EXPECT_EQ(drafting::unchangedShortages(proposal, lines, twoInStock),
              Texts{"W3036_WS, left as it is, would be short: 2 available."});
    EXPECT_TRUE(drafting::unchangedShortages(Proposal(), lines, twoInStock).empty());
}

TEST(ProposalSubtotals, BeforeAndAfter)
{
    std::vector<QuoteDraftLine> lines{quoteLine("1", "B30_WS", 2), quoteLine("2", "W3036_WS", 1)};
    auto quote = std::make_shared<SnapshotDraftQuote>(
        DraftQuoteSnapshot{QuoteDraft(lines), QuoteSheet(), "USD", false, "", {}});
    DraftContext context({}, quote, true, false, "en_US");
    Proposal proposal;
    auto priced = change("B30_WS", 3, std::string("1"));
    priced.rate = *Decimal::parse("99.999");
    auto added = change("SB36_WS", 1, std::nullopt, false);
    added.rate = Decimal(500);
    proposal.changes = {priced, added};
    auto totals = drafting::proposalSubtotals(context, proposal);
    EXPECT_EQ(totals.first, Decimal(300));
    EXPECT_EQ(totals.second, Decimal(400));
    proposal.startOver = true;
    proposal.changes[0].included = false;
    EXPECT_EQ(drafting::proposalSubtotals(context, proposal).second, Decimal(200));
    proposal.changes[1].included = true;
    proposal.changes[1].rate.reset();
    EXPECT_EQ(drafting::proposalSubtotals(context, proposal).second, std::nullopt);
}

TEST(DictationHints, FixedWordsSKUsAndNames)
{
    auto fixed = drafting::dictationHints({}, {}, {}, {});
    ASSERT_EQ(fixed.size(), 27U);
    EXPECT_EQ(fixed.front(), "Zoho");
    EXPECT_EQ(fixed.back(), "TK8");
    auto hints = drafting::dictationHints({"B30_WS", "SB"}, {"B30_WS", "SB36-L_WSx"},
                                          {"B30_WS", "SB36_WS", "DB18_WSx", "W3030_WS", "BF3_WS", "W0936-L_WS"},
                                          {"Dana Reyes", "", "Dana Reyes"});
    EXPECT_EQ(Texts(hints.begin() + 27, hints.end()), (Texts{"B30", "SB36 L", "SB36", "DB18", "W3030", "Dana Reyes"}));
}

TEST(DictationHints, AtMostOneHundred)
{
    Texts quoteSKUs;
    for (int index = 0; index < 80; ++index) {
        quoteSKUs.push_back("X" + std::to_string(index) + "_WS");
    }
    auto hints = drafting::dictationHints(quoteSKUs, {}, {"B30_WS"}, {"Dana"});
    ASSERT_EQ(hints.size(), 100U);
    EXPECT_EQ(hints.back(), "X72");
    quoteSKUs.resize(60);
    Texts names;
    for (int index = 0; index < 20; ++index) {
        names.push_back("Name " + std::to_string(index));
    }
    hints = drafting::dictationHints(quoteSKUs, {}, {"B30_WS"}, names);
    EXPECT_EQ(hints.size(), 100U);
    EXPECT_EQ(std::count(hints.begin(), hints.end(), "B30"), 0);
}

}  // namespace
}  // namespace tarnel
