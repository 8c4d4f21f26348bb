/*
 * Builds a PNG in memory from length-prefixed, checksummed chunks; it stays 1057 bytes long
 * whatever width and height its header declares.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tarnel::testing {

inline std::uint32_t pngCRC32(std::string_view bytes)
{
    std::uint32_t crc = 0xFFFFFFFFU;
    for (const char byte : bytes) {
        crc ^= static_cast<unsigned char>(byte);
        // 0 - 1 wraps to all ones, so the polynomial is XORed in only when the low bit is set.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320U & (0U - (crc & 1U)));
    }
    return ~crc;
}

inline std::string bigEndian(std::uint32_t value)
{
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
}

inline std::string pngChunk(std::string_view type, std::string_view data)
{
    const std::string typed = std::string(type) + std::string(data);
    // The length counts the data alone, while the CRC also covers the type.
    return bigEndian(static_cast<std::uint32_t>(data.size())) + typed + bigEndian(pngCRC32(typed));
}

// About a kilobyte of PNG whose header declares `width` × `height` pixels of 8-bit RGBA.
inline std::string declaredPNG(std::uint32_t width, std::uint32_t height)
{
    // The explicit 5 keeps the NUL bytes, where a plain C string would end.
    const std::string header = bigEndian(width) + bigEndian(height) + std::string("\x08\x06\0\0\0", 5);
    return std::string("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) +
           pngChunk("IDAT", std::string(1000, '\0')) + pngChunk("IEND", "");
}

}  // namespace tarnel::testing
