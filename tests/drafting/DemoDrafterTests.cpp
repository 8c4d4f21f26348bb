/*
 * Tests the rule-based drafter that answers in the demo. demoAnswer turns words into a
 * DraftAnswer, and its flag tells whether the quote already has lines. demoDraft goes further and
 * returns a grounded Proposal for a context and an ask. Most tests look at the raw answer; the
 * last one runs the whole path against the demo catalog.
 */
#include "core/drafting/DemoDrafter.h"

#include "DraftingTestSupport.h"
#include "core/demo/DemoData.h"
#include "core/drafting/DraftTurnTexts.h"

#include <gtest/gtest.h>

namespace tarnel {
namespace {

using drafting::demoAnswer;

// Holds the four members of a drafted line that the tests compare, so that a mismatch in wording
// such as the reason doesn't fail every row.
struct Proposed {
    std::string action;
    std::string sku;
    double quantity;
    std::string source;

    friend bool operator==(const Proposed&, const Proposed&) = default;
};

// Dereferences the four optionals, so it fits only answers whose lines set all of them.
std::vector<Proposed> proposed(const DraftAnswer& answer)
{
    std::vector<Proposed> result;
    for (const auto& line : answer.lines) {
        result.push_back({*line.action, *line.sku, *line.quantity, *line.source});
    }
    return result;
}

// Expected whenever the demo drafter made something of the words, even just a name; "hello there"
// gets no assumption but a message instead.
const std::vector<std::string> demoAssumption{
    "Demo drafting: nothing is sent to Brimmoral's AI in the demo, and the demo catalog is small."};

TEST(DemoDrafter, AKitchenOnAnEmptyQuote)
{
    // The words name no cabinets or counts, so the starter set is marked "assumed" and not "said".
    auto answer = demoAnswer("small kitchen, assembled", false);
    EXPECT_EQ(proposed(answer), (std::vector<Proposed>{{"add", "SB30_WS", 1, "assumed"},
                                                       {"add", "B30_WS", 2, "assumed"},
                                                       {"add", "DB12_WS", 1, "assumed"},
                                                       {"add", "B18_WS", 1, "assumed"},
                                                       {"add", "W0936_WS", 2, "assumed"},
                                                       {"add", "W3015_WS", 1, "assumed"}}));
    EXPECT_EQ(answer.assembly, "assembled");
    // An ASSERT, because the next line indexes the second suggestion and must not run on a shorter
    // list.
    ASSERT_EQ(answer.suggestions->size(), 2U);
    EXPECT_EQ((*answer.suggestions)[1].sku, "TOUCHUP KIT_WS");
    EXPECT_EQ(answer.assumptions, demoAssumption);
    EXPECT_FALSE(answer.message);
    // Mentioning a pantry adds a pantry cabinet at the end of the starter set.
    EXPECT_EQ(demoAnswer("a kitchen with a sink and a pantry", false).lines.back().sku, "P24_WS");

    // The same words over a quote with lines still set the assembly choice but draft no kitchen.
    auto editing = demoAnswer("small kitchen, assembled", true);
    EXPECT_TRUE(editing.lines.empty());
    EXPECT_EQ(editing.assembly, "assembled");
}

TEST(DemoDrafter, ClauseByClause)
{
    struct Case {
        const char* words;
        std::vector<Proposed> lines;
    };
    // A number before "inch" picks the width, so "add 2 36 inch bases" is two of B36_WS. Without a
    // width a default size is used, B30_WS for bases. Removing is drafted as a "set" to quantity
    // 0, not as an action of its own.
    const Case cases[] = {
        {"36 inch base", {{"add", "B36_WS", 1, "said"}}},
        {"add 2 36 inch bases", {{"add", "B36_WS", 2, "said"}}},
        {"remove the pantry", {{"set", "P24_WS", 0, "said"}}},
        {"a sink base and 3 wall cabinets", {{"add", "SB30_WS", 1, "said"}, {"add", "W0936_WS", 3, "said"}}},
        {"two bridge cabinets over the fridge", {{"add", "W3015_WS", 2, "said"}}},
        // A number with tall, wide, deep or high after it is a size, not a count.
        {"uppers 36 tall", {{"add", "W0936_WS", 1, "said"}}},
        {"2 uppers 36 tall", {{"add", "W0936_WS", 2, "said"}}},
        {"36 tall wall cabinets", {{"add", "W0936_WS", 1, "said"}}},
        {"wall cabinets 30-wide", {{"add", "W0936_WS", 1, "said"}}},
        {"3 bases 24 deep", {{"add", "B30_WS", 3, "said"}}},
        {"uppers 42 high", {{"add", "W0936_WS", 1, "said"}}},
        {"2 tall pantry cabinets", {{"add", "P24_WS", 2, "said"}}},
        {"pantry 8 tall", {{"add", "P24_WS", 1, "said"}}},
        {"hello there", {}},
    };
    for (const auto& testCase : cases) {
        EXPECT_EQ(proposed(demoAnswer(testCase.words, true)), testCase.lines) << testCase.words;
    }
    EXPECT_EQ(demoAnswer("remove the pantry", true).lines[0].reason, "You asked to remove it");
}

// The describe sheet's own example, typed over a quote that has lines, drafts what it says.
TEST(DemoDrafter, TheSheetsExampleDraftsWhatItSays)
{
    // The expected values follow the text of describeExample, so a change to that example has to
    // be matched here.
    const auto answer = demoAnswer(drafting::describeExample, true);
    EXPECT_EQ(proposed(answer), (std::vector<Proposed>{{"add", "SB30_WS", 1, "said"}, {"add", "W0936_WS", 1, "said"}}));
    EXPECT_EQ(answer.assembly, "assembled");
    EXPECT_EQ(answer.pricing->discountPercent, 10.0);
    EXPECT_EQ(answer.pricing->delivery, 150.0);
    EXPECT_EQ(answer.customer->name, "Dana Whitlock");
}

TEST(DemoDrafter, AssemblyPricingAndName)
{
    // "Unassembled" contains "assembled", so a bare substring search would get this wrong. Words
    // that ask for both also leave the choice unset.
    EXPECT_FALSE(demoAnswer("unassembled", true).assembly);
    EXPECT_FALSE(demoAnswer("assembled uppers, unassembled bases", true).assembly);
    EXPECT_EQ(demoAnswer("10 percent off", true).pricing->discountPercent, 10.0);
    EXPECT_EQ(demoAnswer("delivery 150", true).pricing->delivery, 150.0);
    EXPECT_EQ(demoAnswer("150 dollars for delivery", true).pricing->delivery, 150.0);
    // Digits split by a space are joined, so 1 and 50 read as 150 and not as a fee of 1.
    EXPECT_EQ(demoAnswer("delivery 1 50", true).pricing->delivery, 150.0);
    // Not everything after "quote for" is taken as a name: "The Smiths" is left out, "Dana" is
    // kept.
    EXPECT_FALSE(demoAnswer("quote for The Smiths", true).customer->name);
    auto named = demoAnswer("quote for Dana", true);
    EXPECT_EQ(named.customer->name, "Dana");
    EXPECT_TRUE(named.lines.empty());
    EXPECT_FALSE(named.message);
    EXPECT_EQ(named.assumptions, demoAssumption);

    auto nothing = demoAnswer("hello there", true);
    EXPECT_EQ(nothing.assumptions, std::vector<std::string>());
    ASSERT_TRUE(nothing.message);
    // Searching backwards from position 0 can only match at the start, so a result of 0 means that
    // the message begins with this text.
    EXPECT_EQ(nothing.message->rfind("In the demo, try “a small kitchen", 0), 0U);
}

TEST(DemoDrafter, DraftsThroughTheSameChecks)
{
    auto context = draftingtest::draftContext(DemoData::items());
    auto proposal = drafting::demoDraft(context, DraftAsk{{"36 inch base"}, {}, std::nullopt, std::nullopt, std::nullopt});
    ASSERT_EQ(proposal.changes.size(), 1U);
    EXPECT_EQ(proposal.changes[0].sku, "B36_WS");
    EXPECT_EQ(proposal.changes[0].after, Decimal(1));
    EXPECT_EQ(proposal.changes[0].area, "Base cabinets");
    EXPECT_TRUE(proposal.problems.empty());

    // Unreadable words give no changes, but the message still has to reach the proposal so that
    // the user gets a reply.
    proposal = drafting::demoDraft(context, DraftAsk{{"hello there"}, {}, std::nullopt, std::nullopt, std::nullopt});
    EXPECT_TRUE(proposal.changes.empty());
    EXPECT_TRUE(proposal.message);

    // A quote with lines is edited, never replaced by the starter kitchen.
    auto editing = draftingtest::draftContext(DemoData::items(), {draftingtest::quoteLine("101", "B30_WS", 1)});
    proposal = drafting::demoDraft(editing, DraftAsk{{"a small kitchen"}, {}, std::nullopt, std::nullopt, std::nullopt});
    EXPECT_TRUE(proposal.changes.empty());
}

}  // namespace
}  // namespace tarnel
