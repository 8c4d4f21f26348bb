/*
 * Tests the small PDF writer behind the demo documents, along with the file names, captions and
 * help texts shown around a PDF. A record becomes sized text lines through demoLines, page escapes
 * and places them and writes the file, and demo does both in one call. Expected bytes and
 * positions are written out by hand, and a last test lets outside PDF tools read a finished file.
 */
#include "core/common/Text.h"
#include "core/demo/DocumentDemoData.h"
#include "core/documents/DocumentPDF.h"
#include "support/CommandOutput.h"
#include "support/NeededTools.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace tarnel {
namespace {

using DocumentPDF::PageLine;

DocumentRecord pdfTestRecord(DocumentKind kind, std::string number, std::string id = "4100000000001")
{
    DocumentRecord record;
    record.kind = kind;
    record.id = std::move(id);
    record.number = std::move(number);
    record.currency = "USD";
    return record;
}

DocumentRecord demoInvoiceTwo()
{
    // A fixed moment is passed in, so the demo records don't depend on the day the test runs.
    for (const DocumentRecord& record :
         DocumentDemoData::records(DocumentKind::invoices, Date::fromUnixSeconds(1.8e9))) {
        if (record.number == "INV-002") return record;
    }
    // ADD_FAILURE marks the test failed but doesn't stop it, so the caller still gets an empty
    // record to go on with.
    ADD_FAILURE() << "the demo data holds no INV-002";
    return {};
}

std::string pdfToolOutput(const std::string& command) { return testing::commandOutput(command); }

// Every cross-reference entry names the position of its object's header, and startxref the "xref".
void expectCrossReferencesHold(const std::string& file)
{
    const std::size_t xref = file.rfind("xref\n0 6\n");
    // An ASSERT in a helper returns from the helper only; the calling test carries on after it.
    ASSERT_NE(xref, std::string::npos);
    const std::size_t start = file.rfind("startxref\n");
    ASSERT_NE(start, std::string::npos);
    // The offset begins 10 characters on, after "startxref" and its newline, and stoul stops at
    // the newline that follows the digits.
    EXPECT_EQ(std::stoul(file.substr(start + 10)), xref);
    // Skips the table's heading and the entry for object 0, which heads the free list and points
    // at no object.
    const std::size_t entries = xref + std::string("xref\n0 6\n0000000000 65535 f \n").size();
    for (int object = 1; object <= 5; ++object) {
        // Each entry takes exactly 20 bytes: ten digits of offset, then the ten characters
        // compared below. Object 3 therefore starts 40 bytes into the entries.
        const std::string entry = file.substr(entries + static_cast<std::size_t>(object - 1) * 20, 20);
        ASSERT_EQ(entry.substr(10), " 00000 n \n");
        const std::size_t offset = std::stoul(entry.substr(0, 10));
        const std::string header = std::to_string(object) + " 0 obj\n";
        EXPECT_EQ(file.compare(offset, header.size(), header), 0) << "object " << object;
    }
}

// Collects the shown strings in page order. They stay in their escaped form, and blank lines count
// too, since they are written as "()".
std::vector<std::string> writtenTexts(const std::string& file)
{
    std::vector<std::string> texts;
    for (std::size_t at = file.find(" Tm ("); at != std::string::npos; at = file.find(" Tm (", at + 1)) {
        const std::size_t end = file.find(") Tj\n", at);
        // The marker " Tm (" is five characters long, so the text starts at at + 5 and runs up to
        // the closing parenthesis.
        texts.push_back(file.substr(at + 5, end - at - 5));
    }
    return texts;
}

TEST(DocumentPDF, KindsWithAPDFAndTheirLinkWords)
{
    // The link word follows Zoho's API name, so a quote is an "estimate". Kinds with no link word
    // have no PDF either, and the two answers must agree.
    const std::vector<std::pair<DocumentKind, std::optional<std::string_view>>> cases{
        {DocumentKind::quotes, "estimate"},
        {DocumentKind::retainerInvoices, "retainerinvoice"},
        {DocumentKind::salesOrders, "salesorder"},
        {DocumentKind::invoices, "invoice"},
        {DocumentKind::creditNotes, "creditnote"},
        {DocumentKind::packages, std::nullopt},
        {DocumentKind::paymentsReceived, std::nullopt},
        {DocumentKind::salesReturns, std::nullopt},
    };
    for (const auto& [kind, link] : cases) {
        SCOPED_TRACE(std::string(rawValue(kind)));
        EXPECT_EQ(linkKind(kind), link);
        EXPECT_EQ(hasPDF(kind), link.has_value());
    }
}

TEST(DocumentPDF, RecognisesPDFBytesOnlyByTheirStart)
{
    // The marker must be the very first bytes and in capitals; an HTML page that merely contains
    // it is refused. The length 6 in the last case is needed because a plain C string would end at
    // its leading zero byte.
    const std::vector<std::pair<std::string, bool>> cases{
        {"%PDF-1.4\n", true}, {"%PDF-", true},
        {"", false},          {"%PDF", false},
        {" %PDF-1.4", false}, {"<html>%PDF-1.7</html>", false},
        {"%pdf-1.4", false},  {std::string("\0%PDF-", 6), false},
    };
    for (const auto& [bytes, expected] : cases) {
        SCOPED_TRACE(bytes);
        EXPECT_EQ(DocumentPDF::isPDF(bytes), expected);
    }
}

TEST(DocumentPDF, FileNamesAndCaptions)
{
    // Characters that file systems refuse and line breaks each turn into one hyphen, with CR LF
    // counting as a single break. Spaces and accented letters stay. A record without a number is
    // named by its ID.
    const std::vector<std::pair<DocumentRecord, std::string>> names{
        {pdfTestRecord(DocumentKind::quotes, "QT-00012"), "Quote QT-00012.pdf"},
        {pdfTestRecord(DocumentKind::salesOrders, "SO/7"), "Sales order SO-7.pdf"},
        {pdfTestRecord(DocumentKind::invoices, "A:B/C"), "Invoice A-B-C.pdf"},
        {pdfTestRecord(DocumentKind::invoices, "INV/3"), "Invoice INV-3.pdf"},
        {pdfTestRecord(DocumentKind::creditNotes, "a\\b*c?d\"e<f>g|h"), "Credit note a-b-c-d-e-f-g-h.pdf"},
        {pdfTestRecord(DocumentKind::invoices, "A\nB\rC\r\nD\u2028E\u0085F"), "Invoice A-B-C-D-E-F.pdf"},
        {pdfTestRecord(DocumentKind::retainerInvoices, "RET 01 é"), "Retainer invoice RET 01 é.pdf"},
        {pdfTestRecord(DocumentKind::quotes, "", "460000000012"), "Quote 460000000012.pdf"},
    };
    for (const auto& [record, expected] : names) {
        SCOPED_TRACE(record.number);
        EXPECT_EQ(DocumentPDF::fileName(record), expected);
    }
    EXPECT_EQ(DocumentPDF::caption(DocumentKind::quotes, true),
              "A made-up demo quote. Connect Zoho to see the PDF Zoho keeps.");
    EXPECT_EQ(DocumentPDF::caption(DocumentKind::quotes, false),
              "The quote as last saved in Zoho Books. Edits not yet saved to Zoho aren't in it.");
    EXPECT_EQ(DocumentPDF::caption(DocumentKind::creditNotes, false),
              "The credit note as last saved in Zoho Inventory. Edits not yet saved to Zoho aren't in it.");
}

TEST(DocumentPDF, SendButtonHelpNamesTheKindAndZohoBooksForEvery)
{
    // Sales orders are read from Zoho Inventory, yet their email goes through Zoho Books, so the
    // service in this text doesn't follow the kind.
    EXPECT_EQ(DocumentPDF::emailHelp(DocumentKind::salesOrders),
              "Email this sales order with its PDF through Zoho Books");
    EXPECT_EQ(DocumentPDF::textHelp(DocumentKind::retainerInvoices, false),
              "Text this retainer invoice with a link to its PDF");
    EXPECT_EQ(DocumentPDF::textHelp(DocumentKind::quotes, true),
              "Text this quote with a link to its PDF from your Zoho Voice number");
}

TEST(DocumentPDF, EscapesTextToPrintableASCII)
{
    const std::vector<std::pair<std::string, std::string>> cases{
        {"Base (left) \\ end", "Base \\(left\\) \\\\ end"},
        {"36\u2033 \u00D7 24\u2032", "36\" ? 24'"},
        {"\u2018a\u2019 \u201Cb\u201D c\u2013d\u2014e\u00B7f", "'a' \"b\" c-d-e-f"},
        {"caf\u00E9", "caf?"},
        {"cafe\u0301", "cafe?"},
        {"a\tb\nc", "a?b?c"},
        {"\U0001F468\u200D\U0001F469\u200D\U0001F467", "?????"},
        {"\U0001F1FA\U0001F1F8", "??"},
        {"\u2033\u0301", "??"},
        {"", ""},
    };
    for (const auto& [input, expected] : cases) {
        SCOPED_TRACE(input);
        EXPECT_EQ(DocumentPDF::escaped(input), expected);
    }
}

TEST(DocumentPDF, WritesTheEmptyPageByteForByte)
{
    // The offsets can be checked by hand: the header line is 9 bytes, so object 1 starts at 9, and
    // its 49 bytes put object 2 at 58. Any change to the wording of an object moves every later
    // offset and the startxref value. The stream length of 6 counts "BT", "ET" and their two
    // newlines.
    const std::string expected =
        "%PDF-1.4\n"
        "1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\nendobj\n"
        "2 0 obj\n<< /Type /Pages /Kids [3 0 R] /Count 1 >>\nendobj\n"
        "3 0 obj\n<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 4 0 R >> >> "
        "/Contents 5 0 R >>\nendobj\n"
        "4 0 obj\n<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>\nendobj\n"
        "5 0 obj\n<< /Length 6 >>\nstream\nBT\nET\nendstream\nendobj\n"
        "xref\n0 6\n0000000000 65535 f \n"
        "0000000009 00000 n \n0000000058 00000 n \n0000000115 00000 n \n0000000241 00000 n \n"
        "0000000338 00000 n \n"
        "trailer\n<< /Size 6 /Root 1 0 R >>\nstartxref\n392\n%%EOF\n";
    const std::string file = DocumentPDF::page({});
    EXPECT_EQ(file, expected);
    expectCrossReferencesHold(file);

    const std::string one = DocumentPDF::page({{20, "Quote (QT-1)"}});
    // The stream length is taken after escaping, so the two added backslashes count. A length
    // measured on the raw text would be two short.
    const std::string content = "BT\n/F1 20 Tf 1 0 0 1 56 712 Tm (Quote \\(QT-1\\)) Tj\nET\n";
    EXPECT_NE(one.find("5 0 obj\n<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content +
                       "endstream\nendobj\n"),
              std::string::npos);
    expectCrossReferencesHold(one);
}

TEST(DocumentPDF, PlacesLinesDownThePageUntilItIsFull)
{
    // Each baseline lies the line's own size plus 8 below the one before: 712 − 19 = 693 for the
    // blank line, then 693 − 20 = 673 for the customer. A blank line is still written and takes up
    // its space.
    std::vector<PageLine> lines{{20, "Title"}, {11, ""}, {12, "Customer"}};
    for (int i = 0; i < 40; ++i) lines.push_back({11, "Line " + std::to_string(i)});
    const std::string file = DocumentPDF::page(lines);
    expectCrossReferencesHold(file);
    EXPECT_NE(file.find("/F1 20 Tf 1 0 0 1 56 712 Tm (Title) Tj\n"), std::string::npos);
    EXPECT_NE(file.find("/F1 11 Tf 1 0 0 1 56 693 Tm () Tj\n"), std::string::npos);
    EXPECT_NE(file.find("/F1 12 Tf 1 0 0 1 56 673 Tm (Customer) Tj\n"), std::string::npos);
    // 673 − 19 × 33 = 46 is the last baseline at or above 41.
    EXPECT_NE(file.find("/F1 11 Tf 1 0 0 1 56 46 Tm (Line 32) Tj\n"), std::string::npos);
    EXPECT_EQ(file.find("(Line 33)"), std::string::npos);
    // A line that doesn't fit is dropped even when it is the first one on the page.
    EXPECT_EQ(DocumentPDF::page({{700, "Too tall"}}).find("Too tall"), std::string::npos);
}

TEST(DocumentPDF, DemoLinesOfARecord)
{
    DocumentRecord bare = pdfTestRecord(DocumentKind::invoices, "", "5001");
    bare.currency = "USD";
    // The title falls back to the ID, and a missing customer, total or balance is stated in words.
    // The date and reference lines are left out altogether when empty.
    EXPECT_EQ(DocumentPDF::demoLines(bare), (std::vector<PageLine>{
                                                {20, "Invoice ID 5001"},
                                                {11, "Demo document - not a real invoice."},
                                                {11, ""},
                                                {12, "Customer not provided"},
                                                {11, ""},
                                                {11, ""},
                                                {13, "Total: Not provided"},
                                                {11, "Balance due: Not provided"},
                                            }));

    DocumentRecord full = pdfTestRecord(DocumentKind::quotes, "QT-9");
    full.customer = "Ada Lindqvist";
    full.date = "2026-12-01";
    full.reference = "Kitchen";
    // 12505 scaled by ten to the power −1 is 1250.5, shown below as $1,250.50.
    full.total = Decimal::scaled(12505, -1);
    // More lines than the limit of 30, to show that the rest are cut. Only the first has every
    // part and the second has just a quantity, so the missing parts can be seen to drop out.
    for (int i = 0; i < 45; ++i) {
        DocumentLine line;
        line.name = "Base " + std::to_string(i);
        line.sku = i == 0 ? "B24" : "";
        line.quantity = i < 2 ? std::optional(Decimal(2)) : std::nullopt;
        line.total = i == 0 ? std::optional(Decimal(400)) : std::nullopt;
        full.lines.push_back(line);
    }
    const std::vector<PageLine> lines = DocumentPDF::demoLines(full);
    // Seven lines come before the items: title, demo notice, blank, customer, date, reference and
    // blank. After the 30 items come a blank and the total.
    ASSERT_EQ(lines.size(), 7 + 30 + 2u);  // no balance line for a quote
    EXPECT_EQ(lines[4], (PageLine{11, "Date: 2026-12-01"}));
    EXPECT_EQ(lines[5], (PageLine{11, "Reference: Kitchen"}));
    EXPECT_EQ(lines[7].text, "B24  Base 0   Qty 2   $400.00");
    EXPECT_EQ(lines[8].text, "Base 1   Qty 2");
    EXPECT_EQ(lines[36].text, "Base 29");
    EXPECT_EQ(lines.back(), (PageLine{13, "Total: $1,250.50"}));

    // With a date and a reference, the 30th line, the blank, the total and the balance fall off the page.
    full.kind = DocumentKind::invoices;
    full.lines.resize(30);
    // The seventh line, a blank, has its baseline at 597. The 29th item then sits at 597 − 19 × 29
    // = 46, and a 30th would land at 27, below the limit of 41.
    const std::vector<std::string> written = writtenTexts(DocumentPDF::demo(full));
    ASSERT_EQ(written.size(), 7 + 29u);
    EXPECT_EQ(written.back(), "Base 28");
}

TEST(DocumentPDF, TheDemoInvoiceReadsBackInPDFTools)
{
    // A missing tool fails the test here instead of letting the checks below fail on a shell error
    // message.
    ASSERT_EQ(testing::missingProgram("qpdf", "qpdf"), "");
    ASSERT_EQ(testing::missingProgram("pdfinfo", "poppler-utils"), "");
    ASSERT_EQ(testing::missingProgram("pdftotext", "poppler-utils"), "");
    const DocumentRecord invoice = demoInvoiceTwo();
    const std::string bytes = DocumentPDF::demo(invoice);
    expectCrossReferencesHold(bytes);
    testing::TemporaryFolder folder;
    const std::string path = (folder.path() / "demo.pdf").string();
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // tool opens it. Binary mode keeps newlines untouched, which the byte offsets rely on.
    std::ofstream(path, std::ios::binary) << bytes;

    // The shell prints the exit status after the report, so one captured text carries both.
    EXPECT_NE(pdfToolOutput("qpdf --check '" + path + "' 2>&1; echo rc=$?").find("No syntax or stream encoding errors"),
              std::string::npos);
    EXPECT_NE(pdfToolOutput("qpdf --check '" + path + "' 2>&1; echo rc=$?").find("rc=0"), std::string::npos);
    // pdfinfo pads its columns with spaces; collapsing them lets the searches below use single
    // spaces.
    const std::string info = text::collapsedWhitespace(pdfToolOutput("pdfinfo '" + path + "' 2>&1"));
    // The space after the 1 keeps a count such as 10 from matching.
    EXPECT_NE(info.find("Pages: 1 "), std::string::npos) << info;
    EXPECT_NE(info.find("Page size: 612 x 792 pts (letter)"), std::string::npos) << info;
    EXPECT_NE(info.find("PDF version: 1.4"), std::string::npos) << info;

    std::vector<std::string> expected;
    // demoLines isn't cut to the page, so the comparison only holds while the demo invoice is
    // short enough to fit on it.
    for (const PageLine& line : DocumentPDF::demoLines(invoice)) {
        // A reader shows the escaped text, with runs of spaces as one.
        if (!line.text.empty()) expected.push_back(text::collapsedWhitespace(DocumentPDF::escaped(line.text)));
    }
    ASSERT_GE(expected.size(), 5u);
    EXPECT_EQ(expected.front(), "Invoice INV-002");
    std::vector<std::string> read;
    // With -raw the text comes in the order it was written to the page, and -nopgbrk leaves out
    // the form feed that would otherwise follow the page.
    std::string text = pdfToolOutput("pdftotext -raw -nopgbrk '" + path + "' - 2>&1");
    // Splits the output at newlines and skips empty lines, as the expected list does. A last line
    // without a newline is taken to the end of the text.
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find('\n', start);
        std::string line = text.substr(start, end - start);
        if (!line.empty()) read.push_back(line);
        start = end == std::string::npos ? text.size() : end + 1;
    }
    EXPECT_EQ(read, expected) << text;
}

}  // namespace
}  // namespace tarnel
