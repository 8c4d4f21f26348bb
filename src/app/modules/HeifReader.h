#pragma once

#include "app/modules/HeifDecoder.h"

#include <QImage>

#include <optional>
#include <string_view>

// How the HEIF module reads a file's primary picture (its codec's `read`).
namespace tarnel::HeifReading {

// The primary picture, with the turns and mirrors its file declares applied: nothing decoded unless
// every picture of the file is within `maxPixels` as its boxes declare them (HeifCanvas); one read
// at a time; a picture of deeper samples read at 8 bits from a copy declaring them, through
// `copyDecoder` (the module's own; another where a test plays a libheif that refuses the copy),
// and from the bytes as they are where that read is refused. Any thread.
std::optional<QImage> primaryImage(std::string_view bytes, qint64 maxPixels, const char* copyDecoder = HeifDecoder::name);

}  // namespace tarnel::HeifReading
