/*
 * Pins down how sentences turn into amounts of money and counts of items. The result of
 * saidAmounts has three parts: fields maps a value to the kinds of money it may be, phrases keeps
 * the words that go with a price, and counts holds quantities with a direction and the index of
 * their text. Most tests go through the helper read, which takes the texts and an optional set of
 * SKUs; the smaller functions behind or beside it are also called directly.
 */
#include "core/drafting/SaidAmounts.h"

#include <gtest/gtest.h>

namespace tarnel {
namespace {

using drafting::Amount;
using drafting::Count;
using Kinds = std::set<Amount>;
using Words = std::vector<std::string>;

drafting::SaidAmounts read(std::vector<std::string> texts, std::unordered_set<std::string> skus = {})
{
    return drafting::saidAmounts(texts, skus);
}

TEST(SaidAmounts, TheWorkedExample)
{
    auto said = read({"add 2 more b30 at 150 each, free delivery, 10% off"});
    EXPECT_EQ(said.fields, (std::map<double, Kinds>{{150, {Amount::price}}, {0, {Amount::delivery}}, {10, {Amount::discount}}}));
    // The words between 2 and 150 serve both numbers: they tell what the price is for and what is
    // being counted. The 2 itself has no entry in fields.
    EXPECT_EQ(said.phrases, (std::map<double, std::vector<Words>>{{150, {{"more", "b30", "at"}}}}));
    EXPECT_EQ(said.counts, (std::vector<Count>{Count{2, {"more", "b30", "at"}, Count::Kind::more, 0}}));
}

TEST(SaidAmounts, MoneyKinds)
{
    struct Case {
        const char* said;
        double value;
        Kinds kinds;
    };
    const Case cases[] = {
        {"10 percent off", 10, {Amount::discount}},
        {"6.25 percent tax", 6.25, {Amount::tax}},
        {"make it 10 percent", 10, {Amount::discount}},
        {"150 delivery", 150, {Amount::delivery}},
        {"free delivery", 0, {Amount::delivery}},
        {"no delivery", 0, {Amount::delivery}},
        {"no assembly fee", 0, {Amount::assembly}},
        {"it's free", 0, {Amount::price}},
        {"b30 for 500", 500, {Amount::price}},
        {"4 99 each", 499, {Amount::price}},
        {"4 oh 5", 405, {}},
        {"1,200 delivery", 1200, {Amount::delivery}},
    };
    for (const auto& testCase : cases) {
        auto said = read({testCase.said});
        // This check has to come first: operator[] would insert an empty set for a missing value,
        // and the case that expects 405 with no kind would then pass without the number having
        // been read.
        ASSERT_EQ(said.fields.count(testCase.value), 1U) << testCase.said;
        EXPECT_EQ(said.fields[testCase.value], testCase.kinds) << testCase.said;
    }
}

TEST(SaidAmounts, PriceWords)
{
    EXPECT_EQ(read({"b30 for 500"}).phrases[500], (std::vector<Words>{{"b30", "for"}}));
    EXPECT_EQ(read({"500 for the b30"}).phrases[500], (std::vector<Words>{{"for", "the", "b30"}}));
}

TEST(SaidAmounts, SizesAndSKUsInPiecesAreNotAmounts)
{
    EXPECT_TRUE(read({"30 inch base"}).fields.empty());
    EXPECT_TRUE(read({"a 30\" base"}).fields.empty());
    // Pieces that join up to a known SKU are not amounts: w, 30 and 30 make w3030. Without that
    // SKU in the set, the same words do leave an amount.
    EXPECT_TRUE(read({"add a w 30 30"}, {"w3030"}).fields.empty());
    EXPECT_FALSE(read({"add a w 30 30"}).fields.empty());
    EXPECT_TRUE(read({"b 30 30"}, {"b3030"}).fields.empty());
}

TEST(SaidAmounts, Counts)
{
    struct Case {
        const char* said;
        std::vector<Count> counts;
    };
    // A leading word can reach past "and": add makes both the 2 and the 3 more, and the no before
    // b30 also cancels the 2 bases. An "and" right before the next number is left out of the
    // words, while one between two SKUs stays.
    const Case cases[] = {
        {"half a dozen bases", {Count{6, {"bases"}, Count::Kind::either, 0}}},
        {"a couple of uppers", {Count{2, {"uppers"}, Count::Kind::either, 0}}},
        {"add 2 more bases", {Count{2, {"more", "bases"}, Count::Kind::more, 0}}},
        {"make it 3 bases", {Count{3, {"bases"}, Count::Kind::total, 0}}},
        {"2 each of b30 and w3030", {Count{2, {"each", "of", "b30", "and", "w3030"}, Count::Kind::either, 0}}},
        {"2 bases and 3 uppers",
         {Count{2, {"bases"}, Count::Kind::either, 0}, Count{3, {"uppers"}, Count::Kind::either, 0}}},
        {"add 2 bases and 3 uppers",
         {Count{2, {"bases"}, Count::Kind::more, 0}, Count{3, {"uppers"}, Count::Kind::more, 0}}},
        {"no 5 bases", {}},
        {"no b30 and 2 bases", {}},
    };
    for (const auto& testCase : cases) {
        EXPECT_EQ(read({testCase.said}).counts, testCase.counts) << testCase.said;
    }
}

TEST(SaidAmounts, TakingOffIsACountAndADiscount)
{
    // The wording fits both a removal and a discount, so the 2 is kept under both readings.
    auto said = read({"take 2 off the uppers"});
    ASSERT_EQ(said.counts.size(), 1U);
    EXPECT_EQ(said.counts[0].value, 2);
    EXPECT_EQ(said.counts[0].kind, Count::Kind::less);
    EXPECT_EQ(said.fields[2], Kinds{Amount::discount});
}

TEST(SaidAmounts, CountKinds)
{
    struct Case {
        Words words;
        long index;
        Count::Kind kind;
    };
    // The index is the number's place in words, counted from 0. The deciding word may stand before
    // it, like increase, or after it, like total; with neither, the kind stays either.
    const Case cases[] = {
        {{"increase", "the", "uppers", "by", "2"}, 4, Count::Kind::more},
        {{"reduce", "the", "bases", "by", "1"}, 4, Count::Kind::less},
        {{"get", "rid", "of", "2"}, 3, Count::Kind::less},
        {{"another", "2"}, 1, Count::Kind::more},
        {{"2", "bases", "total"}, 0, Count::Kind::total},
        {{"2", "bases"}, 0, Count::Kind::either},
    };
    for (const auto& testCase : cases) {
        EXPECT_EQ(drafting::countKind(testCase.words, testCase.index), testCase.kind) << testCase.index;
    }
}

TEST(SaidAmounts, LaterTextsCarryTheirReadingAndEmptyTextsGiveNothing)
{
    auto said = read({"add a sink base", "add 2 bases"});
    ASSERT_EQ(said.counts.size(), 1U);
    EXPECT_EQ(said.counts[0].reading, 1);
    EXPECT_EQ(read({}), drafting::SaidAmounts());
    EXPECT_EQ(read({"", "add a sink base"}), drafting::SaidAmounts());
}

TEST(SaidAmounts, WhatEachPriceBelongsTo)
{
    EXPECT_EQ(read({"450 dollars each for the b24"}).phrases[450], (std::vector<Words>{{"for", "the", "b24"}}));
    EXPECT_EQ(read({"delivery 150"}).fields[150], Kinds{Amount::delivery});
    // The words between the two prices go to the 100 before them, and the 200 takes those that
    // follow it, so b24 is not priced twice.
    auto two = read({"100 for the b24 200 for the b30"});
    EXPECT_EQ(two.phrases[100], (std::vector<Words>{{"for", "the", "b24"}}));
    EXPECT_EQ(two.phrases[200], (std::vector<Words>{{"for", "the", "b30"}}));
    auto away = read({"take 2 off the b24", "take 2 off of it"});
    ASSERT_EQ(away.counts.size(), 1U);
    EXPECT_EQ(away.counts[0].reading, 0);
    EXPECT_TRUE(read({"12.5 bases"}).counts.empty());
}

TEST(SaidAmounts, GroundedAndAnother)
{
    auto said = read({"15 percent off"});
    auto grounded = drafting::groundedTest(said);
    auto another = drafting::anotherTest(said);
    EXPECT_TRUE(grounded(15, Amount::discount));
    EXPECT_FALSE(grounded(10, Amount::discount));
    EXPECT_FALSE(grounded(15, Amount::tax));
    // True when the same kind of amount was said with a different value: here a discount of 10
    // against the 15 that was said.
    EXPECT_TRUE(another(10, Amount::discount));
    EXPECT_FALSE(another(15, Amount::discount));
    // With no reading to check against, the grounded test passes and the other one does not, so a
    // missing reading raises no objection.
    EXPECT_TRUE(drafting::groundedTest(std::nullopt)(10, Amount::delivery));
    EXPECT_FALSE(drafting::anotherTest(std::nullopt)(10, Amount::delivery));
}

// The fault mended here: every number looked at every word of its phrase for the nearest money cue,
// so a long run of numbers took time by its square (a 256 KB run took minutes).
TEST(SaidAmounts, ALongRunOfNumbersLooksUpEachWordOnceAndFindsTheNearestCue)
{
    // An odd count puts one number midway between the cues: word 1001, value 2000, is 1001 words
    // from either and has to keep both kinds. The values all differ, so each has its own entry in
    // fields.
    constexpr int numbers = 2001;
    std::string text = "price";
    for (int at = 0; at < numbers; ++at) text += " " + std::to_string(1000 + at);
    text += " delivery";
    std::size_t lookups = 0;
    const auto said = drafting::saidAmounts({text}, {}, &lookups);
    EXPECT_EQ(lookups, std::size_t(numbers + 2));
    ASSERT_EQ(said.fields.size(), std::size_t(numbers));
    for (int at = 0; at < numbers; ++at) {
        // The word's place: "price" is word 0, "delivery" word numbers + 1.
        const int place = at + 1;
        const int toPrice = place;
        const int toDelivery = numbers + 1 - place;
        const Kinds expected = toPrice < toDelivery   ? Kinds{Amount::price}
                               : toDelivery < toPrice ? Kinds{Amount::delivery}
                                                      : Kinds{Amount::price, Amount::delivery};
        ASSERT_EQ(said.fields.at(1000 + at), expected) << at;
    }
    // The run's words as a single number's cue table reads them.
    EXPECT_EQ(drafting::amountFor({"price", "5", "7", "delivery"}, 1, 1), std::vector<Amount>{Amount::price});
    EXPECT_EQ(drafting::amountFor({"tax", "5", "percent", "off"}, 1, 1), std::vector<Amount>{Amount::tax});
    EXPECT_EQ(drafting::amountFor({"off", "5", "delivery"}, 1, 1),
              (std::vector<Amount>{Amount::discount, Amount::delivery}));
}

TEST(SpokenSKU, DropsTheProductLineAndNoise)
{
    EXPECT_EQ(drafting::spokenSKU("B30_WS"), "b30");
    // Hyphens, spaces and capitals go as well, which gives the same form as the SKUs passed to
    // read above, such as w3030.
    EXPECT_EQ(drafting::spokenSKU("W30-30"), "w3030");
    EXPECT_EQ(drafting::spokenSKU("TOUCHUP KIT_WS"), "touchupkit");
}

}  // namespace
}  // namespace tarnel
