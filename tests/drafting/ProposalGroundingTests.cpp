/*
 * Checks how an answer's lines become the changes of a proposal, given the catalog, the quote, the
 * words heard and any draft already pending. Each SKU is matched to one catalog item and one quote
 * line, its quantity and price are held against the words, and whatever fails is left out or kept
 * as it was, with a sentence in `problems`. Most tests go through `ground`, which passes one heard
 * sentence; those that call `drafting::proposal` with no words see only the fixed limits.
 * Quantities in the expected changes are totals after the change.
 */
#include "DraftingTestSupport.h"

#include "core/drafting/DraftGrounding.h"
#include "core/drafting/DraftedLines.h"

#include <gtest/gtest.h>

namespace tarnel {
namespace {

using draftingtest::answerLine;
using draftingtest::catalogItem;
using draftingtest::draftContext;
using draftingtest::quoteLine;
using Texts = std::vector<std::string>;

// B30_WS and W3030_WS each have an assembled partner ending in "x"; the other items have none. All
// share the builder's rate of 100.
std::vector<InventoryItem> catalog()
{
    return {catalogItem("B30_WS", "30 Base Cabinet"),     catalogItem("B30_WSx", "30 Base Cabinet Assembled"),
            catalogItem("W3030_WS", "30x30 Wall Cabinet"), catalogItem("W3030_WSx", "30x30 Wall Cabinet Assembled"),
            catalogItem("SB36_WS", "36 Sink Base"),        catalogItem("DB12_WS", "12 Drawer Base"),
            catalogItem("TK8_WS", "Toe kick 8 ft"),        catalogItem("LRM8_WS", "Light rail moulding 8 ft"),
            catalogItem("ROLL-OUT18", "Roll out tray")};
}

// Derives the line ID from the SKU, so the tests can expect "B30_WS-id". A second line with the
// same SKU needs `quoteLine` and an ID of its own.
QuoteDraftLine line(const std::string& sku, int quantity)
{
    return quoteLine(sku + "-id", sku, quantity);
}

// Leaves everything but the lines unset, as if the answer said nothing about price rules, customer
// or follow-ups.
DraftAnswer answerOf(std::vector<DraftAnswer::Line> lines)
{
    DraftAnswer answer;
    answer.lines = std::move(lines);
    return answer;
}

// Always passes words, so every line is checked against them.
Proposal ground(const DraftContext& context, const DraftAnswer& answer, const std::string& heard,
                const std::optional<Proposal>& pending = std::nullopt)
{
    return drafting::proposal(context, answer, pending, Texts{heard}, std::nullopt, false);
}

// Finds the first change for a SKU, or null when none is listed. The pointer reaches into the
// proposal's own list, so it must not be used once that proposal is reassigned or gone.
const LineChange* changeOf(const Proposal& proposal, const std::string& sku)
{
    for (const auto& change : proposal.changes) {
        if (change.sku == sku) {
            return &change;
        }
    }
    return nullptr;
}

TEST(ProposalGrounding, TheWorkedExample)
{
    auto context = draftContext(catalog(), {line("B30_WS", 3)});
    auto answer = answerOf({answerLine("add", "B30_WS", 2, 150)});
    answer.pricing = DraftAnswer::Pricing();
    // A delivery of 0 is a stated value and not the same as leaving it unset: it reaches the
    // proposal as a fee of 0.
    answer.pricing->delivery = 0;
    answer.pricing->discountPercent = 10;
    auto proposal = ground(context, answer, "add 2 more b30 at 150 each, free delivery, 10% off");

    EXPECT_EQ(proposal.problems, Texts{});
    ASSERT_EQ(proposal.changes.size(), 1U);
    const auto& change = proposal.changes[0];
    EXPECT_EQ(change.sku, "B30_WS");
    EXPECT_EQ(change.lineID, "B30_WS-id");
    EXPECT_EQ(change.before, Decimal(3));
    // 3 on the quote plus the 2 added gives 5. The line is found by its SKU, so the change carries
    // that line's ID.
    EXPECT_EQ(change.after, Decimal(5));
    EXPECT_EQ(change.price, Decimal(150));
    EXPECT_EQ(change.rate, Decimal(150));
    EXPECT_FALSE(change.assumed);
    EXPECT_FALSE(change.fresh);  // nothing pending to compare with
    EXPECT_EQ(proposal.pricing, ToolArgs({{"deliveryFee", ToolValue::number(0)},
                                          {"discountPercent", ToolValue::number(10)}}));
    EXPECT_FALSE(proposal.startOver);
    EXPECT_TRUE(proposal.unknown.empty());
}

TEST(ProposalGrounding, ResolvingSKUs)
{
    auto context = draftContext(catalog(), {line("B30_WS", 2)});
    // Case doesn't matter when a SKU is looked up, so "b30_ws" reaches the B30_WS line and makes 2
    // + 1 = 3. The line with an empty SKU has nothing to name, so its sentence says "A line" and
    // it isn't added to `unknown`.
    auto proposal = ground(context, answerOf({answerLine("add", "b30_ws", 1), answerLine("add", "B99_WS", 1),
                                              answerLine("add", "", 1)}),
                           "add a b30, a b99 and one more");
    ASSERT_EQ(proposal.changes.size(), 1U);
    EXPECT_EQ(proposal.changes[0].sku, "B30_WS");
    EXPECT_EQ(proposal.changes[0].after, Decimal(3));
    EXPECT_EQ(proposal.problems, (Texts{"B99_WS isn't in the catalog, so it was left out.",
                                        "A line isn't in the catalog, so it was left out."}));
    EXPECT_EQ(proposal.unknown, Texts{"B99_WS"});

    auto twice = catalog();
    // An inactive copy doesn't make the SKU ambiguous. The second active one added below does, and
    // then neither is picked.
    twice.push_back(catalogItem("SB36_WS", "Old sink base", "", "inactive"));
    EXPECT_EQ(ground(draftContext(twice), answerOf({answerLine("add", "SB36_WS", 1)}), "a sink base").changes.size(), 1U);
    twice.push_back(catalogItem("SB36_WS", "Another sink base"));
    EXPECT_EQ(ground(draftContext(twice), answerOf({answerLine("add", "SB36_WS", 1)}), "a sink base").problems,
              Texts{"SB36_WS is more than one item in the catalog, so it was left out: add the one you mean on the quote."});

    // Two quote lines hold this SKU, and adding one more doesn't say which of them should grow.
    auto doubled = draftContext(catalog(), {line("B30_WS", 1), quoteLine("other", "B30_WS", 2)});
    EXPECT_EQ(ground(doubled, answerOf({answerLine("add", "B30_WS", 1)}), "add a b30").problems,
              Texts{"B30_WS is on the quote more than once, so the change was left out: change it on the quote."});
}

// A SKU on two quote lines: taking it off (a finish or product-line change) takes both lines and
// names them; any other change would reach one line only, and is left out with a sentence.
TEST(ProposalGrounding, ASKUOnTwoLinesIsTakenOffWholeOrLeftAlone)
{
    auto items = catalog();
    items.push_back(catalogItem("B30_SW", "30 Base Cabinet Slate"));
    const auto doubled =
        draftContext(items, {line("B30_WS", 1), line("SB36_WS", 1), quoteLine("other", "B30_WS", 2)});
    const auto proposal = ground(doubled, answerOf({answerLine("set", "B30_WS", 0), answerLine("add", "B30_SW", 3)}),
                                 "remove the b30 and put in the slate ones");
    EXPECT_EQ(proposal.problems, Texts{});
    const LineChange* off = changeOf(proposal, "B30_WS");
    ASSERT_NE(off, nullptr);
    EXPECT_EQ(off->before, Decimal(3));
    EXPECT_EQ(off->after, Decimal());
    // The first line's ID goes in `lineID` and the rest in `otherLineIDs`. Both are needed, or the
    // draft would take off one line and leave the other.
    EXPECT_EQ(off->lineID, "B30_WS-id");
    EXPECT_EQ(off->otherLineIDs, Texts{"other"});
    EXPECT_NE(off->reason.find("All of B30_WS taken off, on lines 1 and 3"), std::string::npos) << off->reason;
    // Runs the change through draftedLines to show that both lines really go: the sink base and
    // the new slate line are all that remain.
    const std::vector<QuoteDraftLine> drafted = drafting::draftedLines(proposal, doubled.quote->lines(), std::nullopt);
    ASSERT_EQ(drafted.size(), 2U);
    EXPECT_EQ(drafted[0].sku, "SB36_WS");
    EXPECT_EQ(drafted[1].sku, "B30_SW");

    // A new total above 0 could be split between the two lines in several ways, so it is refused;
    // only 0 has one meaning.
    EXPECT_EQ(ground(doubled, answerOf({answerLine("set", "B30_WS", 5)}), "make it 5 b30").problems,
              Texts{"B30_WS is on the quote more than once, so the change was left out: change it on the quote."});
}

TEST(ProposalGrounding, AnAllAssembledQuoteChangesItsAssembledLine)
{
    // The quote's only line is the assembled version, so an added B30_WS goes to that line, 2 + 1
    // = 3, and doesn't open a second line for the plain SKU.
    auto context = draftContext(catalog(), {line("B30_WSx", 2)});
    auto proposal = ground(context, answerOf({answerLine("add", "B30_WS", 1)}), "add a b30");
    ASSERT_EQ(proposal.changes.size(), 1U);
    EXPECT_EQ(proposal.changes[0].sku, "B30_WSx");
    EXPECT_EQ(proposal.changes[0].after, Decimal(3));
}

TEST(ProposalGrounding, LinesTheWordsDoNotBack)
{
    struct Case {
        const char* name;
        int onQuote;  // B30_WS on the quote, 0 for none
        const char* heard;
        DraftAnswer::Line line;
        // 0 is a real result, a line taken off, so a missing change needs a different mark.
        int after;  // B30_WS after, -1 for no change listed
        Texts problems;
    };
    // An added or set quantity has to be a whole number from 1 to 999, and 0 is taken only for a
    // removal that was asked for. "2 more" turns a set of 2 into an increase, 3 + 2 = 5. The limit
    // holds for the total too: 500 + 600 = 1100 is over 999. A refused quantity drops the whole
    // change, whereas a price the words don't back drops only the price, so the last case still
    // adds its B30_WS.
    const Case cases[] = {
        {"add of 0", 0, "add a b30", answerLine("add", "B30_WS", 0), -1,
         {"Left out B30_WS: it came with a quantity of 0."}},
        {"fraction", 0, "add a b30", answerLine("add", "B30_WS", 2.5), -1,
         {"Left out B30_WS: it came with a quantity of 2.5."}},
        {"negative", 0, "add a b30", answerLine("set", "B30_WS", -1), -1,
         {"Left out B30_WS: it came with a quantity of -1."}},
        {"too many", 0, "add a b30", answerLine("add", "B30_WS", 1000), -1,
         {"Left out B30_WS: it came with a quantity of 1000."}},
        {"no quantity", 0, "add a b30", answerLine("add", "B30_WS", std::nullopt), -1,
         {"Left out B30_WS: it came with a quantity of nothing."}},
        {"more taken for a total", 3, "2 more b30", answerLine("set", "B30_WS", 2), 5, {}},
        {"a total said", 0, "make it 3 b30", answerLine("set", "B30_WS", 3), 3, {}},
        {"not the total said", 0, "make it 3 b30", answerLine("set", "B30_WS", 4), -1,
         {"Left out B30_WS: 4 isn't how many were asked for."}},
        {"removal not asked", 2, "add a sink base", answerLine("set", "B30_WS", 0), -1,
         {"Kept B30_WS: removing it wasn't asked for."}},
        {"removal asked", 2, "remove the b30", answerLine("set", "B30_WS", 0), 0, {}},
        {"past the limit", 500, "add 600 b30", answerLine("add", "B30_WS", 600), -1,
         {"Left out B30_WS: more than 999."}},
        {"a price said as a discount", 0, "a b30, 250 off", answerLine("add", "B30_WS", 1, 250), 1,
         {"Left out a price of 250 for B30_WS: it wasn't said for it."}},
    };
    for (const auto& testCase : cases) {
        std::vector<QuoteDraftLine> lines;
        if (testCase.onQuote > 0) {
            lines.push_back(line("B30_WS", testCase.onQuote));
        }
        auto proposal = ground(draftContext(catalog(), lines), answerOf({testCase.line}), testCase.heard);
        const LineChange* change = changeOf(proposal, "B30_WS");
        // The missing change is turned into -1 first, so a null pointer is never followed and the
        // failure message can name the case.
        EXPECT_EQ(change ? change->after : Decimal(-1), Decimal(testCase.after)) << testCase.name;
        EXPECT_EQ(proposal.problems, testCase.problems) << testCase.name;
    }
}

TEST(ProposalGrounding, APriceSaidForAnotherSKU)
{
    // The price is said after the sink base, so it isn't accepted for the B30, which is still
    // added but without a price.
    auto proposal = ground(draftContext(catalog()),
                           answerOf({answerLine("add", "B30_WS", 1, 250), answerLine("add", "SB36_WS", 1)}),
                           "a b30 and a sink base at 250");
    EXPECT_EQ(proposal.problems, Texts{"Left out a price of 250 for B30_WS: it wasn't said for it."});
    EXPECT_FALSE(changeOf(proposal, "B30_WS")->price);
}

TEST(ProposalGrounding, TwoIncreasesOfOneSentenceAddUp)
{
    // The answer gives one increase of 3 while the words give 1 and 2. They are summed before
    // comparing, so the increase is accepted and the line ends at 1 + 3 = 4.
    auto context = draftContext(catalog(), {line("B30_WS", 1)});
    auto proposal = ground(context, answerOf({answerLine("add", "B30_WS", 3)}), "add 1 more b30 and 2 more b30");
    ASSERT_NE(changeOf(proposal, "B30_WS"), nullptr);
    EXPECT_EQ(changeOf(proposal, "B30_WS")->after, Decimal(4));
    EXPECT_TRUE(proposal.problems.empty());
}

TEST(ProposalGrounding, AnswersOfMoreThanEightyLines)
{
    std::vector<DraftAnswer::Line> lines(80, answerLine("add", "B30_WS", 1));
    lines.push_back(answerLine("add", "SB36_WS", 1));
    auto proposal = drafting::proposal(draftContext(catalog()), answerOf(lines), std::nullopt, std::nullopt,
                                       std::nullopt, false);
    EXPECT_EQ(proposal.problems, Texts{"The answer listed 81 changes; only the first 80 are in the draft."});
    EXPECT_EQ(changeOf(proposal, "SB36_WS"), nullptr);
    EXPECT_EQ(changeOf(proposal, "B30_WS")->after, Decimal(80));
}

TEST(ProposalGrounding, WithNothingHeardEveryLineWithinTheLimitsStands)
{
    auto context = draftContext(catalog(), {line("B30_WS", 2)});
    // No words are passed, so the removal and the price need no backing, and the quantity isn't
    // marked as assumed.
    auto proposal = drafting::proposal(context,
                                       answerOf({answerLine("set", "B30_WS", 0), answerLine("add", "SB36_WS", 4, 310)}),
                                       std::nullopt, std::nullopt, std::nullopt, false);
    EXPECT_TRUE(proposal.problems.empty());
    EXPECT_EQ(changeOf(proposal, "B30_WS")->after, Decimal(0));
    EXPECT_EQ(changeOf(proposal, "SB36_WS")->price, Decimal(310));
    EXPECT_FALSE(changeOf(proposal, "SB36_WS")->assumed);
}

TEST(ProposalGrounding, ANewLineSetBackToZeroIsNotListed)
{
    // The SKU isn't on the quote, so 1 and then 0 leaves nothing to show. A quote line set to 0 is
    // still listed, as its removal is a change.
    auto proposal = drafting::proposal(draftContext(catalog()),
                                       answerOf({answerLine("add", "SB36_WS", 1), answerLine("set", "SB36_WS", 0)}),
                                       std::nullopt, std::nullopt, std::nullopt, false);
    EXPECT_TRUE(proposal.changes.empty());
}

TEST(ProposalGrounding, UnsaidQuantitiesAreAssumedAndUsualPricesGoBack)
{
    auto context = draftContext(catalog());
    // No number was said, so the quantity of 3 isn't contradicted: it stays, but is marked as
    // assumed.
    auto proposal = ground(context, answerOf({answerLine("add", "SB36_WS", 3)}), "a sink base please");
    EXPECT_TRUE(changeOf(proposal, "SB36_WS")->assumed);

    auto usual = answerLine("add", "SB36_WS", 1);
    // No price was stated earlier, so going back to the usual one changes nothing and needs no
    // words to back it.
    usual.usualPrice = true;
    proposal = ground(context, answerOf({usual}), "a sink base");
    EXPECT_TRUE(proposal.problems.empty());
    EXPECT_FALSE(changeOf(proposal, "SB36_WS")->price);
}

TEST(ProposalGrounding, ListedRatesAndRates)
{
    // Stands in for the price list lookup and says yes for the sink base alone. A listed item
    // shows no rate in the proposal, while B30_WS shows the builder's 100.
    auto listed = [](const std::string& sku, const std::string&) { return sku == "SB36_WS"; };
    auto context = draftContext(catalog(), {line("B30_WS", 1)}, {}, false, listed);
    auto proposal = drafting::proposal(context,
                                       answerOf({answerLine("add", "SB36_WS", 1), answerLine("add", "B30_WS", 1)}),
                                       std::nullopt, std::nullopt, std::nullopt, false);
    EXPECT_TRUE(changeOf(proposal, "SB36_WS")->listed);
    EXPECT_FALSE(changeOf(proposal, "SB36_WS")->rate);
    EXPECT_FALSE(changeOf(proposal, "B30_WS")->listed);
    EXPECT_EQ(changeOf(proposal, "B30_WS")->rate, Decimal(100));
}

TEST(ProposalGrounding, FreshOnlyAgainstAPendingProposal)
{
    auto context = draftContext(catalog(), {line("B30_WS", 1)});
    Proposal pending = ground(context, answerOf({answerLine("add", "SB36_WS", 1)}), "a sink base");
    EXPECT_FALSE(pending.changes[0].fresh);
    // The answer names only the drawer base, yet the sink base from the pending draft stays. Only
    // what this answer added is fresh, and without a pending draft nothing is.
    auto revised = ground(context, answerOf({answerLine("add", "DB12_WS", 1)}), "and a drawer base", pending);
    EXPECT_FALSE(changeOf(revised, "SB36_WS")->fresh);
    EXPECT_TRUE(changeOf(revised, "DB12_WS")->fresh);
    EXPECT_FALSE(revised.resumes);
}

TEST(ProposalGrounding, ATappedSuggestionJoinsTheProposalOnScreen)
{
    auto context = draftContext(catalog(), {line("B30_WS", 1)});
    DraftAnswer answer = answerOf({answerLine("add", "SB36_WS", 1)});
    answer.suggestions = {{std::string("DB12_WS"), 2.0, std::string("drawers by the range")},
                          {std::string("LRM8_WS"), 1.0, std::string("light rail")}};
    answer.message = "Here you are.";
    // Kept const because both suggestions below are applied to this same proposal; the second
    // doesn't build on the result of the first.
    const Proposal shown = ground(context, answer, "a sink base");
    ASSERT_EQ(shown.suggestions.size(), 2U);

    // The suggestion's quantity and reason become a change of their own, and the suggestion leaves
    // the list, so it can't be taken twice.
    auto proposal = drafting::withSuggestion(context, shown, shown.suggestions[0]);
    const LineChange* added = changeOf(proposal, "DB12_WS");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->after, Decimal(2));
    EXPECT_FALSE(added->assumed);
    EXPECT_EQ(added->area, "Added");
    EXPECT_EQ(added->reason, "drawers by the range");
    EXPECT_NE(changeOf(proposal, "SB36_WS"), nullptr);  // the proposal on screen stays
    EXPECT_EQ(proposal.message, "Here you are.");
    ASSERT_EQ(proposal.suggestions.size(), 1U);
    EXPECT_EQ(proposal.suggestions[0].sku, "LRM8_WS");

    proposal = drafting::withSuggestion(context, shown, shown.suggestions[1]);
    EXPECT_TRUE(changeOf(proposal, "LRM8_WS")->assumed);  // trim the planner counts
}

TEST(ProposalGrounding, APriceOfTheDraftStaysUntilTheWordsChangeIt)
{
    auto context = draftContext(catalog(), {line("B30_WS", 3)});
    // One more makes 3 + 1 = 4 at a stated price of 150. The later answers set the same 4, so only
    // the price is in question.
    const Proposal pending = ground(context, answerOf({answerLine("add", "B30_WS", 1, 150)}), "one more b30 at 150");
    ASSERT_EQ(changeOf(pending, "B30_WS")->price, Decimal(150));

    auto usual = answerLine("set", "B30_WS", 4);
    usual.usualPrice = true;
    auto proposal = ground(context, answerOf({usual}), "that's all", pending);
    // The answer asks for the usual price, but "that's all" doesn't, so the stated price stays and
    // a sentence says so. The next call sends the same answer with words that do ask, and the
    // price goes.
    EXPECT_EQ(changeOf(proposal, "B30_WS")->price, Decimal(150));
    EXPECT_EQ(proposal.problems,
              Texts{"Kept the price stated for B30_WS: going back to the usual price wasn't asked for."});
    proposal = ground(context, answerOf({usual}), "back to the regular price for the b30", pending);
    EXPECT_FALSE(changeOf(proposal, "B30_WS")->price);
    EXPECT_TRUE(proposal.problems.empty());

    // The answer says 150 where the words say 200. The answer's price is refused, the 200 isn't
    // filled in from the words, and the draft's earlier 150 doesn't survive either, so the line
    // ends with no stated price.
    proposal = ground(context, answerOf({answerLine("set", "B30_WS", 4, 150)}), "the b30 at 200", pending);
    EXPECT_FALSE(changeOf(proposal, "B30_WS")->price);
    EXPECT_EQ(proposal.problems, Texts{"Left out a price of 150 for B30_WS: another one was said for it."});
}

}  // namespace
}  // namespace tarnel
