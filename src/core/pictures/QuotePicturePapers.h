#pragma once

#include "core/storage/QuotePictureRecords.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

namespace tarnel {

// What each paper of quote pictures fixes: the page height of the 1240-pixel-wide bitmap, the
// density that prints that width at the paper's width, and the PDF page size.
inline constexpr std::array<QuotePicturePaper, 4> allQuotePicturePapers{
    QuotePicturePaper::letter, QuotePicturePaper::a4, QuotePicturePaper::legal, QuotePicturePaper::longPaper};

std::string_view paperTitle(QuotePicturePaper paper);
// In points of 1/72 inch; long paper has no height of its own.
double pointWidth(QuotePicturePaper paper);
std::optional<double> pointHeight(QuotePicturePaper paper);
// In pixels; none for long paper, whose pages take the height of their content.
std::optional<double> pageHeight(QuotePicturePaper paper);
std::uint32_t pixelsPerMeter(QuotePicturePaper paper);
// The PDF page, in points, that shows a page image of this pixel height.
std::pair<double, double> pdfSize(QuotePicturePaper paper, double pixelHeight);

// Picture sizes round to whole pixels or points, halves away from zero.
double roundedPictureSize(double size);

}  // namespace tarnel
