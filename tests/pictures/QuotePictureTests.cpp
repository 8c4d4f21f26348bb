#include "core/pictures/PictureQuote.h"
#include "core/pictures/QuotePicture.h"

#include <gtest/gtest.h>

namespace tarnel {
namespace {

Decimal pictureDecimal(std::string_view text) { return Decimal::parse(text).value(); }

QuoteDraftLine pictureLine(std::string id, std::string name, std::string sku, std::optional<Decimal> rate)
{
    return QuoteDraftLine{std::move(id), std::nullopt, std::move(name), std::move(sku), "Maple", "ea", 2, rate};
}

BooksQuoteCustomer pictureCustomer(std::string name)
{
    return BooksQuoteCustomer{"9",  std::move(name), "",           "active",    "CAD",
                              true, std::nullopt,    std::nullopt, std::nullopt};
}

// 5 March 2025, noon in UTC: the same day in every zone the tests run in.
Date marchFifth() { return Date::fromUnixSeconds(1741176000); }

QuotePicture picture(const QuoteDraft& draft, const QuoteSheet& sheet = {})
{
    return QuotePicture::make(draft, sheet, QuoteCompany::brimmoral(), std::nullopt, "", marchFifth());
}

TEST(QuotePicture, PrintsTheLinesAndOnlyTheTotalsRowsThatApply)
{
    QuoteDraft draft({pictureLine("1", "Base 30", "B30", pictureDecimal("100.004")), pictureLine("2", "W12", "W12", 5),
                      pictureLine("3", "", "F3", 1)});
    const QuotePicture printed = picture(draft);
    ASSERT_EQ(printed.lines.size(), 3u);
    EXPECT_EQ(printed.lines[0],
              (QuotePicture::Line{"1", "Base 30", "SKU: B30", "Maple", "2", "ea", "100.00", "200.00", "B30"}));
    EXPECT_EQ(printed.lines[1].detail, "");
    EXPECT_EQ(printed.lines[2].title, "F3");
    EXPECT_EQ(printed.lines[2].detail, "SKU: F3");
    EXPECT_EQ(printed.date, "Mar 05, 2025");
    // No discount, tax, delivery or assembly: only the subtotal row.
    EXPECT_EQ(printed.totals, (std::vector<QuotePicture::Row>{{"Sub Total", "212.00"}}));
    EXPECT_EQ(printed.total, (QuotePicture::Row{"Total", "212.00"}));

    draft.lines.push_back(pictureLine("4", "Filler", "", std::nullopt));
    draft.setTaxExemption(BooksTaxExemption{"5", "RESALE", "", "customer", std::nullopt});
    draft.shippingCharge = 40;
    QuoteSheet sheet;
    sheet.assemblyFeeText = "0";
    const QuotePicture unpriced = picture(draft, sheet);
    EXPECT_EQ(unpriced.lines[3].rate, "—");
    EXPECT_EQ(unpriced.lines[3].amount, "—");
    EXPECT_EQ(unpriced.totals, (std::vector<QuotePicture::Row>{
                                   {"Sub Total", "—"}, {"Tax exempt (RESALE)", "0.00"}, {"Delivery", "40.00"}}));
    EXPECT_EQ(unpriced.total.value, "—");
}

TEST(QuotePicture, NamesTheProspectOrElseTheBooksCustomer)
{
    QuoteDraft draft;
    draft.setCustomer(pictureCustomer("Ada Park"));
    QuoteSheet sheet;
    sheet.prospectName = "   ";
    sheet.phone = " 555 0100\n";
    sheet.number = " Q-7 ";
    EXPECT_EQ(picture(draft, sheet).customer, "Ada Park");
    EXPECT_EQ(picture(draft, sheet).phone, "555 0100");
    EXPECT_EQ(picture(draft, sheet).number, "Q-7");
    EXPECT_EQ(picture(QuoteDraft{}, sheet).customer, "");
    sheet.prospectName = " Lee ";
    EXPECT_EQ(picture(draft, sheet).customer, "Lee");
    QuoteCompany company = QuoteCompany::brimmoral();
    company.note = " Thank you.\n";
    EXPECT_EQ(QuotePicture::make(draft, sheet, company, std::nullopt, "", marchFifth()).note, "Thank you.");
}

TEST(PictureQuote, CarriesTheProspectInsteadOfAnotherBooksCustomer)
{
    QuoteDraft draft({pictureLine("1", "Base 30", "B30", 100)});
    draft.setCustomer(pictureCustomer("Ada Park"));
    draft.setLocation(BooksLocation{"601", "Millbrook", "active", "warehouse", true, std::nullopt});
    draft.setTax(BooksTax{"401", "MA Sales Tax", pictureDecimal("6.25"), "tax", "active", std::nullopt, std::nullopt});

    QuoteSheet sheet;
    sheet.prospectName = " Ada Park ";
    sheet.number = "Q-7";
    const PictureQuote same = PictureQuote::make(draft, sheet, std::string("Q-7"));
    EXPECT_EQ(same.sheet.prospectName, "");
    EXPECT_EQ(same.filledInNumber, std::optional<std::string>("Q-7"));
    QuoteDraft expected = draft;
    expected.setLocation(std::nullopt);
    EXPECT_EQ(same.text, expected.legacyText(std::string("CAD"), 2));  // the customer's currency

    sheet.prospectName = "Lee ";
    sheet.customTax = QuoteSheet::PictureTax{"County", "5"};
    const PictureQuote other = PictureQuote::make(draft, sheet, std::string("Q-8"), std::string("USD"));
    EXPECT_EQ(other.sheet.prospectName, "Lee ");
    EXPECT_FALSE(other.filledInNumber);
    QuoteDraft withoutCustomer = expected;
    withoutCustomer.setCustomer(std::nullopt);
    withoutCustomer.setTax(std::nullopt);
    EXPECT_EQ(other.text, withoutCustomer.legacyText(std::string("USD"), 2));
}

}  // namespace
}  // namespace tarnel
