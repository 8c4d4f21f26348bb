/*
 * Checks how a quote picture's text is wrapped, how high its rows come out and how those rows are
 * dealt onto pages of each paper. The measuring function counts characters instead of using real
 * fonts, so the expected lines and heights can be worked out by hand. Wrapping sets the line
 * counts, those feed the row heights, and the row heights with the header and closing blocks
 * decide where a page breaks. A changed height therefore shows up in the page sums as well.
 */
#include "core/common/Text.h"
#include "core/pictures/QuotePictureLayout.h"
#include "core/pictures/QuotePicturePapers.h"

#include <gtest/gtest.h>

namespace tarnel {
namespace {

// Every character 10 wide, in every font: widths the tests can count.
double tenPerCharacter(std::string_view text, QuotePictureFont) { return 10.0 * text::graphemeCount(text); }

std::vector<std::string> wrapped(std::string_view text, double width, std::size_t limit = 100)
{
    return QuotePictureLayout::wrap(text, width, QuotePictureFont::body, tenPerCharacter, limit);
}

QuotePicture layoutPicture(std::size_t lines, std::string note = "")
{
    QuotePicture picture;
    picture.company = QuoteCompany::brimmoral();
    picture.date = "Mar 05, 2025";
    // A one-character title with no detail or description keeps each row at the least height, 140,
    // which the page counts below rely on.
    for (std::size_t i = 0; i < lines; ++i)
        picture.lines.push_back({std::to_string(i + 1), "T", "", "", "1", "", "1.00", "1.00", "B" + std::to_string(i)});
    // One totals row and no note give a closing block of 138, the figure used in the page sums.
    picture.totals = {{"Sub Total", "1.00"}};
    picture.total = {"Total", "$1.00"};
    picture.note = std::move(note);
    return picture;
}

std::vector<std::size_t> rowCounts(const std::vector<QuotePictureLayout::Page>& pages)
{
    std::vector<std::size_t> counts;
    for (const auto& page : pages) counts.push_back(page.rows.size());
    return counts;
}

TEST(QuotePictureLayout, WrapsAtSpacesThenCharactersThenEndsWithAnEllipsis)
{
    // Width 50 holds five characters. Trailing newlines vanish while leading ones stay as empty
    // lines, and runs of spaces or tabs shrink to one space. A word too long for a line starts on
    // a fresh one and is split by characters, and a character wider than the line still gets a
    // line to itself, so wrapping moves on.
    struct Case {
        const char* text;
        double width;
        std::size_t limit;
        std::vector<std::string> lines;
    };
    // Where the limit cuts text off, the ellipsis has to fit the width too: "aaaa bbbb" fills all
    // 90, so one b gives way to it. Spaces and punctuation left just before the ellipsis are
    // dropped, as in "aa. bb cc" giving "aa…", but the comma inside "a, b…" stays. An accent
    // written as a combining mark counts with its letter and is not split from it.
    const Case cases[] = {
        {"", 50, 100, {""}},
        {"a\n\n", 50, 100, {"a"}},
        {"\n\nb", 50, 100, {"", "", "b"}},
        {"a\r\nb", 50, 100, {"a", "b"}},
        {"a   b\tc", 50, 100, {"a b c"}},
        {"aa bb cc", 50, 100, {"aa bb", "cc"}},
        {"abcdefghijkl", 50, 100, {"abcde", "fghij", "kl"}},
        {"x abcdefghijkl", 50, 100, {"x", "abcde", "fghij", "kl"}},
        {"abc", 5, 100, {"a", "b", "c"}},
        {"aaaa bbbb cccc", 90, 1, {"aaaa bbb…"}},
        {"aaa b cc", 50, 1, {"aaa…"}},
        {"aa bb cc dd ee", 50, 2, {"aa bb", "cc d…"}},
        {"aa. bb cc", 50, 1, {"aa…"}},
        {"a, b. cc dd", 60, 1, {"a, b…"}},
        {"a: .. bb", 60, 1, {"a…"}},
        {"e\u0301e\u0301e\u0301", 20, 100, {"e\u0301e\u0301", "e\u0301"}},
    };
    for (const Case& c : cases) EXPECT_EQ(wrapped(c.text, c.width, c.limit), c.lines) << c.text;
}

TEST(QuotePictureLayout, RowsAreAsHighAsTheirTextOrThePhoto)
{
    struct Case {
        const char* name;
        QuotePicture::Line line;
        std::size_t titleLines;
        std::size_t descriptionLines;
        double height;
    };
    const std::string wide(50, 'w');  // 500 wide: two lines of the 428 text column
    const std::string sixLines = "1\n2\n3\n4\n5\n6";
    // Titles stop at two lines and descriptions at five, and short text leaves the row at 140. The
    // last two cases differ by 30: a second title line there takes the place of the SKU line.
    const Case cases[] = {
        {"empty", {"1", "", "", "", "1", "", "", "", ""}, 1, 1, 140},
        {"two title lines", {"1", wide, "SKU: B", "", "1", "", "", "", ""}, 2, 1, 140},
        {"long title", {"1", wide + " " + wide + " " + wide, "", "", "1", "", "", "", ""}, 2, 1, 140},
        {"long description", {"1", "T", "SKU: B", sixLines, "1", "", "", "", ""}, 1, 5, 188},
        {"tallest", {"1", wide + wide, "", sixLines, "1", "", "", "", ""}, 2, 5, 218},
    };
    for (const Case& c : cases) {
        const QuotePictureLayout::Row row = QuotePictureLayout::row(c.line, tenPerCharacter);
        EXPECT_EQ(row.title.size(), c.titleLines) << c.name;
        EXPECT_EQ(row.description.size(), c.descriptionLines) << c.name;
        EXPECT_EQ(row.height, c.height) << c.name;
    }
    const auto tallest = QuotePictureLayout::row(cases[4].line, tenPerCharacter);
    EXPECT_EQ(tallest.description.back(), "5…");
    EXPECT_TRUE(tallest.title.back().ends_with("…"));
}

TEST(QuotePictureLayout, PapersFixHeightDensityAndPdfSize)
{
    struct Case {
        QuotePicturePaper paper;
        const char* title;
        std::optional<double> height;
        std::uint32_t density;
        std::pair<double, double> pdf;
    };
    // PDF sizes are in points, 72 to the inch: letter is 8.5 × 72 = 612 by 11 × 72 = 792. The
    // height passed in, 3145, matters for the long page alone; at 5743 pixels per metre it comes
    // to about 1552 points.
    const Case cases[] = {
        {QuotePicturePaper::letter, "Letter (8.5 × 11 in)", 1605, 5743, {612, 792}},
        {QuotePicturePaper::a4, "A4 (210 × 297 mm)", 1754, 5905, {595.2755905511812, 841.8897637795276}},
        {QuotePicturePaper::legal, "Legal (8.5 × 14 in)", 2042, 5743, {612, 1008}},
        {QuotePicturePaper::longPaper, "One long page", std::nullopt, 5743, {612, 1552}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(paperTitle(c.paper), c.title);
        EXPECT_EQ(pageHeight(c.paper), c.height) << c.title;
        EXPECT_EQ(pixelsPerMeter(c.paper), c.density) << c.title;
        const auto pdf = pdfSize(c.paper, 3145);
        EXPECT_NEAR(pdf.first, c.pdf.first, 1e-9) << c.title;
        EXPECT_NEAR(pdf.second, c.pdf.second, 1e-9) << c.title;
    }
    // Raw names are matched exactly as spelled, so the capital letter makes this one unknown.
    EXPECT_EQ(quotePicturePaperFromRaw("A4"), std::nullopt);
    EXPECT_EQ(quotePicturePaperFromRaw("long"), QuotePicturePaper::longPaper);
    EXPECT_EQ(fontSize(QuotePictureFont::title), 54);
    EXPECT_EQ(fontWeight(QuotePictureFont::number), QuotePictureFontWeight::semibold);
}

TEST(QuotePictureLayout, PagesHoldWholeRowsAndEndWithTheTotals)
{
    EXPECT_EQ(QuotePictureLayout::headerHeight(layoutPicture(1)), 460);
    struct Case {
        QuotePicturePaper paper;
        std::vector<std::size_t> rows;
    };
    // Rows of the least height, 140: seven then nine on letter, eight then ten on a4, ten then
    // twelve on legal, all on one long page.
    const Case cases[] = {
        {QuotePicturePaper::letter, {7, 9, 9, 9, 6}},
        {QuotePicturePaper::a4, {8, 10, 10, 10, 2}},
        {QuotePicturePaper::legal, {10, 12, 12, 6}},
        {QuotePicturePaper::longPaper, {40}},
    };
    for (const Case& c : cases) {
        // A first page spends 512 above its rows and 70 below, a later one 242 and 70. Letter thus
        // has 1605 - 582 = 1023 for rows at first, seven of 140, and 1605 - 312 = 1293 afterwards,
        // nine.
        const auto pages = QuotePictureLayout::pages(layoutPicture(40), tenPerCharacter, c.paper);
        EXPECT_EQ(rowCounts(pages), c.rows) << paperTitle(c.paper);
        for (std::size_t i = 0; i < pages.size(); ++i) {
            EXPECT_EQ(pages[i].first, i == 0);
            EXPECT_EQ(pages[i].last, i + 1 == pages.size());
            EXPECT_EQ(pages[i].height, pageHeight(c.paper).value_or(512 + 40 * 140 + 138 + 70));
        }
    }

    // Seven rows leave no room for the totals on letter: they get a page of their own.
    const auto totalsAlone = QuotePictureLayout::pages(layoutPicture(7), tenPerCharacter, QuotePicturePaper::letter);
    // Seven rows take 980 of the 1023, too much to add the closing's 138. Six rows take 840, and
    // 978 fits.
    EXPECT_EQ(rowCounts(totalsAlone), (std::vector<std::size_t>{7, 0}));
    EXPECT_EQ(totalsAlone.back().height, 1605);
    EXPECT_EQ(rowCounts(QuotePictureLayout::pages(layoutPicture(6), tenPerCharacter, QuotePicturePaper::letter)),
              std::vector<std::size_t>{6});

    // Long paper: at least 1100 for one page, a new page only past 12930, at least 600 after.
    const auto empty = QuotePictureLayout::pages(layoutPicture(0), tenPerCharacter, QuotePicturePaper::longPaper);
    ASSERT_EQ(empty.size(), 1u);
    EXPECT_TRUE(empty[0].first && empty[0].last && empty[0].rows.empty());
    EXPECT_EQ(empty[0].height, 1100);
    const auto hundred = QuotePictureLayout::pages(layoutPicture(100), tenPerCharacter, QuotePicturePaper::longPaper);
    // 88 rows make 512 + 12320 + 70 = 12902, and one more would pass 12930.
    EXPECT_EQ(rowCounts(hundred), (std::vector<std::size_t>{88, 12}));
    EXPECT_EQ(hundred[0].height, 512 + 88 * 140 + 70);
    EXPECT_EQ(hundred[1].height, 242 + 12 * 140 + 138 + 70);
    const auto justOver = QuotePictureLayout::pages(layoutPicture(88), tenPerCharacter, QuotePicturePaper::longPaper);
    // The rows alone fit, but the closing would bring the page to 13040. The page it moves to
    // needs 242 + 138 + 70 = 450 and is raised to 600.
    EXPECT_EQ(rowCounts(justOver), (std::vector<std::size_t>{88, 0}));
    EXPECT_EQ(justOver[1].height, 600);
}

TEST(QuotePictureLayout, HeaderAndClosingGrowWithWhatTheyHold)
{
    QuotePicture picture = layoutPicture(1, "Thank you.\nCome again.");
    EXPECT_EQ(QuotePictureLayout::noteLines(picture, tenPerCharacter),
              (std::vector<std::string>{"Thank you.", "Come again."}));
    // The first three terms are the 138 of a closing without a note; two note lines add 26 each,
    // plus 66 once for having a note.
    EXPECT_EQ(QuotePictureLayout::closingHeight(picture, tenPerCharacter), 44 + 30 + 64 + 2 * 26 + 66);
    // This would make 26 lines, so the count of 20 below is the cap on note lines.
    picture.note = std::string(25, '\n') + "x";
    EXPECT_EQ(QuotePictureLayout::noteLines(picture, tenPerCharacter).size(), 20u);

    picture.project = "Kitchen";
    picture.rep = SalesRep{"Bo", "555", "bo@b.example"};
    picture.company.address = "1\n2\n3\n4\n5";
    EXPECT_EQ(QuotePictureLayout::companyExtra(picture), 26);
    EXPECT_EQ(QuotePictureLayout::factsExtra(picture), 3 * 32);
    // The company's and the facts' extra heights are added together, not the larger one taken.
    EXPECT_EQ(QuotePictureLayout::headerHeight(picture), 460 + 26 + 96);
}

}  // namespace
}  // namespace tarnel
