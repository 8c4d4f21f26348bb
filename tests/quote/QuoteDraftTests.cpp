/*
 * Fixes the arithmetic of a quote draft and the JSON form it is stored in. Money flows from
 * rounded line rates to the subtotal, then through discount and tax to the total, with shipping
 * added untaxed; cents are rounded at each stage, halves to even. A value that cannot be known,
 * such as a line without a rate or a discount that is not allowed, gives nullopt, which carries on
 * into the total. The stored-form tests check that writing and reading return the same draft and
 * that required keys are enforced.
 */
#include "QuoteTestSupport.h"

#include "core/common/StoredJson.h"
#include "core/common/TarnelError.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace tarnel {
namespace {

using quotetest::dec;
using quotetest::line;

TEST(QuoteDraftTotals, RateIsRoundedBeforeItIsMultiplied)
{
    struct Case {
        // Kept as text so that values such as 10.005, which a double cannot hold exactly, reach
        // the decimal type unchanged and the half cents are real.
        const char* rate;
        const char* quantity;
        const char* total;
    };
    // 0.125 becomes 0.12 before multiplying, so three cost 0.36; multiplying first would give
    // 0.375 and then 0.38. 10.005 goes down to 10.00 and 10.015 up to 10.02, since halves go to
    // the even cent.
    const Case cases[] = {{"0.125", "3", "0.36"}, {"10.005", "1", "10.00"}, {"10.015", "1", "10.02"}};
    for (const Case& row : cases) {
        EXPECT_EQ(line("1", "A", "A", dec(row.quantity), dec(row.rate)).lineTotal(), dec(row.total)) << row.rate;
    }
    // A line without a rate has no total, which is not the same as a total of 0.
    EXPECT_EQ(line("1", "A", "A", 1, std::nullopt).lineTotal(), std::nullopt);
}

TEST(QuoteDraftTotals, DiscountAmounts)
{
    using Kind = QuoteDiscount::Kind;
    struct Case {
        Kind kind;
        const char* value;
        const char* subtotal;
        // nullopt marks a discount that cannot be applied to this subtotal.
        std::optional<Decimal> amount;
    };
    // 15 % of 33.33 is 4.9995, rounded to 5.00. An amount is rounded before it is compared: 99.995
    // becomes 100.00 and just fits a subtotal of 100.00. Both limits are inclusive, so 100 % or 80
    // off 80 is allowed, while 100.01 % or 80.01 is not. Negative amounts and negative subtotals
    // give no discount.
    const Case cases[] = {
        {Kind::percentage, "15", "33.33", dec("5.00")},   {Kind::amount, "99.995", "100.00", dec("100.00")},
        {Kind::amount, "150", "100.00", std::nullopt},     {Kind::percentage, "100.5", "100", std::nullopt},
        {Kind::percentage, "100", "80", dec("80")},        {Kind::percentage, "100.01", "80", std::nullopt},
        {Kind::amount, "80", "80", dec("80")},             {Kind::amount, "80.01", "80", std::nullopt},
        {Kind::amount, "-1", "80", std::nullopt},          {Kind::amount, "1", "-5", std::nullopt},
    };
    for (const Case& row : cases) {
        EXPECT_EQ((QuoteDiscount{row.kind, dec(row.value)}.amount(dec(row.subtotal))), row.amount) << row.value;
    }
    // Not-a-number gives no amount, so it cannot spread into the totals.
    EXPECT_EQ((QuoteDiscount{Kind::amount, Decimal::nan()}.amount(10)), std::nullopt);
    // A percentage keeps its digits and gains a percent sign; an amount is written with two
    // decimals. The sign is what tells the two kinds apart in the text.
    EXPECT_EQ((QuoteDiscount{Kind::percentage, dec("7.5")}.zohoValue()), "7.5%");
    EXPECT_EQ((QuoteDiscount{Kind::amount, dec("7.5")}.zohoValue()), "7.50");
}

TEST(QuoteDraftTotals, TaxOnTheDiscountedSubtotalShippingUntaxed)
{
    // 200.00 less 20.00 is 180.00, and 6.625 % of that is 11.925, rounded to 11.92. Shipping of
    // 49.995 becomes 50.00 and joins only after the tax: 180.00 + 50.00 = 230.00 before tax and
    // 241.92 in all. Taxing the shipping as well would give a higher tax.
    QuoteDraft draft({line("1", "A", "A", 1, dec("200.00"))}, std::nullopt, quotetest::tax("1", "T", dec("6.625")),
                     std::nullopt, dec("49.995"), std::nullopt, std::nullopt,
                     QuoteDiscount{QuoteDiscount::Kind::amount, 20});
    EXPECT_EQ(draft.subtotal(), dec("200.00"));
    EXPECT_EQ(draft.discountAmount(), dec("20.00"));
    EXPECT_EQ(draft.discountedSubtotal(), dec("180.00"));
    EXPECT_EQ(draft.estimatedTax(), dec("11.92"));
    EXPECT_EQ(draft.preTaxTotal(), dec("230.00"));
    EXPECT_EQ(draft.total(), dec("241.92"));
    EXPECT_EQ(draft.itemCount(), 1);
}

// Half cents through every total, each rounded halves to even: the line (its rate first), the
// discount, the tax at several rates, and the tax switched off by no tax or an exemption.
TEST(QuoteDraftTotals, HalfCentsRoundToEvenThroughEveryTotal)
{
    using Kind = QuoteDiscount::Kind;
    // The expected amounts are written out for each stage, so a failure shows where the rounding
    // went wrong, not only that the total is off.
    struct Case {
        const char* name;
        const char* rate;
        const char* quantity;
        std::optional<QuoteDiscount> discount;
        std::optional<const char*> taxRate;  // none: no tax on the quote
        bool exempt;
        const char* subtotal;
        const char* discountAmount;
        const char* tax;
        const char* total;
    };
    // 5 % of 10.50 is 0.525, down to 0.52, while 5 % of 10.70 is 0.535, up to 0.54. In the
    // discount rows, 5 % of 10.30 is 0.515, rounded to 0.52, which leaves 9.78; its tax of 0.489
    // becomes 0.49 and the total 10.27. With a rate of 1.005 and a quantity of 2, the subtotal is
    // 2.00 and not 2.01, because the rate is rounded first.
    const Case cases[] = {
        {"tax half cent down to even", "10.50", "1", std::nullopt, "5", false, "10.50", "0", "0.52", "11.02"},
        {"tax half cent up to even", "10.70", "1", std::nullopt, "5", false, "10.70", "0", "0.54", "11.24"},
        {"8.25 % half cent down", "2.00", "1", std::nullopt, "8.25", false, "2.00", "0", "0.16", "2.16"},
        {"8.25 % half cent up", "6.00", "1", std::nullopt, "8.25", false, "6.00", "0", "0.50", "6.50"},
        {"6.625 % half cent", "4.00", "1", std::nullopt, "6.625", false, "4.00", "0", "0.26", "4.26"},
        {"8.875 % half cent", "4.00", "1", std::nullopt, "8.875", false, "4.00", "0", "0.36", "4.36"},
        {"7.5 % half cent", "1.00", "1", std::nullopt, "7.5", false, "1.00", "0", "0.08", "1.08"},
        {"12.5 % half cent", "0.20", "1", std::nullopt, "12.5", false, "0.20", "0", "0.02", "0.22"},
        {"zero rate", "10.50", "1", std::nullopt, "0", false, "10.50", "0", "0", "10.50"},
        {"rate half cent up before tax", "2.675", "1", std::nullopt, "10", false, "2.68", "0", "0.27", "2.95"},
        {"rate half cent down before tax", "1.005", "2", std::nullopt, "5", false, "2.00", "0", "0.10", "2.10"},
        {"quantity makes the half cent", "0.05", "2.5", std::nullopt, "20", false, "0.12", "0", "0.02", "0.14"},
        {"tax on a halved subtotal", "21.00", "1", QuoteDiscount{Kind::percentage, dec("50")}, "5", false, "21.00",
         "10.50", "0.52", "11.02"},
        {"percentage discount half cent down", "10.10", "1", QuoteDiscount{Kind::percentage, dec("5")}, "5", false,
         "10.10", "0.50", "0.48", "10.08"},
        {"percentage discount half cent up", "10.30", "1", QuoteDiscount{Kind::percentage, dec("5")}, "5", false,
         "10.30", "0.52", "0.49", "10.27"},
        {"amount discount half cent", "10.00", "1", QuoteDiscount{Kind::amount, dec("0.015")}, "5", false, "10.00",
         "0.02", "0.50", "10.48"},
        {"no tax", "10.50", "1", std::nullopt, std::nullopt, false, "10.50", "0", "0", "10.50"},
        {"exempt", "10.50", "1", std::nullopt, "5", true, "10.50", "0", "0", "10.50"},
        {"exempt with a discount", "10.30", "1", QuoteDiscount{Kind::percentage, dec("5")}, "5", true, "10.30",
         "0.52", "0", "9.78"},
    };
    for (const Case& row : cases) {
        std::optional<BooksTax> tax;
        if (row.taxRate) tax = quotetest::tax("1", "T", dec(*row.taxRate));
        std::optional<BooksTaxExemption> exemption;
        // Exempt rows pass a tax and an exemption together; the exemption must win and bring the
        // tax to 0.
        if (row.exempt) exemption = BooksTaxExemption{"2", "E", "", "", std::nullopt};
        const QuoteDraft draft({line("1", "A", "A", dec(row.quantity), dec(row.rate))}, std::nullopt, tax, exemption,
                               0, std::nullopt, std::nullopt, row.discount);
        EXPECT_EQ(draft.subtotal(), dec(row.subtotal)) << row.name;
        EXPECT_EQ(draft.discountAmount(), dec(row.discountAmount)) << row.name;
        EXPECT_EQ(draft.discountedSubtotal(), dec(row.subtotal) - dec(row.discountAmount)) << row.name;
        EXPECT_EQ(draft.estimatedTax(), dec(row.tax)) << row.name;
        // Shipping is 0 in these rows, so the total before tax equals the discounted subtotal.
        EXPECT_EQ(draft.preTaxTotal(), dec(row.subtotal) - dec(row.discountAmount)) << row.name;
        EXPECT_EQ(draft.total(), dec(row.total)) << row.name;
    }
}

TEST(QuoteDraftTotals, MissingRateAndEmptyQuote)
{
    // An empty quote is worth 0, not unknown, so shipping alone makes the total: 10.005 rounds to
    // 10.00.
    QuoteDraft empty;
    empty.setTax(quotetest::tax("1", "T", dec("5")));
    empty.shippingCharge = dec("10.005");
    EXPECT_EQ(empty.subtotal(), 0);
    EXPECT_EQ(empty.estimatedTax(), 0);
    EXPECT_EQ(empty.total(), dec("10.00"));
    // A discount of 1 exceeds the subtotal of 0 and so has no amount. The total is then unknown
    // too, instead of quietly ignoring the discount.
    empty.discount = QuoteDiscount{QuoteDiscount::Kind::amount, 1};
    EXPECT_EQ(empty.discountAmount(), std::nullopt);
    EXPECT_EQ(empty.total(), std::nullopt);

    // One line without a rate makes the subtotal unknown, and with it the discount amount, even
    // though no discount is set. Without a tax the estimated tax is still 0, and the item count
    // needs no rates: 2 + 0.5 = 2.5.
    QuoteDraft unrated({line("1", "A", "A", 2, dec("1")), line("2", "B", "B", dec("0.5"), std::nullopt)});
    EXPECT_EQ(unrated.subtotal(), std::nullopt);
    EXPECT_EQ(unrated.discountAmount(), std::nullopt);
    EXPECT_EQ(unrated.total(), std::nullopt);
    EXPECT_EQ(unrated.estimatedTax(), 0);
    EXPECT_EQ(unrated.itemCount(), dec("2.5"));
    // Once a tax is set, its amount depends on the unknown subtotal and becomes unknown as well.
    unrated.setTax(quotetest::tax("1", "T", dec("5")));
    EXPECT_EQ(unrated.estimatedTax(), std::nullopt);
    unrated.setTax(quotetest::tax("1", "T", std::nullopt));
    EXPECT_EQ(unrated.estimatedTax(), std::nullopt);
}

TEST(QuoteDraftStoredForm, RoundTripsAndReadsOptionalKeysAsAbsent)
{
    // Fills in optional fields first, so the round trip covers them too. The Books reference has
    // an empty number, which must come back as empty and not as a missing reference.
    QuoteDraft draft = quotetest::sampleQuote();
    draft.crmDealID = "77";
    draft.designLink = DesignLink{"abc", "Kitchen", true, BooksQuoteReference{"9", "QT-9"}};
    draft.booksQuote = BooksQuoteReference{"9", ""};
    draft.lines[0].booksItemID = "55";
    const Json stored = draft;
    EXPECT_EQ(stored.get<QuoteDraft>(), draft);
    EXPECT_EQ(stored["lines"][0]["quantity"], 2);
    // An optional without a value leaves its key out instead of writing null.
    EXPECT_FALSE(stored["lines"][1].contains("booksItemID"));

    Json bare = stored;
    // Reading must accept a form that lacks these keys and leave the fields without a value.
    for (const char* key : {"designLink", "booksQuote", "priceList", "discount"}) bare.erase(key);
    const auto read = bare.get<QuoteDraft>();
    EXPECT_EQ(read.designLink, std::nullopt);
    EXPECT_EQ(read.discount, std::nullopt);

    // These two have no default on reading: a form without them is refused instead of being read
    // as free shipping or an empty quote.
    for (const char* key : {"shippingCharge", "lines"}) {
        Json missing = stored;
        missing.erase(key);
        EXPECT_THROW(missing.get<QuoteDraft>(), stored::StoredFormError) << key;
    }
    Json badKind = stored;
    // An unknown kind must throw, since falling back to either kind would change the price.
    badKind["discount"]["kind"] = "percent";
    EXPECT_THROW(badKind.get<QuoteDraft>(), stored::StoredFormError);
}

// Reading keeps what was written, even a tax with an exemption, which no setter would allow.
TEST(QuoteDraftStoredForm, ReadingRunsNoSetterRule)
{
    Json stored = QuoteDraft({}, quotetest::customer(), quotetest::tax("1", "T", 5));
    // The exemption is written straight into the JSON because setting a tax on a draft removes its
    // exemption. The deal id is added the same way, and reading must keep both.
    stored["taxExemption"] = BooksTaxExemption{"2", "E", "", "", std::nullopt};
    stored["crmDealID"] = "12";
    const auto read = stored.get<QuoteDraft>();
    EXPECT_TRUE(read.tax() && read.taxExemption());
    EXPECT_EQ(read.crmDealID, "12");
    EXPECT_EQ(read.estimatedTax(), 0);
}

TEST(QuoteDraftStoredForm, DecimalsCompareByValue)
{
    // 2 equals 2.00 and 1.5 equals 1.50, so a different number of trailing zeros does not make a
    // line count as changed. SKUs are compared with case, so "A" and "a" differ.
    EXPECT_EQ(line("1", "A", "A", 2, dec("1.5")), line("1", "A", "A", dec("2.00"), dec("1.50")));
    EXPECT_NE(line("1", "A", "A", 2, dec("1.5")), line("1", "a", "A", 2, dec("1.5")));
}

}  // namespace
}  // namespace tarnel
