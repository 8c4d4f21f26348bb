/*
 * Builds the summary pages of a quote package and checks them from the raw PDF bytes up to the
 * text a reader sees. PDFPageText is tried first on its own, for its objects, offsets, escapes,
 * widths and line breaks, and then through QuotePackage. There the order of calls matters: the
 * summary's pages are counted first, the start page of each quote follows from that count, and the
 * PDF then prints those numbers. Where outside programs read the result, it goes to them through a
 * file in a temporary folder, and the test first asserts that they are installed.
 */
#include "support/CommandOutput.h"
#include "support/TemporaryFolder.h"

#include "core/common/Text.h"
#include "core/packages/PDFPageText.h"
#include "core/packages/QuotePackage.h"
#include "support/NeededTools.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>

namespace tarnel {
namespace {

using Kind = PaymentDeductionKind;

// Every cross-reference entry points at its object's number and is 20 bytes long.
void expectCrossReferencesHold(const std::string& pdf)
{
    // The marker is 10 characters long, so the number behind it is the byte offset of the table.
    // The search runs from the end, because text in a page could contain the same word.
    const std::size_t xref = std::stoul(pdf.substr(pdf.rfind("startxref\n") + 10));
    ASSERT_EQ(pdf.compare(xref, 5, "xref\n"), 0);
    // Skips "xref\n" and the "0 " that opens the next line, 5 + 2 characters, to reach the number
    // of entries. That number includes entry 0.
    const std::size_t count = std::stoul(pdf.substr(xref + 7));
    // Moves past the line with the count and then 20 bytes more, as entry 0 is the free one and
    // points at no object.
    std::size_t line = pdf.find('\n', xref + 5) + 1 + 20;
    for (std::size_t object = 1; object < count; ++object, line += 20) {
        const std::string entry = pdf.substr(line, 20);
        // This has to be an ASSERT: the offset read next means nothing if the entry isn't ten
        // digits followed by exactly this ending.
        ASSERT_EQ(entry.substr(10), " 00000 n \n") << object;
        const std::size_t offset = std::stoul(entry.substr(0, 10));
        // " 0 obj" is 6 characters, so for object 12 the 8 characters "12 0 obj" are compared at
        // the offset.
        EXPECT_EQ(pdf.compare(offset, std::to_string(object).size() + 6, std::to_string(object) + " 0 obj"), 0) << object;
    }
}

std::string written(const std::string& bytes, const char* command, const char* after = "")
{
    testing::TemporaryFolder folder;
    const std::string path = (folder.path() / "summary.pdf").string();
    // The stream is a temporary, so it is closed and its bytes are written at the end of this
    // statement, before the command opens the file. The folder object has to live until the
    // command has run.
    std::ofstream(path, std::ios::binary) << bytes;
    // What comes after the path is for arguments such as the " -" that makes pdftotext print
    // instead of writing a file. Errors are joined to the output, so a failed command shows up in
    // the text that is searched.
    return testing::commandOutput(std::string(command) + " '" + path + "'" + after + " 2>&1");
}

TEST(PDFPageText, AnEmptyWriterGivesOneEmptyPage)
{
    // Objects 1 to 4 are the catalog, the page list and the two fonts. Each page then takes two
    // numbers, here 5 for the page and 6 for its content. Object 1 starts at byte 9, right after
    // the first line, so any change in the written text shifts the offsets that follow it.
    EXPECT_EQ(PDFPageText().pdf(),
              "%PDF-1.4\n"
              "1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\nendobj\n"
              "2 0 obj\n<< /Type /Pages /Kids [5 0 R] /Count 1 >>\nendobj\n"
              "3 0 obj\n<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>\nendobj\n"
              "4 0 obj\n<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold /Encoding /WinAnsiEncoding >>\nendobj\n"
              "5 0 obj\n<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 3 0 R /F2 4 0 R "
              ">> >> /Contents 6 0 R >>\nendobj\n"
              "6 0 obj\n<< /Length 0 >>\nstream\nendstream\nendobj\n"
              "xref\n0 7\n0000000000 65535 f \n"
              "0000000009 00000 n \n0000000058 00000 n \n0000000115 00000 n \n0000000212 00000 n \n"
              "0000000314 00000 n \n0000000450 00000 n \n"
              "trailer\n<< /Size 7 /Root 1 0 R >>\nstartxref\n498\n%%EOF\n");
}

TEST(PDFPageText, LinesAndRulesAreWrittenExactly)
{
    PDFPageText page;
    page.text("Quote package", 56, 706, 22, true);
    // The last argument makes x the right end of the text. The seven widths add up to 4167, which
    // at size 9.5 is 39.59 points, so the text starts at 556 - 39.59 = 516.41.
    page.text("Due now", 556, 600, 9.5, true, true);
    // Parentheses and the backslash would end or alter a PDF string, so they are escaped. The
    // curly apostrophe and the en dash become plain ones, and the accented letter becomes a
    // question mark.
    page.text("A/B (Kitchens) \\ Caf\xC3\xA9 \xE2\x80\x99s \xE2\x80\x93", 56, 500, 11);
    // Empty text writes nothing at all, so there is no line for it in the expected content.
    page.text("", 56, 400, 11);
    page.rule(625);
    const double start = 556 - PDFPageText::width("Due now", 9.5, true);
    EXPECT_NEAR(start, 556 - (722 + 611 + 556 + 278 + 611 + 611 + 778) * 9.5 / 1000, 1e-9);
    EXPECT_EQ(page.content,
              "BT /F2 22.00 Tf 1 0 0 1 56.00 706.00 Tm (Quote package) Tj ET\n"
              "BT /F2 9.50 Tf 1 0 0 1 516.41 600.00 Tm (Due now) Tj ET\n"
              "BT /F1 11.00 Tf 1 0 0 1 56.00 500.00 Tm (A/B \\(Kitchens\\) \\\\ Caf? 's -) Tj ET\n"
              "0.6 G 0.5 w 56.00 625.00 m 556.00 625.00 l S 0 G\n");
    page.newPage();
    page.text("second", 56, 736, 11);
    const std::string pdf = page.pdf();
    // The second page takes the next two numbers, 7 for the page and 8 for its content, hence the
    // gap between the kids.
    EXPECT_NE(pdf.find("/Kids [5 0 R 7 0 R] /Count 2"), std::string::npos);
    EXPECT_NE(pdf.find("/Contents 8 0 R"), std::string::npos);
    expectCrossReferencesHold(pdf);
}

TEST(PDFPageText, AWordWiderThanTheWidthStandsAlone)
{
    const std::string wide(120, 'W');
    const std::string text = "one two " + wide + " three";
    PDFPageText page;
    // The wide word can't share a line and isn't cut, so the lines are "one two", the word, and
    // "three". At size 9 each line moves down by 12, which puts the next one at 664.
    const double below = page.paragraph(text, 56, 700, 500, 9);
    EXPECT_EQ(PDFPageText::lines(text, 500, 9), 3);
    EXPECT_DOUBLE_EQ(below, 700 - 3 * 12);
    EXPECT_NE(page.content.find("(" + wide + ")"), std::string::npos);
    // Empty text still counts as one line.
    EXPECT_EQ(PDFPageText::lines("", 500, 9), 1);
}

// The widths are the standard fonts' own: the metric-compatible URW faces carry the same numbers.
TEST(PDFPageText, WidthTablesAreTheStandardHelveticaMetrics)
{
    for (const auto& [file, table] : {std::pair{"NimbusSans-Regular.afm", &PDFPageText::regularWidths},
                                      std::pair{"NimbusSans-Bold.afm", &PDFPageText::boldWidths}}) {
        std::ifstream afm(std::string("/usr/share/fonts/type1/urw-base35/") + file);
        // A skip leaves the whole test, so if the regular face is absent the bold one isn't
        // compared either.
        if (!afm) GTEST_SKIP() << file << " is not installed (scripts/setup.sh installs fonts-urw-base35)";
        std::map<int, int> widths;
        const std::regex metric(R"(^C (\d+) ; WX (\d+) ;)");
        for (std::string line; std::getline(afm, line);) {
            std::smatch match;
            if (std::regex_search(line, match, metric)) widths[std::stoi(match[1])] = std::stoi(match[2]);
        }
        // The tables begin at the space, code 32, so code 65 is found at index 33. A code the file
        // doesn't list reads as width 0 from the map.
        for (int code = 32; code <= 126; ++code)
            EXPECT_EQ((*table)[static_cast<std::size_t>(code - 32)], widths[code]) << file << " code " << code;
    }
}

// The first quote alone has 100 asked earlier. The deduction ids hold the numbers of quote and
// deduction, so none repeats, and no matching deposits are made: callers with such deductions pass
// an empty list.
QuotePackagePlan plan(int quotes, int deductionsEach)
{
    QuotePackagePlan made;
    made.currency = "USD";
    for (int i = 0; i < quotes; ++i) {
        const std::string id = "E" + std::to_string(i + 1);
        made.quotes.push_back(QuotePackageQuote::make(id, "Q-" + std::to_string(i + 1), 1000, i == 0 ? 100 : 0));
        made.charges[id] = 500;
        for (int d = 0; d < deductionsEach; ++d)
            made.deductions.push_back({"R" + std::to_string(i) + "-" + std::to_string(d), id, 10});
    }
    return made;
}

TEST(QuotePackageSummary, TwoQuotesOfThreeAndTwoPagesStartOnPagesTwoAndFive)
{
    ASSERT_EQ(testing::missingProgram("pdftotext", "poppler-utils"), "");
    ASSERT_EQ(testing::missingProgram("pdfinfo", "poppler-utils"), "");
    ASSERT_EQ(testing::missingProgram("qpdf", "qpdf"), "");
    QuotePackagePlan two = plan(2, 0);
    two.deductions = {{"R1", "E2", 500}, {"payment:77", "E1", 25}};
    const std::vector<QuotePackageDeposit> deposits{
        QuotePackageDeposit::deposit("R1", "RET-1", "", 500, 500),
        QuotePackageDeposit::credit(Kind::payment, "77", "", "", 25, 25)};
    const std::optional<std::string> link = "https://squareup.com/pay/P1";
    const int pages = QuotePackage::summaryPageCount(two, deposits, link);
    ASSERT_EQ(pages, 1);
    // One summary page puts E1 on page 2, and its three pages put E2 on page 5.
    const auto starts = QuotePackage::startPages(pages, {{"E1", 3}, {"E2", 2}});
    EXPECT_EQ(starts, (QuotePackage::StartPages{{"E1", 2}, {"E2", 5}}));
    const std::string pdf =
        QuotePackage::summaryPDF("Brimmoral Cabinets", "A/B Kitchens", "March 4, 2025", two, deposits, starts, link);
    expectCrossReferencesHold(pdf);
    EXPECT_NE(written(pdf, "qpdf --check").find("No syntax or stream encoding errors"), std::string::npos);
    EXPECT_NE(text::collapsedWhitespace(written(pdf, "pdfinfo")).find("Pages: 1 "), std::string::npos);
    // The layout option keeps a table row on one line, and collapsing the spaces lets a whole row
    // be searched as one string: number, start page, total, asked earlier, deducted, due now.
    const std::string read = text::collapsedWhitespace(written(pdf, "pdftotext -layout", " -"));
    for (const char* expected :
         {"Brimmoral Cabinets", "Prepared for A/B Kitchens", "March 4, 2025", "Q-1 2 $1,000.00 -$100.00 -$25.00 $500.00",
          "Q-2 5 $1,000.00 -$500.00 $500.00", "Less unused payment ID 77: $25.00",
          "Less deposit RET-1 already paid: $500.00", "Deposits already paid -$500.00", "Customer credits -$25.00",
          "Due now $1,000.00", "Pay online with Square:", "https://squareup.com/pay/P1",
          "Deposits already paid and credits are deducted"}) {
        EXPECT_NE(read.find(expected), std::string::npos) << expected << "\n" << read;
    }
    // A quote with 0 pages still takes up one, so C starts on 7 and not on 6.
    EXPECT_EQ(QuotePackage::startPages(2, {{"A", 3}, {"B", 0}, {"C", 2}}),
              (QuotePackage::StartPages{{"A", 3}, {"B", 6}, {"C", 7}}));
}

TEST(QuotePackageSummary, LongPackagesContinueAndCountTheirPagesAhead)
{
    ASSERT_EQ(testing::missingProgram("pdfinfo", "poppler-utils"), "");
    ASSERT_EQ(testing::missingProgram("qpdf", "qpdf"), "");
    struct Case {
        const char* name;
        int quotes;
        int deductions;
    };
    // The cases make the break fall in different places: nowhere, between rows, among the 60
    // deductions of one quote, and before the totals. A count that differs from the pages drawn
    // would shift every start page printed.
    for (const Case& test : {Case{"one page", 3, 0}, Case{"rows break", 20, 3}, Case{"inside a row", 2, 60},
                             Case{"only the totals", 27, 0}}) {
        const QuotePackagePlan many = plan(test.quotes, test.deductions);
        const int counted = QuotePackage::summaryPageCount(many, {}, "https://squareup.com/pay/P1");
        const std::string pdf = QuotePackage::summaryPDF("A long company name, Inc.", "Someone", "December 19, 2026", many,
                                                         {}, QuotePackage::startPages(counted, {}),
                                                         "https://squareup.com/pay/P1");
        const std::string info = text::collapsedWhitespace(written(pdf, "pdfinfo"));
        // The space after the number keeps a count of 1 from matching 12 pages.
        EXPECT_NE(info.find("Pages: " + std::to_string(counted) + " "), std::string::npos) << test.name << info;
        EXPECT_NE(written(pdf, "qpdf --check").find("No syntax or stream encoding errors"), std::string::npos);
        if (counted > 1) {
            EXPECT_NE(pdf.find("(Quote package, continued)"), std::string::npos) << test.name;
        }
    }
    // A row's deductions running past the bottom go on under the row's number.
    const std::string inside = QuotePackage::summaryPDF("", "", "", plan(2, 60), {}, {}, std::nullopt);
    EXPECT_NE(inside.find("(Q-1, continued)"), std::string::npos);
    EXPECT_EQ(inside.find("Pay online with Square:"), std::string::npos);
}

TEST(QuotePackageSummary, OnlyTheTotalsOnTheNextPageComeWithoutColumnCaptions)
{
    // Find a package whose rows fill the first page but whose totals do not fit after them.
    for (int quotes = 20; quotes < 40; ++quotes) {
        // The number of rows that fill a page isn't written down here. The loop tries package
        // sizes until it meets the wanted break, so the test survives small changes in the layout.
        const std::string pdf = QuotePackage::summaryPDF("", "", "", plan(quotes, 0), {}, {}, std::nullopt);
        const std::size_t second = pdf.find("(Quote package, continued)");
        if (second == std::string::npos) continue;
        // Cutting from the second heading to the end of that page's stream keeps the first page's
        // captions out of the search.
        const std::size_t end = pdf.find("endstream", second);
        const std::string page = pdf.substr(second, end - second);
        if (page.find("(Q-") != std::string::npos) continue;  // a row moved too
        // The totals have a "Due now" of their own, so it is refused only where more bold 9.5 text
        // follows it, as in a row of captions.
        EXPECT_EQ(page.find("(Due now) Tj ET\nBT /F2 9.50"), std::string::npos);
        EXPECT_EQ(page.find("(Quote) Tj"), std::string::npos) << quotes;
        EXPECT_NE(page.find("(Quotes total) Tj"), std::string::npos);
        return;
    }
    // Reached when no size from 20 to 39 gives the wanted break. Without this the test would pass
    // having checked nothing.
    FAIL() << "no package put only its totals on the next page";
}

TEST(QuotePackageSummary, TheFileNameHasNoCharactersFileSystemsRefuse)
{
    // The slash, the colon and the line break each become a hyphen. An empty customer goes
    // together with its space, so no double space is left in the name.
    EXPECT_EQ(QuotePackage::fileName("A/B Kitchens", "2025-03-04"), "Quote package A-B Kitchens 2025-03-04.pdf");
    EXPECT_EQ(QuotePackage::fileName("", "2025-03-04"), "Quote package 2025-03-04.pdf");
    EXPECT_EQ(QuotePackage::fileName("a:b\nc", "2025-03-04"), "Quote package a-b-c 2025-03-04.pdf");
}

}  // namespace
}  // namespace tarnel
