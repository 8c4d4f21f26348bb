#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

// What an HEVC sequence parameter set declares of its pictures, which libde265 allocates whatever
// the file around the stream says.
namespace tarnel::HevcSequence {

inline constexpr int parameterSetType = 33;

struct Size {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// The NAL unit's type, from its header's first byte.
inline int typeOf(std::uint8_t first) { return (first >> 1) & 0x3f; }
// The coded size of a sequence parameter set's pictures (the NAL unit with its two-byte header, as
// stored); none when it cannot be read.
std::optional<Size> codedSize(const std::uint8_t* nal, std::size_t length);

}  // namespace tarnel::HevcSequence
