#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace tarnel {

// The module's own HEVC decoder, over libde265 as libheif's is, through which libheif decodes each
// read's pictures, a grid's tiles included: within the read's bound, whatever the coded streams declare, and for a picture
// of deeper samples (a 10-bit HDR photo) at 8 bits a sample. libheif 1.15 converts such a picture
// through whole pictures of 16-bit samples at every colour step (some 360 MB for 24 megapixels,
// where an 8-bit one takes 110), and keeps the depth the file declares; so libheif reads a copy of
// the file that declares 8 bits, and the decoder rounds the samples row by row as they leave libde265.
namespace HeifDecoder {

// The decoder's name, for a read's `heif_decoding_options::decoder_id` (which libheif 1.15 heeds for
// the primary picture alone; the decoder's rank takes it for the rest).
inline constexpr const char* name = "tarnel-de265";

// Registers the decoder with libheif; once per process. Any thread.
void use();

// How many coded streams the decoder has decoded in the process (each a picture or a tile), for the
// tests that every picture of a read goes through it.
int streamsDecoded();

// While one lives, the pictures libheif decodes on this thread are one read's: rounded to 8 bits
// or kept at their depth, and no more pixels in all than the read allows (each tile's, each
// auxiliary picture's). Outside one the decoder refuses.
class ReadOnThisThread {
public:
    ReadOnThisThread(bool rounded, std::int64_t maxPixels);
    ~ReadOnThisThread();
    ReadOnThisThread(const ReadOnThisThread&) = delete;
    ReadOnThisThread& operator=(const ReadOnThisThread&) = delete;

    const bool eightBit;
    std::int64_t pixelsLeft;

private:
    ReadOnThisThread* const outer_;
};
// A copy of `bytes` whose HEVC configurations declare 8 bits where they declared more, for a read
// whose samples are rounded; none when none did, the boxes cannot be read, or libheif is not the
// version (1.15) that reads the depth from them.
std::optional<std::string> eightBitCopy(std::string_view bytes);

// The sample `at` of a row of `bits`-deep samples (9 to 16, each in a 16-bit word), rounded to 8.
inline std::uint8_t eightBitSample(const std::uint8_t* row, int at, int bits)
{
    std::uint16_t sample = 0;
    std::memcpy(&sample, row + std::ptrdiff_t{at} * 2, sizeof sample);
    const int shift = bits - 8;
    return static_cast<std::uint8_t>(std::min(255, (sample + (1 << (shift - 1))) >> shift));
}

}  // namespace HeifDecoder
}  // namespace tarnel
