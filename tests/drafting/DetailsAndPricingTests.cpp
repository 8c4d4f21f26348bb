/*
 * Tests the building blocks of detail and pricing grounding one at a time. detailArgs and
 * saidAmount take two predicates, whether a value was said and whether another one was said in its
 * place, so fixed answers can force each rule without real wording. replacedTest, which builds the
 * second kind of predicate from heard texts, is tested separately, and mergePricing is checked for
 * how new charges displace old ones.
 */
#include "core/drafting/DetailsAndPricing.h"

#include <gtest/gtest.h>

namespace tarnel {
namespace {

using drafting::Amount;
using drafting::Identity;
using Texts = std::vector<std::string>;

// Ignores both the value and its kind. The answer is captured by value, so the returned function
// stays valid after this call ends.
drafting::IdentityTest always(bool answer)
{
    return [answer](const std::string&, Identity) { return answer; };
}

DraftAnswer::Customer customerNamed(std::optional<std::string> name, std::optional<std::string> phone = std::nullopt)
{
    DraftAnswer::Customer customer;
    customer.name = std::move(name);
    customer.phone = std::move(phone);
    return customer;
}

TEST(DetailArgs, KeptWhenSaidOrCarriedOver)
{
    Texts problems;
    // Runs of whitespace, line breaks included, become one space and the ends are trimmed, giving
    // "Robin Hale". A phone of blanks only counts as no phone and isn't reported.
    auto details = drafting::detailArgs(customerNamed("  Robin \n  Hale ", "   "), always(true), always(false), {}, {},
                                        problems);
    EXPECT_EQ(details, ToolArgs({{"customerName", ToolValue::text("Robin Hale")}}));
    EXPECT_TRUE(problems.empty());

    ToolArgs earlier({{"phone", ToolValue::text("617-555-0142")}, {"customerName", ToolValue::text("Robin Hale")}});
    // Neither value was said this time, but both equal the earlier draft's, and that is enough to
    // keep them.
    details = drafting::detailArgs(customerNamed("Robin Hale", "617-555-0142"), always(false), always(false), earlier,
                                   {}, problems);
    EXPECT_EQ(details, earlier);
    // Once another value was said, matching the earlier draft no longer helps: both details go,
    // each with its own sentence.
    details = drafting::detailArgs(customerNamed("Robin Hale", "617-555-0142"), always(false), always(true), earlier,
                                   {}, problems);
    EXPECT_TRUE(details.isEmpty());
    EXPECT_EQ(problems, (Texts{"Left out the name “Robin Hale”: another one was said.",
                               "Left out the phone number “617-555-0142”: another one was said."}));
    problems.clear();
    details = drafting::detailArgs(customerNamed("Drew Ellis"), always(false), always(false), {}, {}, problems);
    EXPECT_EQ(problems, Texts{"Left out the name “Drew Ellis”: it wasn't said."});
    problems.clear();
    // The fifth argument already holds this name, so although it was said, there is nothing to
    // change and nothing to report.
    details = drafting::detailArgs(customerNamed("Drew Ellis"), always(true), always(false), {},
                                   ToolArgs({{"customerName", ToolValue::text("Drew Ellis")}}), problems);
    EXPECT_TRUE(details.isEmpty());
    EXPECT_TRUE(problems.empty());
}

TEST(ReplacedTest, AnotherValueOfTheKind)
{
    // With no texts at all, nothing can have replaced the value.
    EXPECT_FALSE(drafting::replacedTest(std::nullopt, std::nullopt)("617-555-0142", Identity::phone));
    // Spacing and dashes don't matter when numbers are compared: "212 555 0199" replaces
    // 617-555-0142 but is the same number as 212-555-0199.
    auto replaced = drafting::replacedTest(Texts{"her number is 212 555 0199"}, std::nullopt);
    EXPECT_TRUE(replaced("617-555-0142", Identity::phone));
    EXPECT_FALSE(replaced("212-555-0199", Identity::phone));
    // The name is found in the second list here. Words about the customer in Zoho choose a Zoho
    // customer and don't count as another name for the quote.
    auto named = drafting::replacedTest(Texts{"x"}, Texts{"customer Drew Ellis"});
    EXPECT_TRUE(named("Robin Hale", Identity::name));
    EXPECT_FALSE(drafting::replacedTest(Texts{"x"}, Texts{"use the customer in Zoho Drew Ellis"})("Robin Hale",
                                                                                                 Identity::name));
    EXPECT_FALSE(drafting::replacedTest(Texts{"x"}, Texts{"add 2 bases"})("Robin Hale", Identity::name));
}

TEST(SaidAmount, KeptWhenSaidOrCarriedOver)
{
    std::vector<std::string> stale;
    std::vector<drafting::AnotherAmount> refusals;
    Texts problems;
    ToolArgs earlier({{"discountPercent", ToolValue::number(10)}});
    // The carried-over amount is 10, so saidFifteen accepts only 15 as a discount, and saidNothing
    // leaves the earlier draft as the sole support.
    auto saidNothing = [](double, Amount) { return false; };
    auto saidFifteen = [](double value, Amount kind) { return value == 15 && kind == Amount::discount; };
    EXPECT_EQ(drafting::saidAmount(10, Amount::discount, "a discount", "discountPercent", saidNothing, saidNothing,
                                   earlier, stale, refusals, problems),
              10.0);
    // The draft's 10 is given up because another amount was said. Its key goes to stale and its
    // sentence to refusals, not to problems, which at the end holds only the tax sentence.
    EXPECT_EQ(drafting::saidAmount(10, Amount::discount, "a discount", "discountPercent", saidNothing,
                                   [](double, Amount) { return true; }, earlier, stale, refusals, problems),
              std::nullopt);
    EXPECT_EQ(stale, Texts{"discountPercent"});
    ASSERT_EQ(refusals.size(), 1U);
    EXPECT_EQ(refusals[0].sentence, "Left out a discount of 10: another one was said.");
    EXPECT_EQ(drafting::saidAmount(15, Amount::discount, "a discount", "discountPercent", saidFifteen, saidNothing,
                                   earlier, stale, refusals, problems),
              15.0);
    // The earlier draft has no taxRate to fall back on, so an unsaid rate is dropped and reported
    // in problems.
    EXPECT_EQ(drafting::saidAmount(7.5, Amount::tax, "a tax rate", "taxRate", saidNothing, saidNothing, earlier, stale,
                                   refusals, problems),
              std::nullopt);
    EXPECT_EQ(problems, Texts{"Left out a tax rate of 7.5: it wasn't said."});
}

TEST(MergePricing, GroupsReplaceOneAnother)
{
    ToolArgs base({{"noDiscount", ToolValue::boolean(true)},
                   {"discountPercent", ToolValue::number(10)},
                   {"taxRate", ToolValue::number(8)},
                   {"deliveryFee", ToolValue::number(100)}});
    // The three discount keys form one group, so the new amount removes both noDiscount and
    // discountPercent. Keys that remain keep their order, and new ones go to the end.
    auto merged = drafting::mergePricing(base, ToolArgs({{"discountAmount", ToolValue::number(50)}}));
    EXPECT_EQ(merged.keys(), (Texts{"taxRate", "deliveryFee", "discountAmount"}));
    // The tax choice displaces taxRate, while deliveryFee is overwritten where it stands and so
    // stays ahead of the added tax key.
    merged = drafting::mergePricing(merged, ToolArgs({{"tax", ToolValue::text("none")},
                                                      {"deliveryFee", ToolValue::number(150)}}));
    EXPECT_EQ(merged.keys(), (Texts{"deliveryFee", "discountAmount", "tax"}));
    EXPECT_EQ(merged["deliveryFee"], ToolValue::number(150));
}

}  // namespace
}  // namespace tarnel
