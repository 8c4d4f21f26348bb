#include "core/pictures/QuoteSheetTotals.h"

#include <gtest/gtest.h>

namespace tarnel {
namespace {

Decimal sheetDecimal(std::string_view text) { return Decimal::parse(text).value(); }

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
    sheet.customTax->percentageText = "120";
    sheet.assemblyFeeText = "x";
    const QuoteSheetTotals broken = sheetTotals(sheet, twoCabinets());
    EXPECT_EQ(broken.total, std::nullopt);
    EXPECT_EQ(broken.errors,
              (std::vector<std::string>{"Enter a tax rate from 0 to 100%.", "Enter an assembly fee of zero or more."}));
}

}  // namespace
}  // namespace tarnel
