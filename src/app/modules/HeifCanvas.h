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
// pictures. None otherwise, or when the boxes cannot be read, or take more than `maxSteps` to, or
// hold more than `maxStandalone` pictures no other is made of.
std::optional<std::int64_t> pixelsToDecode(std::string_view bytes, std::int64_t maxPixels);

inline constexpr int maxDecodes = 1024;

// The walk's work is bounded by what it counts, not by the file's bytes: each box, item, location,
// extent, reference, property and association read, and each picture's cost worked out (once, a
// picture that several others take included). A photo of 1,024 tiles takes some 10,000; a file
// that would take more is refused, as is an extent of no bytes, which costs work and no bytes.
inline constexpr int maxSteps = 1 << 16;
// The most pictures a file holds that no other is made of. libheif 1.15 reads a file in time that
// grows with their square (1,088 took 67 ms, 8,000 grids 4.8 s); a photo holds a few.
inline constexpr int maxStandalone = 64;

struct Walk {
    // The boxes were read within `maxSteps`, and name at most `maxStandalone` standalone
    // pictures: libheif may be given them.
    bool readable = false;
    std::optional<std::int64_t> pixels;  // as `pixelsToDecode` gives them; none when not readable
    int steps = 0;                       // as counted above, at most `maxSteps` and one
};
Walk walk(std::string_view bytes, std::int64_t maxPixels);

}  // namespace tarnel::HeifCanvas
