/*
 * Checks how spoken words are turned into requests and refusals. Text is first split into clauses,
 * each marked as refused or not; a rule then counts as asked when it matches in a suitable clause.
 * On top of that, the turn object answers whether something was asked for now, asked away now, or
 * heard at all. The tables of follow-ups, charges and details are spot-checked last.
 */
#include "core/drafting/AskedPhrases.h"
#include "core/drafting/SaidAmounts.h"

#include <gtest/gtest.h>

namespace tarnel {
namespace {

using drafting::askedIn;
using drafting::askedRules;
using drafting::Clause;
using Texts = std::vector<std::string>;

TEST(ClausesOf, ARefusalCarriesOverNamesOnly)
{
    // A refusal reaches past "and" to a bare name, so delivery is refused as well. A quantity
    // starts a new request, as does a new sentence.
    EXPECT_EQ(drafting::clausesOf("No discount and delivery", drafting::negation()),
              (std::vector<Clause>{{"no discount ", true}, {" delivery", true}}));
    EXPECT_EQ(drafting::clausesOf("No discount and 2 bases", drafting::negation()),
              (std::vector<Clause>{{"no discount ", true}, {" 2 bases", false}}));
    EXPECT_EQ(drafting::clausesOf("No discount. Delivery is 150.", drafting::negation()),
              (std::vector<Clause>{{"no discount", true}, {" delivery is 150", false}}));
}

TEST(AskedIn, RequestsAndRefusals)
{
    const auto& rule = askedRules();
    struct Case {
        const char* said;
        const JSPattern* rule;
        bool asked;
    };
    // A word inside another must not count: unassembled is no request for assembled, with or
    // without a hyphen. Likewise, an assembly fee says nothing about the assembly mode.
    const Case cases[] = {
        {"no discount and delivery", &rule.deliveryCharge, false},
        {"no discount and delivery", &rule.noDiscount, true},
        {"Don't add tax", &rule.defaultTax, false},
        {"make it tax free", &rule.none, true},
        {"10% off", &rule.discountCharge, true},
        {"The uppers assembled but the bases unassembled", &rule.assembled, true},
        {"The uppers assembled but the bases unassembled", &rule.unassembled, true},
        {"make them unassembled", &rule.assembled, false},
        {"make them un-assembled", &rule.assembled, false},
        {"No assembly fee", &rule.assemblyFee, false},
        {"add an assembly fee", &rule.assemblyFee, true},
        {"an assembly fee of 200", &rule.assemblyMode, false},
        {"Keep what's there", &rule.keepQuote, true},
        {"add it to the quote", &rule.keepQuote, true},
        {"don't start over", &rule.keepQuoteNo, true},
        {"don't start over", &rule.startOver, false},
    };
    for (const auto& testCase : cases) {
        EXPECT_EQ(askedIn(testCase.said, *testCase.rule), testCase.asked) << testCase.said;
    }
    // The bare pattern matches here although the table above expects the same words not to be a
    // request; the refusal is taken into account by askedIn, not by the pattern.
    EXPECT_TRUE(rule.assemblyFee.test("no assembly fee"));
    EXPECT_FALSE(rule.assemblyMode.test("no assembly fee"));
    // Addresses are compared, so the lookup must return the shared rule itself and not an equal
    // copy.
    EXPECT_EQ(&rule.tax(""), &rule.defaultTax);
    EXPECT_EQ(&rule.tax("exempt"), &rule.exempt);
}

TEST(TurnAsks, NothingHeardLetsEverythingStand)
{
    // No text at all differs from an empty list. Without text nothing can be disproved, so both
    // questions answer true and the third has no answer; the empty list at the end of the next
    // test answers false.
    drafting::TurnAsks asks(std::nullopt, std::nullopt);
    EXPECT_TRUE(asks.askedNow(askedRules().startOver));
    EXPECT_TRUE(asks.askedAway(askedRules().startOver));
    EXPECT_EQ(asks.asked(askedRules().startOver), std::nullopt);
}

TEST(TurnAsks, NowAwayAndHeard)
{
    const JSPattern b24("\\bb24\\b");
    // With no separate list for the current turn, the first list is used for it. The words
    // "instead of" turn the b24 into something asked away.
    drafting::TurnAsks swap(Texts{"use a b30 instead of the b24"}, std::nullopt);
    EXPECT_TRUE(swap.askedAway(b24));
    EXPECT_FALSE(swap.askedNow(b24));
    drafting::TurnAsks refused(Texts{"don't add the b24"}, std::nullopt);
    EXPECT_TRUE(refused.askedAway(b24));

    // The second list is the current turn. It refuses to start over, so nothing is asked now,
    // while the wider list still holds the earlier request.
    drafting::TurnAsks earlier(Texts{"start over with a new kitchen", "don't start over"}, Texts{"don't start over"});
    EXPECT_FALSE(earlier.askedNow(askedRules().startOver));
    EXPECT_EQ(earlier.asked(askedRules().startOver), true);

    drafting::TurnAsks silent(Texts{"add a b24"}, Texts{});
    EXPECT_FALSE(silent.askedNow(b24));
    EXPECT_FALSE(silent.askedAway(b24));
}

TEST(AskedTables, FollowUpsChargesAndDetails)
{
    // Asserted and not merely expected, because the lines below index into the table.
    ASSERT_EQ(drafting::followUpRules().size(), 7U);
    EXPECT_TRUE(drafting::followUpRules()[0].asks->test("make a picture of it"));
    EXPECT_FALSE(drafting::followUpRules()[0].names->test("share the picture"));
    EXPECT_TRUE(drafting::followUpRules()[1].asks->test("share it"));
    EXPECT_FALSE(drafting::followUpRules()[1].asks->test("send it to zoho"));
    EXPECT_EQ(drafting::charges()[0].keys, (Texts{"noDiscount", "discountPercent", "discountAmount"}));
    EXPECT_EQ(drafting::detailNames()[1].key, "phone");
    EXPECT_EQ(drafting::cabinetWord("uppers"), "wall");
    EXPECT_EQ(drafting::cabinetWord("base"), std::nullopt);
}

}  // namespace
}  // namespace tarnel
