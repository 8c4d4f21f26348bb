/*
 * Checks quote text in both directions: QuoteDraft writes it in three layouts (plain, simple and
 * legacy), and the one reader, QuoteTextImport::read, turns each layout back into lines, customer,
 * tax, shipping and discount. One sample draft and three literal texts serve both halves, so a
 * change to a layout has to hold for writing and for reading. Refusals are compared by their
 * complete message, which importFailure takes from the thrown TarnelError. Several tests build a
 * draft, write it and read it back, to show that odd names, units and descriptions survive the
 * trip.
 */
#include "QuoteTestSupport.h"

#include "core/common/TarnelError.h"
#include "core/quote/QuoteTextImport.h"

#include <gtest/gtest.h>

namespace tarnel {
namespace {

using quotetest::dec;
using quotetest::sampleQuote;

// The literal starts right after the parenthesis and ends right before the closing one, so the
// text has no line break at either end. An item without a unit goes straight from its quantity to
// the multiplication sign, as item 2 does.
constexpr std::string_view currentExample = R"(Quote
Customer: Sample Customer
Currency: USD
Location: Showroom
Price list: Retail (rates preserved)

Items:
1. B24 — Base cabinet 24 in: 2 ea × 189.50 = 379.00
2. W3030 — Wall cabinet 30 x 30 in: 1 × 142.25 = 142.25
   Shaker door
   Soft-close hinges

Subtotal: USD 521.25
Discount: 50.00
Tax (Sales Tax, 6.25%): USD 29.45
Shipping: USD 75.00
Estimated total: USD 575.70)";

// This layout leaves out units, item numbers and the currency line, so a reader can learn the
// currency only from the dollar signs. The line total appears for quantity 2 (2 × 189.50 = 379.00)
// but not for quantity 1, where it would equal the rate.
constexpr std::string_view simpleExample = R"(Quote for Sample Customer
Location: Showroom

2 × B24 — Base cabinet 24 in @ $189.50 = $379.00
1 × W3030 — Wall cabinet 30 x 30 in @ $142.25
   Shaker door
   Soft-close hinges

Subtotal: $521.25
Discount: 50.00
Tax (Sales Tax, 6.25%): $29.45
Shipping: $75.00
Total: $575.70)";

// Every description line is indented now, so a description line can never pass for an item.
constexpr std::string_view legacyExample = R"(Quote
Customer: Sample Customer
Currency: USD
Location: Showroom
Price list: Retail (rates preserved)

Items:
1. B24 — Base cabinet 24 in | Qty 2 ea | Rate USD 189.50 | Line total USD 379.00
2. W3030 — Wall cabinet 30 x 30 in | Qty 1 | Rate USD 142.25 | Line total USD 142.25
   Shaker door
   Soft-close hinges

Subtotal: USD 521.25
Discount: 50.00
Tax (Sales Tax, 6.25%): USD 29.45
Shipping: USD 75.00
Estimated total: USD 575.70)";

// Returns the refusal message, or a fixed text when the read succeeds, so that an unexpected
// success shows up as a plain mismatch. Exceptions of other types pass through and fail the test
// themselves.
std::string importFailure(std::string_view text)
{
    try {
        QuoteTextImport::read(text);
    } catch (const TarnelError& error) {
        return error.what();
    }
    return "no failure";
}

void expectSampleLines(const QuoteTextImport& read, bool withUnits)
{
    // Asserted rather than expected, because the loop below indexes both lines.
    ASSERT_EQ(read.lines.size(), 2u);
    const QuoteDraft sample = sampleQuote();
    for (std::size_t index = 0; index < 2; ++index) {
        const QuoteDraftLine& got = read.lines[index];
        const QuoteDraftLine& want = sample.lines[index];
        EXPECT_EQ(got.sku, want.sku);
        EXPECT_EQ(got.name, want.name);
        EXPECT_EQ(got.unit, withUnits ? want.unit : "");
        EXPECT_EQ(got.quantity, want.quantity);
        EXPECT_EQ(got.rate, want.rate);
        EXPECT_EQ(got.description, want.description);
        // The text carries no line or Books item IDs: the reader makes its own line IDs with this
        // prefix and leaves the Books ID empty until something matches the line to an item.
        EXPECT_TRUE(got.sourceItemID.starts_with("import-")) << got.sourceItemID;
        EXPECT_EQ(got.booksItemID, std::nullopt);
    }
}

// Checks only what the three layouts have in common. The price list is left out because the simple
// layout doesn't write it.
void expectSampleTotals(const QuoteTextImport& read)
{
    EXPECT_EQ(read.customerName, "Sample Customer");
    EXPECT_EQ(read.currencyCode, "USD");
    EXPECT_EQ(read.locationName, "Showroom");
    EXPECT_EQ(read.taxName, "Sales Tax");
    EXPECT_EQ(read.taxPercentage, dec("6.25"));
    EXPECT_EQ(read.taxExemptionCode, std::nullopt);
    EXPECT_EQ(read.shippingCharge, 75);
    EXPECT_EQ(read.discount, (QuoteDiscount{QuoteDiscount::Kind::amount, 50}));
}

TEST(QuoteTextWriting, WorkedExamplesByteForByte)
{
    const QuoteDraft sample = sampleQuote();
    EXPECT_EQ(sample.subtotal(), dec("521.25"));
    EXPECT_EQ(sample.estimatedTax(), dec("29.45"));
    EXPECT_EQ(sample.total(), dec("575.70"));
    // No currency is passed, yet the text says USD, so the code comes from the draft itself. The
    // bare quote further down, which keeps only the lines, shows the opposite case.
    EXPECT_EQ(sample.plainText(std::nullopt, 2), currentExample);
    EXPECT_EQ(sample.simpleText(std::nullopt), simpleExample);
    EXPECT_EQ(sample.legacyText(std::nullopt, 2), legacyExample);
}

// Every layout writes a percentage discount as its text alone; a text copied by an earlier build,
// with the amount beside the percentage, still reads back as that percentage.
TEST(QuoteTextWriting, APercentageDiscountIsItsTextAloneAndBothFormsReadBack)
{
    QuoteDraft sample = sampleQuote();
    sample.discount = QuoteDiscount{QuoteDiscount::Kind::percentage, 10};
    const std::string plain = sample.plainText("USD", 2);
    const std::string simple = sample.simpleText("USD");
    const std::string legacy = sample.legacyText("USD", 2);
    // The line breaks on both sides of the searched text prove that nothing follows the percentage
    // on its line.
    EXPECT_NE(plain.find("\nSubtotal: USD 521.25\nDiscount: 10%\n"), std::string::npos) << plain;
    EXPECT_NE(simple.find("\nSubtotal: $521.25\nDiscount: 10%\n"), std::string::npos) << simple;
    EXPECT_NE(legacy.find("\nDiscount: 10%\n"), std::string::npos) << legacy;
    std::string earlier = plain;
    // The 13 characters replaced are exactly "Discount: 10%". The bracketed amount is 10% of
    // 521.25, or 52.125, cut to cents; the reader has to keep the percentage and not turn the line
    // into a fixed amount.
    earlier.replace(earlier.find("Discount: 10%"), 13, "Discount: 10% (USD 52.12)");
    std::string earlierSimple = simple;
    earlierSimple.replace(earlierSimple.find("Discount: 10%"), 13, "Discount: 10% ($52.12)");
    for (const std::string& text : {plain, simple, legacy, earlier, earlierSimple})
        EXPECT_EQ(QuoteTextImport::read(text).discount, sample.discount) << text;
}

TEST(QuoteTextWriting, BareQuoteHasNoCurrencyAnywhere)
{
    // Copying only the lines drops the customer, price list, tax, shipping and discount. The plain
    // layout then still writes zero tax and shipping, while the simple one goes straight from the
    // items to the total.
    QuoteDraft bare(sampleQuote().lines);
    EXPECT_EQ(bare.plainText(std::nullopt, 2), R"(Quote
Customer: Not selected

Items:
1. B24 — Base cabinet 24 in: 2 ea × 189.50 = 379.00
2. W3030 — Wall cabinet 30 x 30 in: 1 × 142.25 = 142.25
   Shaker door
   Soft-close hinges

Subtotal: 521.25
Tax: 0.00
Shipping: 0.00
Estimated total: 521.25)");
    const std::string simple = bare.simpleText(std::nullopt);
    EXPECT_TRUE(simple.starts_with("Quote\n\n2 × B24")) << simple;
    EXPECT_TRUE(simple.ends_with("Soft-close hinges\n\nTotal: 521.25")) << simple;
}

TEST(QuoteTextWriting, EmptyQuoteUnratedLineAndExemption)
{
    QuoteDraft empty;
    // With no customer or price list to supply a currency, the argument does. Its case doesn't
    // matter to the simple layout: "usd" below still gives a dollar sign.
    EXPECT_EQ(empty.plainText("USD", 2),
              "Quote\nCustomer: Not selected\nCurrency: USD\n\nItems:\nNone\n\nSubtotal: USD 0.00\nTax: USD "
              "0.00\nShipping: USD 0.00\nEstimated total: USD 0.00");
    EXPECT_EQ(empty.simpleText("usd"), "Quote\n\nNone\n\nTotal: $0.00");

    // One missing rate makes the line amount, the subtotal and the total unknown, not zero. The
    // simple layout drops the rate part of the item altogether. An empty currency argument behaves
    // like none.
    QuoteDraft unrated({quotetest::line("9", "", "Hinge", 2, std::nullopt)});
    unrated.setTaxExemption(BooksTaxExemption{"7", "RESALE", "", "", std::nullopt});
    EXPECT_EQ(unrated.plainText("", 2), "Quote\nCustomer: Not selected\n\nItems:\n1. Hinge (no SKU): 2 × Not provided = "
                                        "Not provided\n\nSubtotal: Not provided\nTax: Exempt (RESALE)\nShipping: "
                                        "0.00\nEstimated total: Not provided");
    EXPECT_EQ(unrated.simpleText(""),
              "Quote\n\n2 × Hinge (no SKU)\n\nSubtotal: Not provided\nTax: Exempt (RESALE)\nTotal: Not provided");
}

TEST(QuoteTextWriting, PiecesQuoteWhatTheReaderCouldMisread)
{
    struct Case {
        const char* sku;
        const char* name;
        const char* identity;
    };
    // A name without a SKU is quoted if it holds the dash that normally parts SKU from name, since
    // "Left — right" would otherwise read as SKU "Left". Quotation marks inside a quoted piece are
    // doubled. When a SKU and a dash come first, a name ending in "(no SKU)" needs no quotes.
    const Case cases[] = {
        {"B24", "B24", "B24"},
        {"B24", "Base", "B24 — Base"},
        {"", "Hinge", "Hinge (no SKU)"},
        {"", "Left — right", "\"Left — right\" (no SKU)"},
        {"", "\"Big\" pull", "\"\"\"Big\"\" pull\" (no SKU)"},
        {"X", "X (no SKU)", "X — X (no SKU)"},
    };
    for (const Case& row : cases) {
        EXPECT_EQ(QuoteTextImport::identity(quotetest::line("1", row.sku, row.name, 1, std::nullopt)), row.identity);
    }
    EXPECT_EQ(QuoteTextImport::unitText("box of 2"), "box of 2");
    // A unit ends where the multiplication sign begins, so a unit that contains the sign, even at
    // its very end, must be quoted. A quotation mark also forces quoting: 6" pack becomes "6""
    // pack".
    EXPECT_EQ(QuoteTextImport::unitText("a × b"), "\"a × b\"");
    EXPECT_EQ(QuoteTextImport::unitText("6\" pack"), "\"6\"\" pack\"");
    EXPECT_EQ(QuoteTextImport::unitText("box ×"), "\"box ×\"");
    // In the simple layout the at sign introduces the rate, so an identity ending in one is quoted
    // there.
    EXPECT_EQ(QuoteTextImport::simpleIdentity(quotetest::line("1", "B @", "B @", 1, std::nullopt)), "\"B @\"");
    // CR LF counts as one break and a lone CR as another. The final line break yields a fourth,
    // empty line that still gets its three spaces, so a trailing break isn't lost.
    EXPECT_EQ(QuoteTextImport::indented("a\r\nb\rc\n"), (std::vector<std::string>{"   a", "   b", "   c", "   "}));
    EXPECT_EQ(QuoteTextImport::simpleMoney(dec("1234567"), "CAD"), "CAD 1,234,567.00");
    EXPECT_EQ(QuoteTextImport::simpleMoney(dec("999"), ""), "999.00");
    // The minus sign goes after the currency and must not count as a digit when thousands are
    // grouped; otherwise -123 would come out as "-,123.00".
    EXPECT_EQ(QuoteTextImport::simpleMoney(dec("-1234"), "usd"), "$-1,234.00");
    EXPECT_EQ(QuoteTextImport::simpleMoney(dec("-123"), ""), "-123.00");
    EXPECT_EQ(QuoteTextImport::simpleMoney(std::nullopt, "USD"), "Not provided");
}

TEST(QuoteTextReading, WorkedExamplesReadBack)
{
    const QuoteTextImport current = QuoteTextImport::read(currentExample);
    expectSampleLines(current, true);
    expectSampleTotals(current);
    EXPECT_TRUE(current.linesWithoutUnits.empty());

    const QuoteTextImport simple = QuoteTextImport::read(simpleExample);
    expectSampleLines(simple, false);
    expectSampleTotals(simple);
    // Both lines are listed, although item 2 has no unit in the sample either: the simple layout
    // can't tell a missing unit from one left unwritten. The plain layout shows units, so its set
    // above stays empty.
    EXPECT_EQ(simple.linesWithoutUnits,
              (std::set<std::string>{simple.lines[0].sourceItemID, simple.lines[1].sourceItemID}));

    const QuoteTextImport legacy = QuoteTextImport::read(legacyExample);
    expectSampleLines(legacy, true);
    expectSampleTotals(legacy);
}

// The older legacy writer put a description's further lines at the margin; those pictures still read.
TEST(QuoteTextReading, LegacyTextOfTheOlderWriterStillReads)
{
    std::string older(legacyExample);
    // Removing the three spaces puts the last description line at the margin. It isn't shaped like
    // an item, so it still belongs to the description of item 2.
    older.replace(older.find("   Soft-close"), 3, "");
    const QuoteTextImport read = QuoteTextImport::read(older);
    expectSampleLines(read, true);
}

// A description line shaped like a numbered item used to come back as an extra item.
TEST(QuoteTextReading, LegacyDescriptionLineShapedLikeAnItemStaysDescription)
{
    // The second description line carries the number the next item would have and all four of an
    // item's parts, so only its indentation keeps it from being read as item 2.
    QuoteDraft draft({quotetest::line("1", "B24", "Base", 1, dec("10"), "", "Note:\n2. X | Qty 1 | Rate 5.00 | Line total 5.00")});
    const QuoteTextImport read = QuoteTextImport::read(draft.legacyText(std::nullopt, 2));
    ASSERT_EQ(read.lines.size(), 1u);
    EXPECT_EQ(read.lines[0].description, "Note:\n2. X | Qty 1 | Rate 5.00 | Line total 5.00");
}

// A unit ending in " ×", a simple name ending in " @" and a name holding a form feed used to read
// back as something else, or not at all.
TEST(QuoteTextReading, OddUnitsAndNamesReadBack)
{
    QuoteDraft draft({quotetest::line("1", "B24", "Base", 2, dec("1"), "ea ×"), quotetest::line("2", "Pull @", "Pull @", 1, dec("2")),
                      quotetest::line("3", "\f3030", "\f3030", 1, dec("3"))});
    for (const std::string& text : {draft.plainText(std::nullopt, 2), draft.simpleText(std::nullopt)}) {
        const QuoteTextImport read = QuoteTextImport::read(text);
        ASSERT_EQ(read.lines.size(), 3u) << text;
        // The plain layout has its Customer line directly under "Quote", while the simple one has
        // a blank line there when no customer is set. Only the plain text can give the unit back.
        EXPECT_EQ(read.lines[0].unit, text.starts_with("Quote\nCustomer") ? "ea ×" : "");
        EXPECT_EQ(read.lines[1].name, "Pull @");
        EXPECT_EQ(read.lines[1].sku, "Pull @");
        EXPECT_EQ(read.lines[2].sku, "\f3030");
    }
}

// A line of repeated separators used to keep the reader busy for minutes; a long real line still reads.
TEST(QuoteTextReading, HostileLinesAreRefusedAndLongLinesRead)
{
    // Each repetition adds another place where the name could end, so a reader that tried every
    // combination of separators would slow down sharply with length.
    std::string hostile = "1. × ";
    std::string legacy = "1. ";
    for (int index = 0; index < 20000; ++index) {
        hostile += "a: b ";
        legacy += "x | Qty y | Rate z | Line total ";
    }
    EXPECT_EQ(importFailure("Quote\n\n" + hostile + "\n\nTotal: 1"),
              "Unable to import quote. Item 1 quantity must be a number of zero or greater.");
    // This text also lacks a Customer line, and the refusal names that line rather than the item.
    EXPECT_EQ(importFailure("Quote\n\n" + legacy + "USD 1\n\nSubtotal: USD 1\nTax: USD 0\nShipping: USD 0\nEstimated total: USD 1"),
              "Unable to import quote. The Customer: line is missing or incomplete.");
    // The name contains a colon and a space itself, so the split has to come at the colon before
    // the quantity, not at the first one.
    const std::string name = "Cabinet: " + std::string(50000, 'n');
    const auto read = QuoteTextImport::read("Quote\n\n1. B24 — " + name + ": 2 ea × 1.00\n\nTotal: 2.00");
    ASSERT_EQ(read.lines.size(), 1u);
    EXPECT_EQ(read.lines[0].name, name);
    // The 100,000 line breaks all stay in the description, while the three spaces before each word
    // go: 5 characters for "first", the breaks, and 4 for "last".
    std::string blanks = "Quote\n\n1 × A\n   first" + std::string(100000, '\n') + "   last\n\nTotal: 1";
    EXPECT_EQ(QuoteTextImport::read(blanks).lines[0].description.size(), 5u + 100000u + 4u);
}

TEST(QuoteTextReading, SingleLines)
{
    // Wraps one item line in the smallest text that reads. The blank lines before the Items
    // section and before the totals are required, and a heading line, if given, must end its own
    // line first.
    const auto withItem = [](std::string_view item, std::string_view heading = "") {
        return "Quote\n" + std::string(heading) + (heading.empty() ? "" : "\n") + "\nItems:\n" + std::string(item) +
               "\n\nTotal: Not provided";
    };
    const auto withTotal = [](std::string_view totalsLine, std::string_view heading = "") {
        return "Quote\n" + std::string(heading) + (heading.empty() ? "" : "\n") + "\nItems:\nNone\n\n" +
               std::string(totalsLine) + "\nTotal: 0.00";
    };
    const std::string number = "Unable to import quote. Subtotal must be a number of zero or greater.";
    // The dollar sign alone sets the currency. The text has no items and a total of 0.00, so this
    // read also shows that the subtotal isn't checked against them.
    EXPECT_EQ(QuoteTextImport::read(withTotal("Subtotal: $1,234.50")).currencyCode, "USD");
    // Commas are accepted only as proper thousands separators: 1,234.50 reads, 1,23.50 doesn't,
    // and a comma used as the decimal mark is refused rather than reinterpreted.
    EXPECT_EQ(importFailure(withTotal("Subtotal: $1,23.50")), number);
    EXPECT_EQ(importFailure(withTotal("Subtotal: 1.234,50")), number);
    EXPECT_EQ(importFailure(withTotal("Subtotal: CAD 12.00", "Currency: USD")),
              "Unable to import quote. Subtotal must use the quote's USD currency.");
    EXPECT_NO_THROW(QuoteTextImport::read(withTotal("Subtotal: $12.00", "Currency: usd")));
    // A zero without a name means that no tax was chosen, in each of the three spellings. A
    // nonzero amount, as below, can't be turned back into a name and percentage.
    for (const char* zero : {"Tax: 0.00", "Tax: USD 0.00", "Tax: $0.00"}) {
        const auto read = QuoteTextImport::read(withTotal(zero));
        EXPECT_EQ(read.taxName, std::nullopt) << zero;
        EXPECT_EQ(read.taxExemptionCode, std::nullopt) << zero;
    }
    EXPECT_EQ(importFailure(withTotal("Tax: 5.00")),
              "Unable to import quote. A tax amount needs the tax name and percentage from Copy text.");
    EXPECT_EQ(importFailure(withItem("2. B24: 1 × 10.00")),
              "Unable to import quote. Items must be numbered in order, starting at 1. Expected item 1.");
    EXPECT_EQ(importFailure(withItem("1. B24: 0 × 10.00")),
              "Unable to import quote. Item 1 quantity must be greater than zero.");

    struct Case {
        const char* item;
        const char* sku;
        const char* name;
        const char* unit;
        Decimal quantity;
        std::optional<Decimal> rate;
        bool simple;
    };
    // A lone identity fills both SKU and name, while "(no SKU)" leaves the SKU empty. The line
    // total may be missing, and a unit of several words needs no quotes. The fourth row shows that
    // a simple item also reads under an Items heading.
    const Case cases[] = {
        {"1. B24: 2 ea × Not provided = Not provided", "B24", "B24", "ea", 2, std::nullopt, false},
        {"1. B24 — Base: 2 ea × 10.00", "B24", "Base", "ea", 2, dec("10.00"), false},
        {"1. Hinge (no SKU): 2 × 3.00", "", "Hinge", "", 2, dec("3.00"), false},
        {"3 × B24 @ $10.00 = $30.00", "B24", "B24", "", 3, dec("10.00"), true},
        {"1. B24: 2 \"6\"\" box\" × 1.00", "B24", "B24", "6\" box", 2, dec("1.00"), false},
        {"1. B24: 2 box of ten × 1.00", "B24", "B24", "box of ten", 2, dec("1.00"), false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.item);
        const QuoteTextImport read = QuoteTextImport::read(withItem(row.item));
        ASSERT_EQ(read.lines.size(), 1u);
        EXPECT_EQ(read.lines[0].sku, row.sku);
        EXPECT_EQ(read.lines[0].name, row.name);
        EXPECT_EQ(read.lines[0].unit, row.unit);
        EXPECT_EQ(read.lines[0].quantity, row.quantity);
        EXPECT_EQ(read.lines[0].rate, row.rate);
        // The Hinge row has no unit but isn't counted, because the numbered layout would have
        // shown one.
        EXPECT_EQ(read.linesWithoutUnits.size(), row.simple ? 1u : 0u);
    }
}

TEST(QuoteTextReading, Refusals)
{
    struct Case {
        std::string text;
        std::string message;
    };
    const std::string prefix = "Unable to import quote. ";
    // A text that opens properly but stops before its totals gets this message, whether or not a
    // heading follows "Quote".
    const std::string missingTotals = prefix + "The quote is missing its totals, such as its Total line.";
    // The rows pin which rule speaks first. "Quote for" needs a name after it, and blanks don't
    // count. Line numbers in messages start at 1 with the "Quote" line. "Tax:" and "Tax (A, 5%):"
    // count as the same line, as do "Total" and "Estimated total", and the total must come last.
    // "None" stands for an empty list only when it is alone. An indented line before the first
    // item has nothing to describe, so it is treated as item 1 itself.
    const Case cases[] = {
        {"Hello", prefix + "Paste the complete text produced by Copy text, starting with Quote."},
        {"Quote for", prefix + "Paste the complete text produced by Copy text, starting with Quote."},
        {"Quote for   \n\nTotal: 1.00", prefix + "Paste the complete text produced by Copy text, starting with Quote."},
        {"Quote", missingTotals},
        {"Quote\nCustomer: A", missingTotals},
        {"Quote\nCustomer: A\nNotes: hi\n\nTotal: 1.00",
         prefix + "Line 3, “Notes: hi”, isn't part of a quote's heading. Leave a blank line before the items."},
        {"Quote\n\nItems:\nNone\nTotal: 0.00", prefix + "Leave a blank line before the quote's totals."},
        {"Quote\n\nItems:\nNone\n\nTotal: 0.00\nShipping: 0.00",
         prefix + "The quote's totals end without its Total line. Copy the whole quote, including Total."},
        {"Quote\n\nTax: 0.00\nTax (A, 5%): 0.00\nTotal: 0.00", prefix + "The quote has more than one Tax line."},
        {"Quote\n\nTotal: 0.00\nEstimated total: 0.00", prefix + "The quote has more than one Estimated total line."},
        {"Quote\n\nDiscount: 100.5%\nTotal: 0.00", prefix + "Invalid discount."},
        {"Quote\n\nDiscount: -1\nTotal: 0.00", prefix + "Discount must be a number of zero or greater."},
        {"Quote\n\nItems:\nNone\n1 × B24\n\nTotal: 0.00",
         prefix + "Item 1, “None”, needs its quantity and SKU, like “1 × B36_WSx @ $343.00”. Indent the lines of a "
                  "description."},
        {"Quote\n\nItems:\n   1 × B24\n\nTotal: 0.00",
         prefix + "Item 1, “1 × B24”, needs its quantity and SKU, like “1 × B36_WSx @ $343.00”. Indent the lines of "
                  "a description."},
        {"Quote\n\n1.  — : 1 × 2.00\n\nTotal: 2.00", prefix + "Item 1 needs a name."},
        {"Quote\n\nTax: Exempt ( )\nTotal: 0.00", prefix + "The tax exemption code is missing."},
        {"Quote\n\nTax (A, 5): 0.00\nTotal: 0.00", prefix + "The tax percentage is missing or invalid."},
        {"Quote\n\nShipping: \nTotal: 0.00", prefix + "The Shipping: line is missing or incomplete."},
        {"Quote\nCustomer: \n\nTotal: 0.00",
         prefix + "Line 2, “Customer:”, isn't part of a quote's heading. Leave a blank line before the items."},
    };
    for (const Case& row : cases) EXPECT_EQ(importFailure(row.text), row.message) << row.text;
}

TEST(QuoteTextReading, HeadingDescriptionsAndTotals)
{
    // No-break spaces in the opening line count as spaces. In the description, a tab or three
    // spaces make up the indentation and the rest is kept: "\t tabbed" leaves one leading space,
    // and five spaces leave two. The blank line inside the description stays, while the one before
    // item 2 is dropped. The totals come in a different order from the one the writers use.
    const auto read = QuoteTextImport::read("Quote\u00A0 for\u00A0\u00A0Ada Lovelace\n\n1 × B24 @ 5.00\n"
                                            "\t tabbed\n     five\n\n   after gap\n\n2 × W30\n\n"
                                            "Shipping: 12.50\nDiscount: 100%\nTax: Exempt (RESALE)\nTotal: 5.00");
    EXPECT_EQ(read.customerName, "Ada Lovelace");
    ASSERT_EQ(read.lines.size(), 2u);
    EXPECT_EQ(read.lines[0].description, " tabbed\n  five\n\nafter gap");
    EXPECT_EQ(read.lines[1].rate, std::nullopt);
    EXPECT_EQ(read.shippingCharge, dec("12.5"));
    EXPECT_EQ(read.discount, (QuoteDiscount{QuoteDiscount::Kind::percentage, 100}));
    EXPECT_EQ(read.taxExemptionCode, "RESALE");
    EXPECT_TRUE(QuoteTextImport::read("Quote\n\nTotal: 1.00").lines.empty());
    // The percentage follows the last comma, so a tax name may contain commas itself.
    const auto shortest = QuoteTextImport::read("Quote\n\nTax (a, b, 5%): 0\nTotal: 1.00");
    EXPECT_EQ(shortest.taxName, "a, b");
    EXPECT_EQ(shortest.taxPercentage, 5);
    // The last "%): " ends the tax label, so the earlier "5%)" remains part of the name.
    EXPECT_EQ(QuoteTextImport::read("Quote\n\nTax (T, 5%): x, 6%): 1\nTotal: 1.00").taxName, "T, 5%): x");
}

TEST(QuoteTextReading, LegacyRefusals)
{
    const std::string prefix = "Unable to import quote. ";
    const std::string item = "1. B24 — Base | Qty 1 | Rate USD 1.00 | Line total USD 1.00";
    // Each heading ends with its own line break, so the one added after it makes the blank line
    // before Items. Shipping comes before Tax here, and the accepted text below shows that this
    // order reads too.
    const auto legacy = [&](std::string_view heading, std::string_view items) {
        return "Quote\nCustomer: A\n" + std::string(heading) + "\nItems:\n" + std::string(items) +
               "\n\nSubtotal: USD 1.00\nShipping: USD 0.00\nTax: USD 0.00\nEstimated total: USD 1.00";
    };
    EXPECT_EQ(QuoteTextImport::read(legacy("Currency: USD\n", item)).lines.size(), 1u);
    // Cutting six characters removes "Quote" and its line break, so that the simple layout's
    // opening stands above legacy items. That mixture is refused.
    EXPECT_EQ(importFailure("Quote for A\n" + legacy("Currency: USD\n", item).substr(6)),
              prefix + "Paste the complete text produced by Copy text, starting with Quote.");
    // Legacy heading lines have a fixed order, with the currency before the location; the other
    // way round, the Items section isn't reached.
    EXPECT_EQ(importFailure(legacy("Location: X\nCurrency: USD\n", item)),
              prefix + "The quote is missing its Items section.");
    EXPECT_EQ(importFailure(legacy("Currency: USD\n", "1. B24 — Base | Qty 1 | Rate 1.00 | Line total USD 1.00")),
              prefix + "Item 1 rate must use the quote's USD currency.");
    // Legacy items follow each other directly. A blank line between them is refused, as is a jump
    // from 1 to 3 below.
    EXPECT_EQ(importFailure(legacy("Currency: USD\n", item + "\n\n2. X | Qty 1 | Rate USD 1.00 | Line total USD 1.00")),
              prefix + "Item 1's description or the following item is malformed. Paste the complete copied text.");
    EXPECT_EQ(importFailure(legacy("Currency: USD\n", item + "\n3. X | Qty 1 | Rate USD 1.00 | Line total USD 1.00")),
              prefix + "Items must be numbered in order, starting at 1. Expected item 2.");
    // Only an ordinary space before the bar separates the parts here, unlike in the opening line,
    // where a no-break space is accepted.
    const std::string nbsp = "1. B24\u00A0| Qty 1 | Rate USD 1.00 | Line total USD 1.00";
    EXPECT_EQ(importFailure(legacy("Currency: USD\n", nbsp)),
              prefix + "Item 1 is incomplete. Keep its name, quantity, rate, and line total.");
    // A legacy identity without a dash is a name only. In the plain layout the same bare text
    // would fill the SKU as well.
    const auto plain = QuoteTextImport::read(legacy("Currency: USD\n", "1. Base | Qty 1 | Rate USD 1.00 | Line total USD 1.00"));
    EXPECT_EQ(plain.lines[0].sku, "");
    EXPECT_EQ(plain.lines[0].name, "Base");
}

}  // namespace
}  // namespace tarnel
