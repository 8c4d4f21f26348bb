/*
 * Checks the text that goes on a quote picture and the data saved or sent along with it. A draft,
 * a sheet, company details, an optional salesperson and a date go into one make call, which yields
 * finished strings for the lines, totals, customer and facts. Other tests cover the quote built
 * with text in place of a picture, lenient reading of company and salesperson JSON, and the naming
 * of picture files. The small builders at the top fix quantity, currency and date so that the
 * expected strings stay constant.
 */
#include "core/pictures/PictureQuote.h"
#include "core/pictures/QuotePicture.h"

#include <nlohmann/json.hpp>

#include <set>

#include <gtest/gtest.h>

namespace tarnel {
namespace {

Decimal pictureDecimal(std::string_view text) { return Decimal::parse(text).value(); }

// Quantity is fixed at 2, so an expected amount is twice the printed rate.
QuoteDraftLine pictureLine(std::string id, std::string name, std::string sku, std::optional<Decimal> rate)
{
    return QuoteDraftLine{std::move(id), std::nullopt, std::move(name), std::move(sku), "Maple", "ea", 2, rate};
}

// The currency is CAD so that a test can tell the customer's currency from one passed in by the
// caller.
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
    // The amount is twice the printed rate. Doubling 100.004 first would give 200.008, which
    // rounds to 200.01 and would not agree with the 100.00 beside it.
    EXPECT_EQ(printed.lines[0],
              (QuotePicture::Line{"1", "Base 30", "SKU: B30", "Maple", "2", "ea", "100.00", "200.00", "B30"}));
    // The name equals the SKU here, so the SKU is not printed a second time under the title.
    EXPECT_EQ(printed.lines[1].detail, "");
    // With no name the SKU becomes the title, and the detail line still shows it.
    EXPECT_EQ(printed.lines[2].title, "F3");
    EXPECT_EQ(printed.lines[2].detail, "SKU: F3");
    EXPECT_EQ(printed.date, "Mar 05, 2025");
    // No discount, tax, delivery or assembly: only the subtotal row.
    EXPECT_EQ(printed.totals, (std::vector<QuotePicture::Row>{{"Sub Total", "212.00"}}));
    EXPECT_EQ(printed.total, (QuotePicture::Row{"Total", "212.00"}));

    // One line without a rate makes the subtotal and total unknown, shown as a dash, while amounts
    // that don't depend on it are still printed. An exemption gets a row although it is worth
    // 0.00, but an assembly fee of zero gets none.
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
    // A name of nothing but spaces counts as missing, so the Books customer is used.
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
    // Trimmed, the prospect is the draft's own customer, so the name is cleared and the customer
    // stays in the text.
    EXPECT_EQ(same.sheet.prospectName, "");
    // The filled-in number is kept while it still equals the sheet's number. Below, "Q-8" against
    // "Q-7" means the number differs, and it is dropped.
    EXPECT_EQ(same.filledInNumber, std::optional<std::string>("Q-7"));
    QuoteDraft expected = draft;
    // The location never appears in the expected text, with or without a customer.
    expected.setLocation(std::nullopt);
    EXPECT_EQ(same.text, expected.legacyText(std::string("CAD"), 2));  // the customer's currency

    sheet.prospectName = "Lee ";
    sheet.customTax = QuoteSheet::PictureTax{"County", "5"};
    const PictureQuote other = PictureQuote::make(draft, sheet, std::string("Q-8"), std::string("USD"));
    // Trimming serves the comparison alone: a name that differs is carried as typed, with its
    // trailing space.
    EXPECT_EQ(other.sheet.prospectName, "Lee ");
    EXPECT_FALSE(other.filledInNumber);
    QuoteDraft withoutCustomer = expected;
    withoutCustomer.setCustomer(std::nullopt);
    withoutCustomer.setTax(std::nullopt);
    EXPECT_EQ(other.text, withoutCustomer.legacyText(std::string("USD"), 2));
}

TEST(QuotePicture, CompanyLinesKeepRoomForTheContact)
{
    struct Case {
        const char* name;
        QuoteCompany company;
        std::vector<std::string> lines;
    };
    const std::string seven = "1\n2\n3\n4\n5\n6\n7";
    // The block holds six lines at most. Phone and email share one line and the website takes
    // another, so with both present the address is cut to four of its seven lines; with neither it
    // may use all six. Blank address lines are skipped before counting, and a contact part of only
    // white space leaves no separator behind.
    const Case cases[] = {
        {"blank and padded lines", {"Co", "Street\n \n  Town \nState", "", "", "", ""}, {"Street", "Town", "State"}},
        {"phone alone", {"Co", "Street", " 555 ", "\t", "", ""}, {"Street", "555"}},
        {"everything",
         {"Co", seven, "555", "a@b.example", " b.example ", ""},
         {"1", "2", "3", "4", "555 · a@b.example", "b.example"}},
        {"address alone", {"Co", seven, "", "", "", ""}, {"1", "2", "3", "4", "5", "6"}},
        {"nothing", {"Co", "", "", "", "", ""}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(pictureLines(c.company), c.lines) << c.name;
    EXPECT_EQ(pictureLines(QuoteCompany::brimmoral()).size(), 4u);
}

TEST(QuotePicture, CompanyDetailsReadLeniently)
{
    struct Case {
        const char* json;
        QuoteCompany company;
    };
    QuoteCompany noNote = QuoteCompany::brimmoral();
    noNote.note = "";
    QuoteCompany named = QuoteCompany::brimmoral();
    named.name = "Cabinets & Co";
    // A missing key, a null or a value of the wrong type leaves the default, and unknown keys are
    // ignored. An empty string is a real value: it clears the note instead of bringing the default
    // back. JSON that isn't an object throws.
    const Case cases[] = {
        {"{}", QuoteCompany::brimmoral()},
        {R"({"note":""})", noNote},
        {R"({"phone":5,"email":null,"name":"Cabinets & Co","other":1})", named},
    };
    for (const Case& c : cases) EXPECT_EQ(Json::parse(c.json).get<QuoteCompany>(), c.company) << c.json;
    EXPECT_ANY_THROW(Json::parse("[]").get<QuoteCompany>());
    EXPECT_EQ(Json(named).get<QuoteCompany>(), named);
}

TEST(QuotePicture, SalespersonIsCleanedAndNeedsAWayToReachThem)
{
    // Runs of white space inside a value become one space, besides the trimming at the ends.
    const SalesRep rep = SalesRep::cleaned("  Ada\t  Park\n", " 555  0100 ", "");
    EXPECT_EQ(rep, (SalesRep{"Ada Park", "555 0100", ""}));
    EXPECT_EQ(rep.firstName(), "Ada");
    EXPECT_EQ(SalesRep{}.firstName(), "");

    struct Case {
        const char* json;
        std::optional<SalesRep> rep;
    };
    const std::string longName(200, 'n');
    const Json longRep{{"name", longName + " x"}, {"email", "a@b.example"}};
    // A name alone gives no salesperson, and a phone stored as a number doesn't count as a phone.
    // A phone without a name is enough.
    const Case cases[] = {
        {R"({"name":"Bo"})", std::nullopt},
        {R"({"name":"Bo","phone":5})", std::nullopt},
        {R"({"phone":" 555\n0100 "})", SalesRep{"", "555 0100", ""}},
        {R"("Bo")", std::nullopt},
    };
    for (const Case& c : cases) {
        const Json json = Json::parse(c.json);
        EXPECT_EQ(SalesRep::read(&json), c.rep) << c.json;
    }
    // Names are cut to 120 characters, so the 200 n's and the x after them do not survive whole.
    EXPECT_EQ(SalesRep::read(&longRep)->name, std::string(120, 'n'));

    // The label goes on the first row that has something to say; later rows have an empty label.
    EXPECT_EQ(pictureRows(SalesRep{"", "", "a@b.example"}),
              (std::vector<QuotePicture::Row>{{"Sales Rep :", "a@b.example"}}));
    EXPECT_EQ(pictureRows(rep), (std::vector<QuotePicture::Row>{{"Sales Rep :", "Ada Park"}, {"", "555 0100"}}));
}

TEST(QuotePicture, FactsFollowTheDateProjectAndSalesperson)
{
    QuoteSheet sheet;
    // A project of only spaces adds no row, so the date stands alone.
    sheet.project = "  ";
    const QuoteDraft draft;
    EXPECT_EQ(picture(draft, sheet).facts(), (std::vector<QuotePicture::Row>{{"Quote Date :", "Mar 05, 2025"}}));
    sheet.project = " Kitchen ";
    const QuotePicture withRep = QuotePicture::make(draft, sheet, QuoteCompany::brimmoral(),
                                                    SalesRep{"Bo", "", "bo@b.example"}, "", marchFifth());
    EXPECT_EQ(
        withRep.facts(),
        (std::vector<QuotePicture::Row>{
            {"Quote Date :", "Mar 05, 2025"}, {"Project :", "Kitchen"}, {"Sales Rep :", "Bo"}, {"", "bo@b.example"}}));
}

TEST(QuotePicture, FileNamesShareTheFirstFreeNumber)
{
    struct Case {
        std::vector<std::string> names;
        std::set<std::string> taken;
        std::vector<std::string> chosen;
    };
    // One number serves the whole batch: when B.png alone is taken, A.png moves to (2) as well, so
    // the pages of one quote stay matched. Numbering starts at 2 and goes up until no name in the
    // batch is taken. A renamed file ends in ".png", whether it came with ".PNG" or with no
    // extension.
    const Case cases[] = {
        {{}, {"A.png"}, {}},
        {{"A.png", "B.png"}, {}, {"A.png", "B.png"}},
        {{"A.png", "B.png"}, {"B.png"}, {"A (2).png", "B (2).png"}},
        {{"A.png", "B.png"}, {"B.png", "A (2).png"}, {"A (3).png", "B (3).png"}},
        {{"Q.PNG"}, {"Q.PNG"}, {"Q (2).png"}},
        {{"Notes"}, {"Notes"}, {"Notes (2).png"}},
    };
    for (const Case& c : cases) {
        const auto taken = [&c](const std::string& name) { return c.taken.contains(name); };
        EXPECT_EQ(QuotePicture::uniqueFileNames(c.names, taken), c.chosen);
    }
}

}  // namespace
}  // namespace tarnel
