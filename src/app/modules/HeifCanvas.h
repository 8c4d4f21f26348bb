#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// What a HEIF file's pictures would cost to decode, read from its boxes before libheif is given
// them. libheif 1.15 sizes a grid's or an overlay's canvas by its own descriptor and a tile by its
// coded stream, whatever the `ispe` a reader is shown declares: 1.5 KB that declare 64 × 48 took
// 3 GB and 20 s to decode.
namespace tarnel::HeifCanvas {

// The most pixels a read of the file decodes, its coded pictures' as they declare them, where every
// picture of the file is one a read within `maxPixels` may decode: each declares its size (`ispe`)
// within the bound; a grid's or an overlay's canvas is that size, a grid's tiles of one size just
// cover it; and what a picture is made of is within twice the bound, in at most `maxDecodes`
// pictures. None otherwise, or when the boxes cannot be read.
std::optional<std::int64_t> pixelsToDecode(std::string_view bytes, std::int64_t maxPixels);

inline constexpr int maxDecodes = 1024;

}  // namespace tarnel::HeifCanvas
