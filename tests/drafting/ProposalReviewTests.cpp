/*
 * Checks what a review of proposed quote changes shows: which changes are ticked, what stock they
 * leave, the subtotal before and after, and the hints handed to dictation. Proposals are built by
 * hand from LineChange values and passed with the quote's lines to the drafting functions. Stock
 * comes through the callback twoInStock, so the expected answers depend on the lines alone. One
 * test also works the stock out a second, slower way and requires equal results over a table of
 * proposals.
 */
#include "DraftingTestSupport.h"

#include "core/drafting/DictationHints.h"
#include "core/drafting/DraftedLines.h"
#include "core/drafting/ProposalReview.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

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
    // The third change repeats the SKU of the first, so a toggle that went by SKU alone would flip
    // both. Only the first match and its pair may move.
    proposal.changes = {off, on, change("B30_WS", 1)};
    EXPECT_TRUE(drafting::toggleChange(proposal, "B30_WS"));
    EXPECT_FALSE(proposal.changes[0].included);
    EXPECT_FALSE(proposal.changes[1].included);
    EXPECT_TRUE(proposal.changes[2].included);
    proposal.changes[1].included = false;
    proposal.changes[0].included = true;
    // The second change still names B30_WS as its pair, but it has to stay unticked: had the
    // toggle followed that link backwards and flipped it, it would read true.
    proposal.changes[0].pair.reset();
    EXPECT_TRUE(drafting::toggleChange(proposal, "B30_WS"));
    EXPECT_FALSE(proposal.changes[0].included);
    EXPECT_FALSE(proposal.changes[1].included);
}

// Two of anything is all the stock there is.
std::vector<QuoteLineStock> twoInStock(const std::vector<QuoteDraftLine>& lines)
{
    // Runs parallel to lines, one entry for each in the same order. An entry reflects the total
    // for its SKU, not its own quantity: two lines of one W3036_WS each both read as 2 asked of 2.
    std::vector<QuoteLineStock> stocks;
    for (const auto& line : lines) {
        Decimal asked;
        for (const auto& other : lines) {
            if (other.sku == line.sku) {
                asked += other.quantity;
            }
        }
        stocks.push_back(QuoteLineStock::classify(2, asked));
    }
    return stocks;
}

TEST(ProposalStock, LinesAsTheyWouldBe)
{
    std::vector<QuoteDraftLine> lines{quoteLine("1", "B30_WS", 1), quoteLine("2", "W3036_WS", 1),
                                      quoteLine("3", "W3036_WS", 1)};
    Proposal proposal;
    // Unticked, yet its stock is read as if it were made: 3 asked against 2 gives the note.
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

// The review once asked the stock of each line among a copy of all the lines, which froze the panel
// over a long quote; read from one pass over the lines, every change's stock and every shortage is
// what that per-line reading gave.
TEST(ProposalStock, OnePassReadsWhatEachLineAmongTheLinesReads)
{
    // The line has to equal one in among, since its position there indexes the stocks. Of several
    // equal lines the first is taken, which changes nothing because they share a SKU total.
    const auto perLine = [](const QuoteDraftLine& line, const std::vector<QuoteDraftLine>& among) {
        return twoInStock(among)[static_cast<std::size_t>(
            std::find(among.begin(), among.end(), line) - among.begin())];
    };
    // As the review read them: each change's line among the lines it would make, and each line no
    // change touches among the lines after and before.
    const auto stocksOneByOne = [&](const Proposal& proposal, const std::vector<QuoteDraftLine>& lines) {
        std::vector<std::optional<QuoteLineStock>> stocks;
        for (const auto& each : proposal.changes) {
            const auto key = drafting::changeKey(each);
            if (each.after.isZero() || !key) {
                // The empty entry keeps the results in step with proposal.changes, so they can be
                // compared position by position.
                stocks.emplace_back();
                continue;
            }
            const auto drafted = drafting::draftedLines(proposal, lines, each);
            const auto found = std::find_if(drafted.begin(), drafted.end(),
                                            [&key](const QuoteDraftLine& line) { return line.sourceItemID == *key; });
            stocks.push_back(found == drafted.end() ? std::nullopt : std::optional(perLine(*found, drafted)));
        }
        return stocks;
    };
    const auto shortagesOneByOne = [&](const Proposal& proposal, const std::vector<QuoteDraftLine>& lines) {
        // Only ticked changes count as touching a line; the line of an unticked one stays as it is
        // and can appear among the shortages.
        std::set<std::string> changed;
        for (const auto& each : proposal.changes)
            if (auto key = drafting::changeKey(each); key && each.included) changed.insert(*key);
        const auto drafted = drafting::draftedLines(proposal, lines);
        Texts notes;
        for (const auto& line : drafted) {
            if (changed.count(line.sourceItemID) > 0) continue;
            const QuoteLineStock after = perLine(line, drafted);
            auto before = lines;
            // A drafted line need not be among the quote's own lines. Adding it gives perLine
            // something to find, and its quantity then counts in the earlier reading too.
            if (std::find(before.begin(), before.end(), line) == before.end()) before.push_back(line);
            // A line that was short already is passed over, so the notes cover only shortages the
            // proposal brings about.
            if (!after.needsAttention() || perLine(line, before).needsAttention()) continue;
            std::string note = line.sku + (after.stockCase() == QuoteLineStock::Case::shortOfQuantity
                                               ? ", left as it is, would be short: 2 available."
                                               : ", left as it is, would be out of stock.");
            if (std::find(notes.begin(), notes.end(), note) == notes.end()) notes.push_back(note);
        }
        return notes;
    };

    const std::vector<QuoteDraftLine> lines{quoteLine("1", "B30_WS", 1),   quoteLine("2", "W3036_WS", 1),
                                            quoteLine("1", "B30_WS", 1),   quoteLine("import-1", "B30_WS", 1),
                                            quoteLine("4", "SB36_WS", 1),  quoteLine("5", "W3036_WS", 0),
                                            quoteLine("6", "B30_WSx", 1)};
    const InventoryItem assembled = catalogItem("B30_WSx");
    const InventoryItem wall = catalogItem("W3036_WS");
    auto removal = change("B30_WS", 0, std::string("1"));
    removal.otherLineIDs = {"import-1"};
    removal.pair = "B30_WSx";
    auto switched = change("B30_WSx", 3, std::string("6"), true, assembled);
    switched.pair = "B30_WS";
    auto unticked = change("SB36_WS", 4, std::string("4"), false);
    auto twice = change("W3036_WS", 2, std::string("2"));
    auto again = change("W3036_WS", 1, std::string("2"));
    auto fresh = change("W3036_WS", 1, std::nullopt, true, wall);
    auto keyless = change("DB12_WS", 1);
    struct Case {
        const char* name;
        std::vector<LineChange> changes;
        bool startOver;
    };
    const Case cases[] = {
        {"nothing", {}, false},
        {"a SKU on several lines switched", {removal, switched}, false},
        {"one half of a pair unticked", {removal, change("B30_WSx", 3, std::string("6"), false, assembled)}, false},
        {"an unticked change and a ticked one", {unticked, twice}, false},
        {"two changes on one line", {twice, again}, false},
        {"a change on a line another one takes off", {removal, change("B30_WS", 3, std::string("import-1"))}, false},
        {"a new line and a line without a key", {fresh, keyless, unticked}, false},
        {"starting over", {switched, twice, unticked}, true},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        Proposal proposal;
        proposal.changes = each.changes;
        proposal.startOver = each.startOver;
        EXPECT_EQ(drafting::changeStocks(proposal, lines, twoInStock), stocksOneByOne(proposal, lines));
        EXPECT_EQ(drafting::unchangedShortages(proposal, lines, twoInStock), shortagesOneByOne(proposal, lines));
    }
}

TEST(ProposalSubtotals, BeforeAndAfter)
{
    std::vector<QuoteDraftLine> lines{quoteLine("1", "B30_WS", 2), quoteLine("2", "W3036_WS", 1)};
    auto quote = std::make_shared<SnapshotDraftQuote>(
        DraftQuoteSnapshot{QuoteDraft(lines), QuoteSheet(), "USD", false, "", {}});
    DraftContext context({}, quote, true, false, "en_US");
    Proposal proposal;
    auto priced = change("B30_WS", 3, std::string("1"));
    // Three at 99.999 make 299.997 and the W3036_WS line adds 100, so the expected 400 needs
    // rounding. The unticked SB36_WS at 500 stays out.
    priced.rate = *Decimal::parse("99.999");
    auto added = change("SB36_WS", 1, std::nullopt, false);
    added.rate = Decimal(500);
    proposal.changes = {priced, added};
    auto totals = drafting::proposalSubtotals(context, proposal);
    EXPECT_EQ(totals.first, Decimal(300));
    EXPECT_EQ(totals.second, Decimal(400));
    // Starting over drops the W3036_WS line, which no change names, while the B30_WS line, whose
    // change is now unticked, still counts as it was: 2 at 100 make 200.
    proposal.startOver = true;
    proposal.changes[0].included = false;
    EXPECT_EQ(drafting::proposalSubtotals(context, proposal).second, Decimal(200));
    proposal.changes[1].included = true;
    // A ticked line without a rate makes the whole subtotal unknown instead of counting as zero.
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
    // The part after the underscore goes and a hyphen becomes a space, so SB36-L_WSx gives SB36 L.
    // Repeats are kept once and the empty name is dropped. SB adds nothing, nor do BF3_WS and
    // W0936-L_WS from the third list.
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
    // The 27 fixed words leave 73 places, which X0 to X72 fill.
    EXPECT_EQ(hints.back(), "X72");
    // Now 27 and 60 leave 13 places for 20 names and a SKU from the third list. Names get room
    // before that list, although they follow it in the result.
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
