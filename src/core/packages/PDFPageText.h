#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

// A small PDF 1.4 writer: text lines and thin grey rules in Helvetica and Helvetica-Bold (not
// embedded, WinAnsiEncoding) on US Letter pages, with its own measuring and line breaking, so the
// same input always gives the same bytes.
struct PDFPageText {
    // Advance widths of codes 32 to 126, in thousandths of the font size, as the standard fonts'
    // metrics give them.
    static const std::array<int, 95> regularWidths;
    static const std::array<int, 95> boldWidths;

    std::vector<std::string> pages;  // finished content streams
    std::string content;             // the page being drawn

    void text(std::string_view text, double x, double y, double size, bool bold = false, bool alignRight = false);
    void rule(double y, double from = 56, double to = 556);
    void newPage();
    // Draws the text wrapped to `width` from baseline `y` and gives the baseline below its last line.
    double paragraph(std::string_view text, double x, double y, double width, double size, bool bold = false);
    // How many lines `paragraph` takes; an empty text takes one.
    static int lines(std::string_view text, double width, double size, bool bold = false);
    static double width(std::string_view text, double size, bool bold = false);

    // The page being drawn counts, even when empty.
    int pageCount() const { return static_cast<int>(pages.size()) + 1; }
    std::string pdf() const;
};

}  // namespace tarnel
