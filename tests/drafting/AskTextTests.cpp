/*
 * Checks the text that describes a quote, its pending draft and the spoken request. The quote text
 * merges the draft's changes into the lines and marks them, and the ask text wraps it in tagged
 * blocks followed by assumptions, questions, earlier turns, readings and a note. The last test
 * covers how a bare yes is widened with the question it answers. Whole strings are compared in
 * most places, so spacing and line breaks count.
 */
#include "DraftingTestSupport.h"

#include "core/drafting/AskText.h"

#include <gtest/gtest.h>

namespace tarnel {
namespace {

using draftingtest::change;
using draftingtest::quoteLine;

// The defaults give a taxed quote without delivery or assembly fee. The assembly fee travels as
// typed text on the sheet, whereas shipping is a number on the draft.
DraftContext contextOf(std::vector<QuoteDraftLine> lines, std::string currency = "USD", std::string tax = "tax:1",
                       Decimal shipping = 0, std::string feeText = {})
{
    QuoteDraft draft(std::move(lines));
    draft.shippingCharge = shipping;
    QuoteSheet sheet;
    sheet.assemblyFeeText = std::move(feeText);
    return DraftContext({}, DraftQuoteSnapshot{draft, sheet, std::move(currency), false, std::move(tax), {}}, true, false,
                        "en_US");
}

TEST(QuoteText, EmptyQuote)
{
    EXPECT_EQ(drafting::quoteText(contextOf({}), std::nullopt),
              "Customer: none yet\nLines: none\nCharges: no discount, sales tax, no delivery fee, no assembly fee");
    // Amounts appear in dollars even though the currency is empty, and the typed fee $1,200 is
    // read as a number and written back with cents.
    EXPECT_EQ(drafting::quoteText(contextOf({}, "", "none", 25, "$1,200"), std::nullopt),
              "Customer: none yet\nLines: none\n"
              "Charges: no discount, no sales tax, delivery $25.00, assembly $1,200.00");
    EXPECT_NE(drafting::quoteText(contextOf({}, "USD", "exempt:9"), std::nullopt).find("tax exempt"),
              std::string::npos);
}

TEST(QuoteText, PendingDraftIsAppliedAndMarked)
{
    auto context = contextOf({quoteLine("1", "B30_WS", 3), quoteLine("2", "W3036_WS", 2)});
    // Four kinds of change meet here. B30_WS goes from 3 to 5 and shows its price, area and
    // reason; W3036_WS goes to 0 and disappears from the lines; SB36_WS is new; LS36_WS is not
    // included and so is not mentioned.
    Proposal pending;
    LineChange priced = change("B30_WS", 5);
    priced.price = Decimal(150);
    priced.area = "Sink wall";
    priced.reason = "you asked";
    pending.changes = {priced, change("W3036_WS", 0, std::string("2")), change("SB36_WS", 1),
                       change("LS36_WS", 1, std::nullopt, false)};
    // An empty name means the draft removes the customer, which reads differently from a draft
    // that leaves the customer alone.
    pending.details.set("customerName", ToolValue::text(""));
    // Draft charges get a line of their own. The Charges line keeps describing the quote as it
    // stands, so it still says there is no delivery fee.
    pending.pricing.set("deliveryFee", ToolValue::number(150));
    pending.pricing.set("noDiscount", ToolValue::boolean(true));
    pending.then = {"make picture", "read back"};
    EXPECT_EQ(drafting::quoteText(context, pending),
              "Customer: none yet (draft takes it off)\n"
              "Lines:\nB30_WS × 5 (draft, $150.00 each, Sink wall: you asked)\nSB36_WS × 1 (draft)\n"
              "Charges: no discount, sales tax, no delivery fee, no assembly fee\n"
              "Draft charges: deliveryFee 150, noDiscount true\n"
              "Draft then: make picture, read back");
}

TEST(QuoteText, StartOverKeepsOnlyLinesItsChangesName)
{
    auto context = contextOf({quoteLine("1", "B30_WS", 3), quoteLine("2", "W3036_WS", 2)});
    Proposal pending;
    pending.startOver = true;
    pending.changes = {change("B30_WS", 4, std::string("1")), change("DB12_WS", 1)};
    pending.details.set("customerName", ToolValue::text("Dana"));
    EXPECT_EQ(drafting::quoteText(context, pending),
              "Customer: none yet (draft names one)\n"
              "Lines:\nB30_WS × 4 (draft)\nDB12_WS × 1 (draft)\n"
              "The draft replaces the quote's lines: B30_WS × 3, W3036_WS × 2\n"
              "Charges: no discount, sales tax, no delivery fee, no assembly fee");
}

TEST(QuoteText, DoubledSKUsAreKeyedByLine)
{
    auto context = contextOf({quoteLine("1", "B30_WS", 3), quoteLine("2", "B30_WS", 1)});
    Proposal pending;
    // The line identifier picks the second B30_WS, which goes from 1 to 2. The first keeps its 3
    // and gets a remark, because its SKU alone does not tell which line is meant.
    pending.changes = {change("B30_WS", 2, std::string("2"))};
    EXPECT_EQ(drafting::quoteText(context, pending),
              "Customer: none yet\n"
              "Lines:\nB30_WS × 3 (one of several lines with this SKU; change it on the quote)\nB30_WS × 2 (draft)\n"
              "Charges: no discount, sales tax, no delivery fee, no assembly fee");
    // A occurs three times and is reported once. The repeated empty SKU is ignored.
    EXPECT_EQ(drafting::doubledSKUs({quoteLine("1", "A", 1), quoteLine("2", "B", 1), quoteLine("3", "A", 1),
                                     quoteLine("4", "A", 1), quoteLine("5", "", 1), quoteLine("6", "", 1)}),
              (std::set<std::string>{"A"}));
}

TEST(AskText, BlocksInOrder)
{
    // Without any reading the said block still appears, holding the word undefined.
    DraftAsk ask;
    EXPECT_EQ(drafting::askText(contextOf({}), ask),
              "<quote>\nCustomer: none yet\nLines: none\n"
              "Charges: no discount, sales tax, no delivery fee, no assembly fee\n</quote>\n\n"
              "<said>\nundefined\n</said>");
    Proposal pending;
    pending.assumptions = {"36-inch uppers"};
    pending.questions = {DraftQuestion{"Which wall?", {"Sink wall", "Range wall"}}};
    ask.pending = pending;
    // The first reading becomes what was said; the second goes into the block of other readings.
    ask.readings = {"add two b30", "add to b30"};
    ask.earlier = {DraftTurn{"start a kitchen", "Drafted 12 lines."}};
    ask.note = "Use only catalog SKUs.";
    ask.answered = "Which wall?";
    std::string text = drafting::askText(contextOf({}), ask);
    // The search starts at the closing quote tag, so the blocks must follow each other in this
    // order with nothing in between.
    EXPECT_NE(text.find("</quote>\n\n<draft_assumptions>\n36-inch uppers\n</draft_assumptions>\n\n"
                        "<your_questions>\nWhich wall?\n</your_questions>\n\n"
                        "<earlier>\nThey said: start a kitchen\nThen: Drafted 12 lines.\n</earlier>\n\n"
                        "<said>\nadd two b30\n</said>\n\n<other_readings>\nadd to b30\n</other_readings>\n\n"
                        "<note>\nUse only catalog SKUs.\n</note>"),
              std::string::npos)
        << text;
}

TEST(HeardFor, ABareYesTakesTheWordsOfTheQuestionItAnswers)
{
    Proposal pending;
    // Just the first question offers a yes among its choices, so a plain yes can refer to that one
    // alone.
    pending.questions = {DraftQuestion{"Add crown molding?", {"Yes", "No"}},
                         DraftQuestion{"Which wall?", {"Sink wall", "Range wall"}}};
    DraftAsk ask;
    ask.readings = {"yes"};
    EXPECT_EQ(drafting::heardFor(ask), std::vector<std::string>{"yes"});
    ask.pending = pending;
    EXPECT_EQ(drafting::heardFor(ask), (std::vector<std::string>{"yes", "Add crown molding?"}));
    // Sure counts as a yes too. Two questions could now be meant, so neither is added until the
    // answered question is named.
    pending.questions.push_back(DraftQuestion{"Add a pantry?", {"Sure", "No"}});
    ask.pending = pending;
    EXPECT_EQ(drafting::heardFor(ask), std::vector<std::string>{"yes"});
    ask.answered = "Add a pantry?";
    EXPECT_EQ(drafting::heardFor(ask), (std::vector<std::string>{"yes", "Add a pantry?"}));
    // Words that say more than yes stand by themselves, even with an answered question set.
    ask.readings = {"add a b30"};
    EXPECT_EQ(drafting::heardFor(ask), std::vector<std::string>{"add a b30"});
}

}  // namespace
}  // namespace tarnel
