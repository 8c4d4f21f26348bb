/*
 * Checks the money side of a quote sheet: reading the typed fee and tax rate, adding them to a
 * draft's totals, and saying what Books can't carry. Typed text is parsed first; text that doesn't
 * read becomes an empty amount with an error message, and the total is then empty as well, so no
 * wrong sum is shown. The same totals feed the note that explains why the picture asks for another
 * sum than the draft's text. Most cases start from one draft of 200.00 in goods with 40.00
 * delivery, so the sums are easy to follow.
 */
#include "core/pictures/QuoteSheetTotals.h"
#include "core/quote/QuoteTextImport.h"

#include <gtest/gtest.h>

namespace tarnel {
namespace {

Decimal sheetDecimal(std::string_view text) { return Decimal::parse(text).value(); }

// Two cabinets at 100 and a shipping charge of 40 make 240 before tax and fee, the base of the
// totals expected below.
QuoteDraft twoCabinets()
{
    QuoteDraftLine line{"1", std::nullopt, "Base", "B12", "", "", 2, sheetDecimal("100")};
    QuoteDraft draft({line});
    draft.shippingCharge = 40;
    return draft;
}

TEST(QuoteSheet, BooksBlockerNamesWhatBooksCannotCarry)
{
    struct Case {
        QuoteSheet sheet;
        std::optional<std::string> blocker;
    };
    QuoteSheet taxed;
    taxed.customTax = maSalesPictureTax();
    QuoteSheet badFee;
    badFee.assemblyFeeText = "-1";
    QuoteSheet fee;
    fee.assemblyFeeText = "25";
    QuoteSheet zeroFee;
    zeroFee.assemblyFeeText = "0.00";
    // A picture tax blocks sending, and so does a fee that is above zero or doesn't read. A typed
    // zero is the same as no fee and lets the quote through.
    const Case cases[] = {
        {taxed, "Picture-only tax rates are not sent to Zoho. Choose a Zoho Books tax, exemption, or No tax first."},
        {badFee, "Enter an assembly fee of zero or more."},
        {fee, "Books drafts have no assembly fee. Clear the fee, or use Assembled to switch cabinets to their "
              "assembled SKUs."},
        {zeroFee, std::nullopt},
        {QuoteSheet{}, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(booksBlocker(c.sheet), c.blocker) << c.sheet.assemblyFeeText;
}

TEST(QuoteSheet, TotalsAddTheFeeAndThePictureTax)
{
    QuoteSheet sheet;
    sheet.assemblyFeeText = "25";
    sheet.customTax = maSalesPictureTax();
    const QuoteSheetTotals totals = sheetTotals(sheet, twoCabinets());
    EXPECT_EQ(totals.subtotal, sheetDecimal("200"));
    // The tax is on the goods alone: 6.25% of 200 is 12.50. With delivery and fee included it
    // would be 16.56. The total is 200 + 12.50 + 25 + 40 = 277.50.
    EXPECT_EQ(totals.tax.amount, sheetDecimal("12.50"));
    EXPECT_EQ(totals.tax.label, "MA Sales Tax (6.25%)");
    EXPECT_EQ(totals.assembly, sheetDecimal("25"));
    EXPECT_EQ(totals.total, sheetDecimal("277.50"));
    EXPECT_TRUE(totals.errors.empty());

    // The label is the trimmed name, "Sales tax" for none, with the rate while it reads; the rate
    // may carry one trailing percent sign and spaces around it.
    struct RateCase {
        const char* name;
        const char* rate;
        const char* label;
    };
    for (const RateCase& c : {RateCase{" County ", " 5 % ", "County (5%)"}, RateCase{"  ", "0", "Sales tax (0%)"},
                              RateCase{"County", "100%", "County (100%)"}, RateCase{"County", "5%%", "County"},
                              RateCase{"County", "", "County"}, RateCase{"County", "-1", "County"}}) {
        sheet.customTax = QuoteSheet::PictureTax{c.name, c.rate};
        EXPECT_EQ(sheetTotals(sheet, twoCabinets()).tax.label, c.label) << c.rate;
    }

    sheet.customTax = maSalesPictureTax();
    // Both inputs are bad at once, to show that one error doesn't hide the other and that the tax
    // error comes first.
    sheet.customTax->percentageText = "120";
    sheet.assemblyFeeText = "x";
    const QuoteSheetTotals broken = sheetTotals(sheet, twoCabinets());
    EXPECT_EQ(broken.total, std::nullopt);
    EXPECT_EQ(broken.errors,
              (std::vector<std::string>{"Enter a tax rate from 0 to 100%.", "Enter an assembly fee of zero or more."}));
}

TEST(QuoteSheet, FeeTextReadsAsCentsOrNothing)
{
    struct Case {
        const char* typed;
        std::optional<const char*> fee;
    };
    // Empty text or a lone dollar sign is a fee of zero, not an error. Halves of a cent round to
    // the even cent: 0.125 gives 0.12 and 0.135 gives 0.14, while 0.005 gives 0.00. Commas are
    // accepted where they group thousands, so "$1,250.5" reads as 1250.50.
    const Case cases[] = {
        {"", "0"},
        {"  \n", "0"},
        {"$", "0"},
        {"$1,250.5", "1250.50"},
        {" $ 20 ", "20.00"},
        {"1e3", "1000.00"},
        {"0.125", "0.12"},
        {"0.135", "0.14"},
        {"0.005", "0.00"},
        {"1,234,567", "1234567"},
        {"-5", std::nullopt},
        {"12 USD", std::nullopt},
        {"$-5", std::nullopt},
        // A decimal comma or commas that do not group thousands are refused, not dropped.
        {"12,50", std::nullopt},
        {"1,2,3", std::nullopt},
        {"1,25", std::nullopt},
        {"1,250,5", std::nullopt},
        {"1.250,50", std::nullopt},
        {",250", std::nullopt},
        {"1250,", std::nullopt},
        {"12,50.00", std::nullopt},
        {",", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto fee = QuoteSheetTotals::feeAmount(c.typed);
        if (c.fee)
            EXPECT_EQ(fee, sheetDecimal(*c.fee)) << c.typed;
        else
            EXPECT_EQ(fee, std::nullopt) << c.typed;
    }

    // A fee that reads as nothing leaves the total unknown and says so.
    QuoteSheet sheet;
    // Dropping the comma would turn 12.50 into a fee of 1250, so the text is refused and the total
    // stays empty.
    sheet.assemblyFeeText = "12,50";
    const QuoteSheetTotals totals = sheetTotals(sheet, twoCabinets());
    EXPECT_EQ(totals.assembly, std::nullopt);
    EXPECT_EQ(totals.total, std::nullopt);
    EXPECT_EQ(totals.errors, std::vector<std::string>{"Enter an assembly fee of zero or more."});
    EXPECT_EQ(booksBlocker(sheet), "Enter an assembly fee of zero or more.");
}

TEST(QuoteSheet, RateTextReadsAsAPercentFromZeroToHundred)
{
    struct Case {
        const char* typed;
        std::optional<const char*> rate;
    };
    // Both ends of the range are valid, and 100.01 is already too much. Unlike the fee, an empty
    // rate is refused rather than read as zero, and one percent sign at most is taken off.
    const Case cases[] = {{"6.25", "6.25"},     {"6.25%", "6.25"},      {" 5 %", "5"},        {"0", "0"},
                          {"100", "100"},       {"%", std::nullopt},    {"", std::nullopt},   {"100.01", std::nullopt},
                          {"-1", std::nullopt}, {"6,25", std::nullopt}, {"5%%", std::nullopt}};
    for (const Case& c : cases) {
        const auto rate = QuoteSheetTotals::percentage(c.typed);
        if (c.rate)
            EXPECT_EQ(rate, sheetDecimal(*c.rate)) << c.typed;
        else
            EXPECT_EQ(rate, std::nullopt) << c.typed;
    }
}

TEST(QuoteSheet, TaxRowFollowsThePictureTaxThenTheDraft)
{
    // The expected tax holds the label, the amount and a flag, which is false just for the draft
    // with neither tax nor exemption. An exemption's amount is zero, so its total is still known;
    // an empty amount means the rate doesn't read, and the total goes with it.
    struct Case {
        QuoteDraft draft;
        std::optional<QuoteSheet::PictureTax> custom;
        QuoteSheetTotals::Tax tax;
        std::optional<const char*> total;
    };
    QuoteDraft exempt = twoCabinets();
    exempt.setTaxExemption(BooksTaxExemption::unresolved("E1", std::nullopt));
    QuoteDraft uncoded = twoCabinets();
    uncoded.setTaxExemption(BooksTaxExemption::unresolved("", std::nullopt));
    QuoteDraft booksTax = twoCabinets();
    booksTax.setTax(BooksTax::unresolved("State", sheetDecimal("5"), std::nullopt));
    // The 5% tax on 200 is 10, giving 250; the picture's 6.25% is 12.50, giving 252.50. An
    // exemption without a code leaves out the brackets.
    const Case cases[] = {
        {twoCabinets(), std::nullopt, {"No sales tax", Decimal(), false}, "240"},
        {exempt, std::nullopt, {"Tax exempt (E1)", Decimal(), true}, "240"},
        {uncoded, std::nullopt, {"Tax exempt", Decimal(), true}, "240"},
        {booksTax, std::nullopt, {"State (5%)", booksTax.estimatedTax(), true}, "250"},
        // The picture tax takes the place of the exemption; a bad rate keeps the row, unpriced.
        {exempt, QuoteSheet::PictureTax{" ", "6.25"}, {"Sales tax (6.25%)", sheetDecimal("12.50"), true}, "252.50"},
        {exempt, QuoteSheet::PictureTax{"County", "x"}, {"County", std::nullopt, true}, std::nullopt},
    };
    for (const Case& c : cases) {
        QuoteSheet sheet;
        sheet.customTax = c.custom;
        const QuoteSheetTotals totals = sheetTotals(sheet, c.draft);
        EXPECT_EQ(totals.tax, c.tax) << c.tax.label;
        EXPECT_EQ(totals.total, c.total ? std::optional(sheetDecimal(*c.total)) : std::nullopt) << c.tax.label;
        // With no fee typed the assembly amount is zero, not empty; an empty one would make the
        // total unknown.
        EXPECT_EQ(totals.assembly, Decimal()) << c.tax.label;
    }
}

// Copy text read "Tax: Exempt (E1) … Estimated total: USD 240.00" under a picture asking $327.84.
TEST(QuoteSheet, TheTextSaysThePicturesTotalWhereThePictureAsksAnother)
{
    QuoteDraft exempt = twoCabinets();
    exempt.setTaxExemption(BooksTaxExemption::unresolved("E1", std::nullopt));
    struct Case {
        const char* name;
        std::optional<QuoteSheet::PictureTax> tax;
        const char* fee;
        std::optional<std::string> note;
    };
    // In the first case 7% of 200 is 14, and 200 + 40 + 14 + 75 = 329. Without the tax it is 315.
    // A fee of zero and no picture tax leave the picture and the text asking the same, so there is
    // no note.
    const Case cases[] = {
        {"tax and fee", QuoteSheet::PictureTax{"County", "7"}, "75",
         "Quote picture: County (7%) of USD 14.00 in place of the tax above, and an assembly fee of USD 75.00. Its "
         "total, USD 329.00, is the one the customer is asked for."},
        {"fee only", std::nullopt, "$75", "Quote picture: an assembly fee of USD 75.00. Its total, USD 315.00, is the "
                                          "one the customer is asked for."},
        {"a rate that doesn't read", QuoteSheet::PictureTax{"County", "x"}, "",
         "Quote picture: County in place of the tax above. Its total can't be worked out yet; the picture's total is "
         "the one the customer is asked for."},
        {"neither", std::nullopt, "0", std::nullopt},
    };
    for (const Case& c : cases) {
        QuoteSheet sheet;
        sheet.customTax = c.tax;
        sheet.assemblyFeeText = c.fee;
        const auto note = pictureTotalNote(sheet, exempt, "USD");
        EXPECT_EQ(note, c.note) << c.name;
        // Without a note there is nothing to paste back, so the import check is skipped.
        if (!note) continue;
        // Pasted back, the text is the quote it was, the note no part of it.
        const std::string text = exempt.plainText("USD", 2);
        // The text is imported without the note as the yardstick, so the check doesn't depend on
        // how much the importer reads from it.
        const QuoteTextImport alone = QuoteTextImport::read(text);
        const QuoteTextImport noted = QuoteTextImport::read(text + "\n\n" + *note);
        EXPECT_EQ(noted.lines.size(), alone.lines.size()) << c.name;
        EXPECT_EQ(noted.taxExemptionCode, alone.taxExemptionCode) << c.name;
        EXPECT_EQ(noted.shippingCharge, alone.shippingCharge) << c.name;
    }
}

TEST(QuoteSheet, DiscountsLabelAndBlockTheTotal)
{
    QuoteDraft percent = twoCabinets();
    percent.discount = QuoteDiscount{QuoteDiscount::Kind::percentage, sheetDecimal("10")};
    QuoteSheet sheet;
    sheet.customTax = maSalesPictureTax();
    const QuoteSheetTotals off = sheetTotals(sheet, percent);
    EXPECT_EQ(off.discountLabel, "Discount (10%)");
    EXPECT_EQ(off.discount, sheetDecimal("20"));
    // The discount comes off before tax: 6.25% of 180 is 11.25, where 200 would give 12.50. Adding
    // the 40 for delivery to 180 + 11.25 gives 231.25.
    EXPECT_EQ(off.tax.amount, sheetDecimal("11.25"));
    EXPECT_EQ(off.total, sheetDecimal("231.25"));

    // Too large a discount: subtotal kept, no tax amount, no total, and the errors in order.
    QuoteDraft large = twoCabinets();
    large.discount = QuoteDiscount{QuoteDiscount::Kind::amount, sheetDecimal("500")};
    // Rate and fee are made bad as well, so that all three errors appear together and their order
    // can be checked.
    sheet.customTax->percentageText = "101";
    sheet.assemblyFeeText = "-1";
    const QuoteSheetTotals broken = sheetTotals(sheet, large);
    // A fixed amount gets the bare label; the bracketed percentage belongs to the other kind of
    // discount.
    EXPECT_EQ(broken.discountLabel, "Discount");
    EXPECT_EQ(broken.subtotal, sheetDecimal("200"));
    EXPECT_EQ(broken.discount, std::nullopt);
    EXPECT_EQ(broken.total, std::nullopt);
    EXPECT_EQ(broken.errors,
              (std::vector<std::string>{"The discount is larger than the item subtotal.",
                                        "Enter a tax rate from 0 to 100%.", "Enter an assembly fee of zero or more."}));

    // A line without a rate leaves the amounts unknown without a word from the sheet.
    QuoteDraft unpriced = twoCabinets();
    unpriced.lines.front().rate.reset();
    // Rate and fee are valid again, so the missing line rate is the one reason left for the empty
    // amounts, and it adds no error.
    sheet.customTax->percentageText = "6.25";
    sheet.assemblyFeeText = "";
    const QuoteSheetTotals unknown = sheetTotals(sheet, unpriced);
    EXPECT_EQ(unknown.subtotal, std::nullopt);
    EXPECT_EQ(unknown.tax.amount, std::nullopt);
    EXPECT_EQ(unknown.total, std::nullopt);
    EXPECT_TRUE(unknown.errors.empty());
}

TEST(QuoteSheet, ContentIgnoresThePictureTax)
{
    QuoteSheet sheet;
    sheet.customTax = maSalesPictureTax();
    // A picture tax alone doesn't count as something entered, and neither does a project of only
    // white space.
    EXPECT_FALSE(hasContent(sheet));
    sheet.project = " \n";
    EXPECT_FALSE(hasContent(sheet));
    sheet.project = "Kitchen";
    EXPECT_TRUE(hasContent(sheet));
}

}  // namespace
}  // namespace tarnel
