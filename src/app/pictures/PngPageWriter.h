#pragma once

#include <QByteArray>
#include <QImage>

namespace tarnel::PngPageWriter {

// The image as PNG at zlib's `level` (0 to 9), rows unfiltered: a drawn page's flat colours and
// text compress about as well unfiltered, and choosing a filter per row was two thirds of the time.
// Carries the image's density (pHYs) as Qt's writer does; an image with texts, a colour space or a
// format other than RGB32 and ARGB32 is written by Qt's writer, which carries those. Empty when it
// cannot be written.
QByteArray write(const QImage& image, int level);

}  // namespace tarnel::PngPageWriter
