/*
 * Collects PDF drawing operators as text and wraps them into a finished document. text() and
 * rule() append to the current page, newPage() sets that page aside and starts an empty one, and
 * pdf() writes the finished pages followed by the current one without changing either. paragraph()
 * and lines() share the same line breaking, so a height worked out beforehand matches what is
 * drawn. Coordinates are PDF points counted from the bottom left, so y falls as the text goes
 * down.
 */
#include "core/packages/PDFPageText.h"

#include "core/documents/DocumentPDF.h"

#include <charconv>

namespace tarnel {

namespace {

// "%.2f" without the locale's decimal mark: the application sets the user's locale.
std::string number(double value)
{
    std::array<char, 32> buffer{};
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, 2);
    return std::string(buffer.data(), written.ptr);
}

std::vector<std::string_view> words(std::string_view text)
{
    // The words are views into the given text and hold only as long as it does. Runs of spaces
    // give no empty words: "a  b" yields "a" and "b".
    std::vector<std::string_view> found;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string_view::npos) end = text.size();
        if (end > start) found.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return found;
}

// The lines of the text broken at spaces to the width; a word wider than the width stands alone.
std::vector<std::string> broken(std::string_view text, double width, double size, bool bold)
{
    std::vector<std::string> lines;
    std::string line;
    for (std::string_view word : words(text)) {
        if (line.empty()) {
            line = std::string(word);
            continue;
        }
        std::string candidate = line + " " + std::string(word);
        // Measured with the joining space included; a line exactly as wide as the limit still
        // fits.
        if (PDFPageText::width(candidate, size, bold) > width) {
            lines.push_back(std::move(line));
            line = std::string(word);
        } else {
            line = std::move(candidate);
        }
    }
    // Added even when empty, which is why an empty text counts as one line.
    lines.push_back(std::move(line));
    return lines;
}

}  // namespace

const std::array<int, 95> PDFPageText::regularWidths = {
    278, 278, 355, 556, 556, 889, 667, 222, 333, 333, 389, 584, 278, 333, 278, 278,
    556, 556, 556, 556, 556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556,
    1015, 667, 667, 722, 722, 667, 611, 778, 722, 278, 500, 667, 556, 833, 722, 778,
    667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 278, 278, 278, 469, 556,
    222, 556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500, 222, 833, 556, 556,
    556, 556, 333, 500, 278, 556, 500, 722, 500, 500, 500, 334, 260, 334, 584,
};

const std::array<int, 95> PDFPageText::boldWidths = {
    278, 333, 474, 556, 556, 889, 722, 278, 333, 333, 389, 584, 278, 333, 278, 278,
    556, 556, 556, 556, 556, 556, 556, 556, 556, 556, 333, 333, 584, 584, 584, 611,
    975, 722, 722, 722, 722, 667, 611, 778, 722, 278, 556, 722, 611, 833, 722, 778,
    667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 333, 278, 333, 584, 556,
    278, 556, 611, 556, 611, 556, 333, 611, 611, 278, 278, 556, 278, 889, 611, 611,
    611, 611, 389, 556, 333, 611, 556, 778, 556, 556, 500, 389, 280, 389, 584,
};

double PDFPageText::width(std::string_view text, double size, bool bold)
{
    const auto& table = bold ? boldWidths : regularWidths;
    // Whole units are summed first and scaled once. A capital A at size 10 is 667 units, so 6.67
    // points, or 7.22 in bold.
    long units = 0;
    for (const char character : DocumentPDF::escaped(text)) {
        if (character == '\\') continue;
        const int code = static_cast<unsigned char>(character);
        // The tables start at the space, hence the offset of 32; a code outside them counts as
        // 556, the width of a digit.
        units += code >= 32 && code <= 126 ? table[static_cast<std::size_t>(code - 32)] : 556;
    }
    return static_cast<double>(units) * size / 1000;
}

void PDFPageText::text(std::string_view text, double x, double y, double size, bool bold, bool alignRight)
{
    if (text.empty()) return;
    // With alignRight, x is the right edge and the measured width is taken off it.
    const double left = alignRight ? x - width(text, size, bold) : x;
    // Each piece sets its own font and absolute position, so it doesn't depend on what was drawn
    // before. F1 and F2 must match the font names in the page resources that pdf() writes.
    content += std::string("BT /") + (bold ? "F2" : "F1") + " " + number(size) + " Tf 1 0 0 1 " + number(left) + " " +
               number(y) + " Tm (" + DocumentPDF::escaped(text) + ") Tj ET\n";
}

void PDFPageText::rule(double y, double from, double to)
{
    // Ends by setting the stroke colour back to black, so the grey doesn't carry over into later
    // strokes.
    content += "0.6 G 0.5 w " + number(from) + " " + number(y) + " m " + number(to) + " " + number(y) + " l S 0 G\n";
}

void PDFPageText::newPage()
{
    pages.push_back(std::move(content));
    // A moved-from string has no promised content, so it is emptied before the next page is drawn.
    content.clear();
}

double PDFPageText::paragraph(std::string_view text, double x, double y, double width, double size, bool bold)
{
    for (const std::string& line : broken(text, width, size, bold)) {
        this->text(line, x, y, size, bold);
        // Lines lie 3 points more than the font size apart: two lines of size 10 from y 700 are
        // drawn at 700 and 687, and 674 is returned. An empty text draws nothing but still moves
        // down one line.
        y -= size + 3;
    }
    return y;
}

int PDFPageText::lines(std::string_view text, double width, double size, bool bold)
{
    return static_cast<int>(broken(text, width, size, bold).size());
}

std::string PDFPageText::pdf() const
{
    std::vector<const std::string*> all;
    for (const std::string& page : pages) all.push_back(&page);
    all.push_back(&content);
    const std::size_t count = all.size();
    std::string kids;
    // Objects 1 to 4 are the catalog, the page tree and the two fonts, so page i is object 5 + 2i
    // and its content 6 + 2i. Three pages give "5 0 R 7 0 R 9 0 R".
    for (std::size_t i = 0; i < count; ++i) kids += (i ? " " : "") + std::to_string(5 + 2 * i) + " 0 R";
    // The position in this list is the object number the references use, so adding or moving an
    // entry means changing the numbers above and below.
    std::vector<std::string> bodies{
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(count) + " >>",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold /Encoding /WinAnsiEncoding >>",
    };
    for (std::size_t i = 0; i < count; ++i) {
        bodies.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 3 0 R /F2 4 "
                         "0 R >> >> /Contents " +
                         std::to_string(6 + 2 * i) + " 0 R >>");
        // Has to follow its page directly, to land on the number that page's /Contents names.
        bodies.push_back(DocumentPDF::stream(*all[i]));
    }
    return DocumentPDF::file(bodies);
}

}  // namespace tarnel
