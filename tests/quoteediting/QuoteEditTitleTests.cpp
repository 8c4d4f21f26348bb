/*
 * Checks the one short title that QuoteEditTitle::describe gives to the step from one quote state
 * to the next. Two tests run tables of before and after drafts, one for line changes and one for
 * choices such as customer, discount or tax. The last test passes the same draft on both sides and
 * varies only the sheets that follow it, so the title has to come from the sheet. Where several
 * things differ at once, the expected title shows which one takes precedence.
 */
#include "core/quoteediting/QuoteEditTitle.h"

#include "quote/QuoteTestSupport.h"

#include <gtest/gtest.h>

namespace tarnel {
namespace {

using quotetest::dec;
using quotetest::line;

QuoteDraft withLines(std::vector<QuoteDraftLine> lines) { return QuoteDraft(std::move(lines)); }

TEST(QuoteEditTitle, NamesLineChanges)
{
    const QuoteDraftLine b12 = line("12", "B12", "Base 12", 1, dec("100"));
    const QuoteDraftLine b30 = line("30", "B30", "Base 30", 2, dec("150"));
    const QuoteDraftLine named = line("7", "", "Filler strip", 1, dec("10"));
    const QuoteDraftLine w = line("40", "W3030", "Wall", 1, dec("90"));
    // Each variant is a copy that keeps its line ID, and the cases expect it to be titled as an
    // edit of that line. b30More changes both quantity and rate, and its title names the quantity,
    // so quantity comes before rate.
    QuoteDraftLine b30More = b30;
    b30More.quantity = 3;
    b30More.rate = dec("140");
    QuoteDraftLine b30Rate = b30;
    b30Rate.rate = std::nullopt;
    QuoteDraftLine b30Mapped = b30;
    b30Mapped.booksItemID = "3030";
    QuoteDraftLine b12More = b12;
    b12More.quantity = 5;

    struct Case {
        std::vector<QuoteDraftLine> before, after;
        std::string title;
    };
    // Additions count quantities: going from one B12 to five B12 and two B30 is 7 - 1 = 6 items.
    // Removals count lines instead, so losing b12 and w reads as 2 lines. When one line goes and a
    // different one comes, neither an added nor a removed title fits and the general one is used.
    const Case cases[] = {
        {{}, {b12}, "Added B12"},
        // Added items are counted as the quote counts them: B30's line holds two.
        {{}, {b12, b30, w}, "Added 4 items"},
        {{b12}, {b12More, b30}, "Added 6 items"},
        {{b30}, {b30, b12}, "Added B12"},
        {{b12, b30}, {}, "Removed every line"},
        {{b12, b30, w, named, b30Mapped}, {b30, named, b30Mapped}, "Removed 2 lines"},
        {{b12, b30}, {b12}, "Removed B30"},
        {{b12}, {b30}, "Changed the lines"},
        {{b12, b30}, {b30, b12}, "Reordered the lines"},
        {{b30}, {b30More}, "Changed B30 quantity"},
        {{b30}, {b30Rate}, "Changed B30 rate"},
        {{b30}, {b30Mapped}, "Edited B30"},
        {{}, {named}, "Added Filler strip"},
        {{b12, b30}, {b12More, b30More}, "Changed 2 lines"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(QuoteEditTitle::describe(withLines(c.before), withLines(c.after)), c.title);
    }
}

TEST(QuoteEditTitle, NamesTheFirstChoiceThatChanged)
{
    const QuoteDraft empty;
    // Starts from a fresh draft each time, so a draft built here differs from the empty one only
    // by what the lambda sets.
    auto with = [](auto change) {
        QuoteDraft draft;
        change(draft);
        return draft;
    };
    const QuoteDraft customer = with([](QuoteDraft& d) { d.setCustomer(quotetest::customer("1", "Ada Byrne")); });
    const QuoteDraft company = with([](QuoteDraft& d) {
        BooksQuoteCustomer c = quotetest::customer("2", "");
        c.company = "Byrne Kitchens";
        d.setCustomer(c);
    });
    const QuoteDraft amount = with([](QuoteDraft& d) { d.discount = QuoteDiscount{QuoteDiscount::Kind::amount, 5}; });
    const QuoteDraft percent5 = with([](QuoteDraft& d) {
        d.discount = QuoteDiscount{QuoteDiscount::Kind::percentage, 5};
    });
    const QuoteDraft percent10 = with([](QuoteDraft& d) {
        d.discount = QuoteDiscount{QuoteDiscount::Kind::percentage, 10};
    });
    const QuoteDraft priceList = with([](QuoteDraft& d) {
        d.priceList = BooksPriceList{"9", "Contractor", std::nullopt, true, true};
    });
    const QuoteDraft shipping = with([](QuoteDraft& d) { d.shippingCharge = 40; });
    const QuoteDraft taxed = with([](QuoteDraft& d) { d.setTax(quotetest::tax("1", "MA", dec("6.25"))); });
    // Only the exemption call sets this draft apart from the taxed one, and the table expects that
    // step to be titled as a tax change.
    const QuoteDraft exempt = with([](QuoteDraft& d) {
        d.setTax(quotetest::tax("1", "MA", dec("6.25")));
        d.setTaxExemption(BooksTaxExemption{"5", "RESALE", "", "", std::nullopt});
    });
    const QuoteDraft located =
        with([](QuoteDraft& d) { d.location = BooksLocation{"6", "Shop", "active", "", std::nullopt, std::nullopt}; });
    const QuoteDraft deal = with([](QuoteDraft& d) { d.crmDealID = "77"; });
    const QuoteDraft linked = with([](QuoteDraft& d) { d.booksQuote = BooksQuoteReference{"1", "EST-1"}; });

    struct Case {
        // The cases hold references, not copies, so the drafts above must outlive the table.
        const QuoteDraft& before;
        const QuoteDraft& after;
        std::optional<std::string> title;
    };
    // A discount that changes kind counts as a new choice, while 5 to 10 percent is a change of
    // the same one. A Books link has no title of its own and gets the general one; two equal
    // drafts give no title at all.
    const Case cases[] = {
        {empty, customer, "Chose Ada Byrne"},
        {empty, company, "Chose Byrne Kitchens"},
        {customer, empty, "Removed the customer"},
        {empty, amount, "Chose a discount"},
        {amount, percent5, "Chose a discount"},
        {percent5, percent10, "Changed the discount"},
        {percent5, empty, "Removed the discount"},
        {empty, priceList, "Chose Contractor"},
        {priceList, empty, "Removed the price list"},
        {empty, shipping, "Changed shipping"},
        {empty, taxed, "Changed the tax"},
        {taxed, exempt, "Changed the tax"},
        {empty, located, "Changed the location"},
        {empty, deal, "Changed the deal"},
        {empty, linked, "Edited the quote"},
        {empty, empty, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title.value_or("none"));
        EXPECT_EQ(QuoteEditTitle::describe(c.before, c.after), c.title);
    }
}

TEST(QuoteEditTitle, NamesTheFirstPictureDetailThatChanged)
{
    const QuoteDraft draft;
    // Phone and project both differ from the default sheet, and the title names the phone, so it
    // is looked at before the project.
    QuoteSheet phoneAndProject;
    phoneAndProject.phone = "555";
    phoneAndProject.project = "Kitchen";
    QuoteSheet taxed;
    taxed.customTax = QuoteSheet::PictureTax{"MA Sales Tax", "6.25"};
    QuoteSheet fee;
    fee.assemblyFeeText = "40";
    EXPECT_EQ(QuoteEditTitle::describe(draft, draft, {}, phoneAndProject), "Edited the phone");
    EXPECT_EQ(QuoteEditTitle::describe(draft, draft, {}, taxed), "Changed the picture tax");
    EXPECT_EQ(QuoteEditTitle::describe(draft, draft, {}, fee), "Edited the assembly fee");
}

}  // namespace
}  // namespace tarnel
