#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

using PngBytes = std::vector<std::uint8_t>;

// The chunk structure of a PNG, walked over its bytes without decoding the image.
namespace png {

inline constexpr std::array<std::uint8_t, 8> signature{0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};

// One chunk found in a PNG, as offsets into the walked bytes.
struct Chunk {
    std::string type;
    std::size_t dataStart = 0;
    std::size_t dataSize = 0;
    std::size_t wholeStart = 0;  // first byte of the length field
    std::size_t wholeEnd = 0;    // one past the last byte of the CRC
};

bool hasSignature(std::span<const std::uint8_t> bytes);
// The chunks up to and including "IEND", or nothing when a length runs past the end, too few bytes
// follow a chunk, or "IEND" never comes. CRCs are not checked here.
std::optional<std::vector<Chunk>> chunks(std::span<const std::uint8_t> bytes);
// The complete bytes of one chunk: length, type, data and the CRC of type and data.
PngBytes chunk(std::string_view type, std::span<const std::uint8_t> data);
// CRC-32 as PNG defines it (reflected polynomial 0xEDB88320).
std::uint32_t crc(std::span<const std::uint8_t> bytes);
// Whether a chunk's stored CRC matches its type and data.
bool crcMatches(std::span<const std::uint8_t> bytes, const Chunk& chunk);

std::uint32_t bigEndian32(std::span<const std::uint8_t> bytes, std::size_t at);
void appendBigEndian32(PngBytes& bytes, std::uint32_t value);
void append(PngBytes& bytes, std::span<const std::uint8_t> part);

}  // namespace png
}  // namespace tarnel
