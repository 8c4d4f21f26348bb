#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarnel {

// HEVC pictures of deeper samples (a 10-bit HDR photo) decoded at 8 bits a sample. libheif 1.15
// converts such a picture through whole pictures of 16-bit samples at every colour step (some 360
// MB for 24 megapixels, where an 8-bit one takes 110), and keeps the depth the file declares. So
// libheif reads a copy of the file that declares 8 bits, and the module's own HEVC decoder, over
// libde265 as libheif's is, rounds the samples to 8 bits row by row as they leave libde265.
namespace HeifDecoder {

// Makes libheif decode HEVC through the module's decoder; once per process. Any thread.
void use();
// While one lives, the module's decoder hands libheif 8-bit samples, for a copy from
// `declaredEightBit`; otherwise it keeps the depth, as libheif's own decoder does.
class EightBitRead {
public:
    EightBitRead();
    ~EightBitRead();
    EightBitRead(const EightBitRead&) = delete;
    EightBitRead& operator=(const EightBitRead&) = delete;
};
// A copy of `bytes` whose HEVC configurations declare 8 bits where they declared more; none when
// none did or the boxes cannot be read.
std::optional<std::string> declaredEightBit(std::string_view bytes);

}  // namespace HeifDecoder
}  // namespace tarnel
