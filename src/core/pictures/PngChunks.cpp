/*
 * Walks the chunks of a PNG as offsets into the caller's bytes and builds new chunks with their
 * CRC. chunks() does the bounds checking, and crcMatches relies on the offsets it returns for the
 * same bytes. The CRC is computed from a table, one byte at a time.
 */
#include "core/pictures/PngChunks.h"

#include <algorithm>

namespace tarnel::png {
namespace {

// A function-local constant: built once, safely, on first use from any thread.
const std::array<std::uint32_t, 256>& crcTable()
{
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> built{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            // A 1 bit shifted out folds the polynomial in. For n = 128, seven plain shifts leave 1
            // and the eighth gives 0xEDB88320.
            for (int k = 0; k < 8; ++k) c = (c & 1U) ? 0xEDB88320U ^ (c >> 1U) : c >> 1U;
            built[n] = c;
        }
        return built;
    }();
    return table;
}

// Takes and returns the running value without the final inversion, so a CRC can continue over
// several pieces.
std::uint32_t crcUpdate(std::uint32_t crc, std::span<const std::uint8_t> bytes)
{
    const auto& table = crcTable();
    for (const std::uint8_t byte : bytes) crc = table[(crc ^ byte) & 0xFFU] ^ (crc >> 8U);
    return crc;
}

}  // namespace

bool hasSignature(std::span<const std::uint8_t> bytes)
{
    return bytes.size() >= signature.size() && std::equal(signature.begin(), signature.end(), bytes.begin());
}

// The caller makes sure that four bytes exist from this position on.
std::uint32_t bigEndian32(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return (std::uint32_t{bytes[at]} << 24U) | (std::uint32_t{bytes[at + 1]} << 16U) |
           (std::uint32_t{bytes[at + 2]} << 8U) | std::uint32_t{bytes[at + 3]};
}

void appendBigEndian32(PngBytes& bytes, std::uint32_t value)
{
    for (const unsigned shift : {24U, 16U, 8U, 0U}) bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}

void append(PngBytes& bytes, std::span<const std::uint8_t> part)
{
    bytes.insert(bytes.end(), part.begin(), part.end());
}

std::optional<std::vector<Chunk>> chunks(std::span<const std::uint8_t> bytes)
{
    // 12 bytes is a chunk without data, the least that can follow. The signature test comes first
    // so that the subtraction cannot wrap.
    if (!hasSignature(bytes) || bytes.size() - signature.size() < 12) return std::nullopt;
    std::vector<Chunk> found;
    std::size_t at = signature.size();
    while (true) {
        const std::size_t length = bigEndian32(bytes, at);
        // For a 13-byte "IHDR" at 8, the data starts at 16 and the chunk ends at 33, which is
        // where the next one begins.
        if (bytes.size() - at < length + 12) return std::nullopt;
        Chunk chunk;
        chunk.type.assign(reinterpret_cast<const char*>(bytes.data() + at + 4), 4);
        chunk.dataStart = at + 8;
        chunk.dataSize = length;
        chunk.wholeStart = at;
        chunk.wholeEnd = at + 12 + length;
        found.push_back(chunk);
        // Bytes after "IEND" are ignored, so pictures rebuilt from this list lose them.
        if (chunk.type == "IEND") return found;
        at = chunk.wholeEnd;
        if (bytes.size() - at < 12) return std::nullopt;
    }
}

std::uint32_t crc(std::span<const std::uint8_t> bytes) { return ~crcUpdate(0xFFFFFFFFU, bytes); }

PngBytes chunk(std::string_view type, std::span<const std::uint8_t> data)
{
    PngBytes bytes;
    bytes.reserve(data.size() + 12);
    appendBigEndian32(bytes, static_cast<std::uint32_t>(data.size()));
    const auto typeBytes = std::span(reinterpret_cast<const std::uint8_t*>(type.data()), type.size());
    append(bytes, typeBytes);
    append(bytes, data);
    // Runs on from the type into the data, which saves joining them; the inversion comes once, at
    // the end.
    appendBigEndian32(bytes, ~crcUpdate(crcUpdate(0xFFFFFFFFU, typeBytes), data));
    return bytes;
}

bool crcMatches(std::span<const std::uint8_t> bytes, const Chunk& chunk)
{
    const std::uint32_t stored = bigEndian32(bytes, chunk.dataStart + chunk.dataSize);
    // Starts 4 bytes in, because the CRC does not cover the length field.
    return crc(bytes.subspan(chunk.wholeStart + 4, chunk.dataSize + 4)) == stored;
}

}  // namespace tarnel::png
