/*
 * Pins the wording, order and number reading behind the quote composer: count summaries, tax and
 * shipping labels, the decimals read from typed line fields, and the entries of the choice menus.
 * The checks pass literal input to functions and compare the returned text, number or option list,
 * so the tests share no state and need no order. Titles are compared character for character, so a
 * changed separator, ellipsis or menu position in the core functions fails here.
 */
#include "QuoteTestSupport.h"

#include "core/quote/QuoteChoiceOptions.h"
#include "core/quote/QuoteComposerTexts.h"
#include "core/quote/QuoteLineFields.h"

#include <gtest/gtest.h>

namespace tarnel {
namespace {

using quotetest::dec;

TEST(QuoteComposerTexts, LineAndItemCounts)
{
    // The item count is judged by value, so 1.00 is singular while 0.5 and 0 are plural. Only the
    // item count gets a thousands separator: 1200 lines stay ungrouped beside 2,400 items.
    EXPECT_EQ(composertext::lineAndItemCount(1, 1), "1 line · 1 item");
    EXPECT_EQ(composertext::lineAndItemCount(2, dec("3.5")), "2 lines · 3.5 items");
    EXPECT_EQ(composertext::lineAndItemCount(0, 0), "0 lines · 0 items");
    EXPECT_EQ(composertext::lineAndItemCount(1, dec("0.5")), "1 line · 0.5 items");
    EXPECT_EQ(composertext::lineAndItemCount(1, dec("1.00")), "1 line · 1 item");
    EXPECT_EQ(composertext::lineAndItemCount(1200, 2400), "1200 lines · 2,400 items");

    // The second argument is the total number of lines, and the custom count is the difference: 4
    // lines with 3 linked leave 1 custom line.
    EXPECT_EQ(composertext::linkCounts(3, 4), "3 linked to an exact unique Books SKU · 1 custom line");
    EXPECT_EQ(composertext::linkCounts(2, 2), "2 linked to an exact unique Books SKU · 0 custom lines");
    EXPECT_EQ(composertext::linkCounts(0, 1002), "0 linked to an exact unique Books SKU · 1002 custom lines");
}

TEST(QuoteComposerTexts, TaxRowAndShippingResult)
{
    // A given label wins over the flag: the first two calls both pass true, yet only the one
    // without a label reads as exempt.
    EXPECT_EQ(composertext::taxRowLabel(std::string("MA Sales Tax (6.25%)"), true),
              "MA Sales Tax (6.25%) · picture only");
    EXPECT_EQ(composertext::taxRowLabel(std::nullopt, true), "Tax · exempt");
    EXPECT_EQ(composertext::taxRowLabel(std::nullopt, false), "Estimated tax");
    EXPECT_EQ(composertext::shippingApplied("42 miles at $2.00 a mile is $84.00"),
              "42 miles at $2.00 a mile is $84.00, now the shipping charge.");
}

TEST(QuoteComposerTexts, PlanwrightNoteCountsTheLinesLeftOut)
{
    // Nothing left out gives no note at all, not a sentence about 0 lines.
    EXPECT_EQ(composertext::planwrightOmitted(0), std::nullopt);
    EXPECT_EQ(composertext::planwrightOmitted(1), "Open in Planwright leaves out 1 line without a SKU.");
    EXPECT_EQ(composertext::planwrightOmitted(2), "Open in Planwright leaves out 2 lines without a SKU.");
}

// One row drives both field readers, which must agree on what counts as a number even though their
// callers treat a missing value differently.
struct FieldCase {
    const char* text;
    const char* locale;
    std::optional<Decimal> quantity;
    std::optional<Decimal> rate;
};

TEST(QuoteLineFields, CommittedTextReadAsTheLocaleWritesNumbers)
{
    // The locale decides what separators mean: "1.234,5" is 1234.5 in de_DE and unreadable in
    // en_US. Spaces around a number are ignored, but trailing letters reject the whole text, so
    // "12abc" does not become 12. A minus sign passes through, so neither reader limits the range
    // to positive numbers.
    const FieldCase cases[] = {
        {"2", "en_US", dec("2"), dec("2")},
        {" 12.50 ", "en_US", dec("12.5"), dec("12.50")},
        {"1,234.5", "en_US", dec("1234.5"), dec("1234.5")},
        {"1.234,5", "de_DE", dec("1234.5"), dec("1234.5")},
        {"0", "en_US", dec("0"), dec("0")},
        {"-3", "en_US", dec("-3"), dec("-3")},
        {"0.1", "en_US", dec("0.1"), dec("0.1")},
        // Unreadable or empty text keeps the quantity but removes the rate, so the field asks for one.
        {"abc", "en_US", std::nullopt, std::nullopt},
        {"12abc", "en_US", std::nullopt, std::nullopt},
        {"1.234,5", "en_US", std::nullopt, std::nullopt},
        {"∞", "en_US", std::nullopt, std::nullopt},
        {"NaN", "en_US", std::nullopt, std::nullopt},
        {"1e400", "en_US", std::nullopt, std::nullopt},
        {"", "en_US", std::nullopt, std::nullopt},
        {"  ", "en_US", std::nullopt, std::nullopt},
    };
    for (const FieldCase& row : cases) {
        // Names the row in a failure, since all rows share the same two checks.
        SCOPED_TRACE(std::string(row.text) + " in " + row.locale);
        EXPECT_EQ(quantityFieldValue(row.text, row.locale), row.quantity);
        EXPECT_EQ(rateFieldValue(row.text, row.locale), row.rate);
    }
}

TEST(QuoteChoiceOptions, TheDefaultMenusOfNewQuotesOfferAutomaticNoTaxAndASavedChoiceThatIsGone)
{
    // The second tax carries no rate, so its title must be the bare name without an empty pair of
    // parentheses.
    const std::vector<BooksTax> taxes{quotetest::tax("1", "County Tax", dec("7.125")), quotetest::tax("2", "Zero", {})};
    // "automatic" and the empty value are different choices here: the empty one means no tax.
    // Mixing them up would change what new quotes are taxed.
    const std::vector<ChoiceOption> listed{
        {"automatic", "MA sales tax (6.25%) · Automatic"}, {"", "No tax"}, {"1", "County Tax (7.125%)"}, {"2", "Zero"}};
    EXPECT_EQ(choiceoptions::defaultTaxes("automatic", taxes), listed);
    EXPECT_EQ(choiceoptions::defaultTaxes("", taxes), listed);
    EXPECT_EQ(choiceoptions::defaultTaxes("2", taxes), listed);
    std::vector<ChoiceOption> gone = listed;
    // Only the id of the saved choice is passed in, so there is no name to show. The entry goes
    // last and keeps the value "9", so the menu can still show it as selected.
    gone.push_back({"9", "Saved tax unavailable · choose another"});
    EXPECT_EQ(choiceoptions::defaultTaxes("9", taxes), gone);

    const std::vector<BooksLocation> locations{{"1", "Showroom", "active", "", true, std::nullopt}};
    // For locations the empty value is the automatic choice, unlike the tax menu, where it means
    // no tax.
    EXPECT_EQ(choiceoptions::defaultLocations("", locations),
              (std::vector<ChoiceOption>{{"", "Millbrook Office · Automatic"}, {"1", "Showroom"}}));
    EXPECT_EQ(choiceoptions::defaultLocations("8", locations),
              (std::vector<ChoiceOption>{{"", "Millbrook Office · Automatic"},
                                         {"1", "Showroom"},
                                         {"8", "Saved location unavailable · choose another"}}));

    // Warned only once read, only for the automatic choice, and only when no MA tax matches.
    const std::vector<BooksTax> massachusetts{quotetest::tax("3", "MA Sales Tax", dec("6.25"))};
    EXPECT_TRUE(choiceoptions::automaticTaxUnmatched(true, "automatic", taxes));
    EXPECT_FALSE(choiceoptions::automaticTaxUnmatched(false, "automatic", taxes));
    EXPECT_FALSE(choiceoptions::automaticTaxUnmatched(true, "", taxes));
    EXPECT_FALSE(choiceoptions::automaticTaxUnmatched(true, "1", taxes));
    EXPECT_FALSE(choiceoptions::automaticTaxUnmatched(true, "automatic", massachusetts));
}

TEST(QuoteChoiceOptions, ASavedChoiceTheSyncedListNoLongerHoldsStaysShown)
{
    const std::vector<BooksTax> taxes{quotetest::tax("1", "Sales Tax", dec("6.25")), quotetest::tax("2", "Zero", {})};
    // This menu receives the whole saved record, so a vanished tax keeps its name. It sits right
    // after the prompt instead of at the end.
    EXPECT_EQ(choiceoptions::taxes(quotetest::tax("9", "Old County Tax", dec("7")), taxes),
              (std::vector<ChoiceOption>{{"", "Choose a tax rate…"},
                                         {"9", "Old County Tax (unavailable)"},
                                         {"1", "Sales Tax · 6.25%"},
                                         {"2", "Zero"}}));
    // A saved tax that is still listed is not added twice: the prompt and two taxes make 3.
    EXPECT_EQ(choiceoptions::taxes(taxes[0], taxes).size(), 3U);
    // A saved tax without an id cannot be selected by value, so its name takes the place of the
    // prompt under the empty value.
    EXPECT_EQ(choiceoptions::taxes(quotetest::tax("", "Imported Tax", dec("8.5")), {}),
              (std::vector<ChoiceOption>{{"", "Imported: Imported Tax · 8.5%"}}));

    const std::vector<BooksTaxExemption> exemptions{{"1", "RESALE", "Resale certificate", "", std::nullopt},
                                                    {"2", "GOV", "", "", std::nullopt}};
    // The description follows the code only when there is one: GOV has none and shows no
    // separator.
    EXPECT_EQ(choiceoptions::taxExemptions(BooksTaxExemption{"7", "CHARITY", "Charity", "", std::nullopt}, exemptions),
              (std::vector<ChoiceOption>{{"", "Choose an exemption…"},
                                         {"7", "CHARITY (unavailable)"},
                                         {"1", "RESALE · Resale certificate"},
                                         {"2", "GOV"}}));
    EXPECT_EQ(choiceoptions::taxExemptions(BooksTaxExemption{"", "NGO", "", "", std::nullopt}, exemptions).front(),
              (ChoiceOption{"", "Imported: NGO"}));

    const std::vector<BooksLocation> locations{{"1", "Showroom", "active", "", true, std::nullopt}};
    EXPECT_EQ(
        choiceoptions::locations(BooksLocation{"8", "Old Warehouse", "inactive", "", {}, std::nullopt}, locations),
        (std::vector<ChoiceOption>{
            {"", "Choose a location…"}, {"8", "Old Warehouse (unavailable)"}, {"1", "Showroom"}}));
    EXPECT_EQ(choiceoptions::locations(BooksLocation{"", "Annex", "", "", {}, std::nullopt}, locations).front(),
              (ChoiceOption{"", "Imported: Annex"}));

    const std::vector<BooksPriceList> lists{{"1", "Retail", "USD", true, true}};
    // A price list that is gone is marked by its saved rates, not as unavailable, and the empty
    // value is a real choice instead of a prompt.
    EXPECT_EQ(choiceoptions::priceLists(BooksPriceList{"5", "Contractor", "USD", true, true}, lists),
              (std::vector<ChoiceOption>{{"", "No price list"}, {"5", "Contractor (saved rates)"}, {"1", "Retail"}}));
    EXPECT_EQ(choiceoptions::priceLists(std::nullopt, lists).size(), 2U);
}

}  // namespace
}  // namespace tarnel
