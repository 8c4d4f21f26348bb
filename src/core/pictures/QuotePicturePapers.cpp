/*
 * Derives the pixel, print and PDF sizes of each paper from its size in points. pageHeight and
 * pixelsPerMeter scale from the same bitmap width and pointWidth, so the bitmap keeps the paper's
 * proportions.
 */
#include "core/pictures/QuotePicturePapers.h"

#include <cmath>

namespace tarnel {
namespace {

// Must equal QuotePictureLayout::width, or page heights no longer fit the layout.
constexpr double pictureWidth = 1240;

}  // namespace

double roundedPictureSize(double size) { return std::round(size); }

std::string_view paperTitle(QuotePicturePaper paper)
{
    switch (paper) {
    case QuotePicturePaper::letter:
        return "Letter (8.5 × 11 in)";
    case QuotePicturePaper::a4:
        return "A4 (210 × 297 mm)";
    case QuotePicturePaper::legal:
        return "Legal (8.5 × 14 in)";
    case QuotePicturePaper::longPaper:
        return "One long page";
    }
    return "";
}

// Every paper but A4 is 8.5 inches wide, long paper included: 8.5 * 72 = 612.
double pointWidth(QuotePicturePaper paper) { return paper == QuotePicturePaper::a4 ? 210 / 25.4 * 72 : 612; }

std::optional<double> pointHeight(QuotePicturePaper paper)
{
    switch (paper) {
    case QuotePicturePaper::letter:
        return 792;
    case QuotePicturePaper::a4:
        return 297 / 25.4 * 72;
    case QuotePicturePaper::legal:
        return 1008;
    case QuotePicturePaper::longPaper:
        break;
    }
    return std::nullopt;
}

std::optional<double> pageHeight(QuotePicturePaper paper)
{
    const auto height = pointHeight(paper);
    if (!height) return std::nullopt;
    // Letter gives 792 * 1240 / 612 = 1604.7, so 1605 pixels.
    return roundedPictureSize(*height * pictureWidth / pointWidth(paper));
}

std::uint32_t pixelsPerMeter(QuotePicturePaper paper)
{
    // Points become inches, then meters: Letter is 0.2159 m wide, which gives 5743.
    return static_cast<std::uint32_t>(roundedPictureSize(pictureWidth / (pointWidth(paper) / 72 * 0.0254)));
}

std::pair<double, double> pdfSize(QuotePicturePaper paper, double pixelHeight)
{
    // Fixed papers ignore the pixel height, so its rounding never alters the PDF page. A long page
    // of 3100 pixels becomes 1530 points.
    if (const auto height = pointHeight(paper)) return {pointWidth(paper), *height};
    return {612, roundedPictureSize(612 * pixelHeight / pictureWidth)};
}

}  // namespace tarnel
