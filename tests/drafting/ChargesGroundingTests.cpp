/*
 * Sends answers that carry only pricing through drafting::proposal and compares the resulting
 * pricing and problem sentences exactly. The first test walks a table whose rows fix the answer's
 * pricing, the words heard and the pending draft's pricing. The second asks twice for the same
 * charges to be taken back, with different words heard each time. Problem sentences are matched
 * letter for letter, so rewording one in the grounding code means editing it here.
 */
#include "DraftingTestSupport.h"

#include "core/drafting/DraftGrounding.h"

#include <gtest/gtest.h>

namespace tarnel {
namespace {

using draftingtest::catalogItem;
using draftingtest::draftContext;
using Texts = std::vector<std::string>;

ToolValue number(double value)
{
    return ToolValue::number(value);
}

// An unset heard is not the same as words that lack the charge. With nothing heard, a discount of
// 50 passes unspoken; with "add a b30" heard, an assembly fee of 120 is refused and reported.
struct ChargesCase {
    const char* name;
    DraftAnswer::Pricing pricing;
    std::optional<std::string> heard;  // none: nothing was heard
    ToolArgs draft;                    // the pending proposal's pricing
    ToolArgs expected;
    Texts problems;
    std::vector<std::string> dropPricing = {};
};

// Lets a row set only the fields it is about. The parameter is a plain function pointer, so the
// lambdas passed in can't capture anything.
DraftAnswer::Pricing pricing(void (*fill)(DraftAnswer::Pricing&))
{
    DraftAnswer::Pricing result;
    fill(result);
    return result;
}

TEST(ChargesGrounding, OnlyChargesThatWereSaid)
{
    // Percent and amount exclude each other, so one survives when an answer gives both: with 10
    // percent already in the draft, the 50 is the new value and wins, while with no draft the 10
    // percent stays. Out-of-range values, 150 percent or a fee of -5, vanish without a problem
    // sentence, but a fee of 0 is a real charge and is kept.
    const ChargesCase cases[] = {
        {"ten percent off", pricing([](auto& p) { p.discountPercent = 10; }), "10 percent off", {},
         ToolArgs({{"discountPercent", number(10)}}), {}},
        {"out of range", pricing([](auto& p) { p.discountPercent = 150; }), std::nullopt, {}, {}, {}},
        {"the amount changed", pricing([](auto& p) { p.discountPercent = 10; p.discountAmount = 50; }), std::nullopt,
         ToolArgs({{"discountPercent", number(10)}}), ToolArgs({{"discountAmount", number(50)}}), {}},
        {"both, nothing before", pricing([](auto& p) { p.discountPercent = 10; p.discountAmount = 50; }), std::nullopt,
         {}, ToolArgs({{"discountPercent", number(10)}}), {}},
        {"no discount asked", pricing([](auto& p) { p.removeDiscount = true; }), "no discount please",
         ToolArgs({{"discountPercent", number(10)}}), ToolArgs({{"noDiscount", ToolValue::boolean(true)}}), {}},
        {"no discount not asked", pricing([](auto& p) { p.removeDiscount = true; }), "free delivery", {}, {},
         {"Left out removing the discount: it wasn't asked for."}},
        {"sales tax when no tax was said", pricing([](auto& p) { p.tax = "default"; }), "no tax", {}, {},
         {"Left out adding sales tax: it wasn't asked for."}},
        {"exempt before, tax now", pricing([](auto& p) { p.tax = "exempt"; }), "charge tax",
         ToolArgs({{"tax", ToolValue::text("exempt")}}), {},
         {"Left out making it tax exempt: another tax choice was asked for."}},
        {"a said rate wins over an unsaid choice", pricing([](auto& p) { p.tax = "exempt"; p.taxPercent = 8; }),
         "8 percent tax", {}, ToolArgs({{"taxRate", number(8)}}), {}},
        {"free delivery", pricing([](auto& p) { p.delivery = 0; }), "free delivery", {},
         ToolArgs({{"deliveryFee", number(0)}}), {}},
        {"a negative fee", pricing([](auto& p) { p.delivery = -5; }), std::nullopt, {}, {}, {}},
        {"a fee not said", pricing([](auto& p) { p.assembly = 120; }), "add a b30", {}, {},
         {"Left out an assembly fee of 120: it wasn't said."}},
    };
    const auto context = draftContext({catalogItem("B30_WS")});
    for (const auto& testCase : cases) {
        DraftAnswer answer;
        answer.pricing = testCase.pricing;
        std::optional<Proposal> pending;
        // An empty draft column means no pending proposal at all, rather than a pending one with
        // empty pricing.
        if (!testCase.draft.isEmpty()) {
            pending = Proposal();
            pending->pricing = testCase.draft;
        }
        std::optional<Texts> heard;
        if (testCase.heard) {
            heard = Texts{*testCase.heard};
        }
        auto proposal = drafting::proposal(context, answer, pending, heard, std::nullopt, false);
        EXPECT_EQ(proposal.pricing, testCase.expected) << testCase.name;
        EXPECT_EQ(proposal.problems, testCase.problems) << testCase.name;
    }
}

TEST(ChargesGrounding, TakingTheDraftsChargesBack)
{
    const auto context = draftContext({catalogItem("B30_WS")});
    Proposal pending;
    pending.pricing = ToolArgs({{"deliveryFee", number(150)}, {"assemblyFee", number(90)}});
    DraftAnswer answer;
    // The names mix a plain word with a pricing key, and "discount" names a charge the draft
    // doesn't hold, which is passed over without a problem sentence.
    answer.dropPricing = Texts{"delivery", "assemblyFee", "discount"};

    auto proposal = drafting::proposal(context, answer, pending, Texts{"don't change the delivery fee"}, std::nullopt, false);
    EXPECT_EQ(proposal.pricing, ToolArgs({{"assemblyFee", number(90)}}));
    EXPECT_EQ(proposal.problems, Texts{"Kept the draft's assembly fee: taking it back wasn't asked for."});

    proposal = drafting::proposal(context, answer, pending, Texts{"add a b30"}, std::nullopt, false);
    EXPECT_EQ(proposal.pricing, pending.pricing);
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(proposal.problems, (Texts{"Kept the draft's delivery: taking it back wasn't asked for.",
                                        "Kept the draft's assembly fee: taking it back wasn't asked for."}));
}

}  // namespace
}  // namespace tarnel
