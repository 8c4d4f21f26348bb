#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// The boxes of a HEIF file as the module reads them itself, before libheif is given the bytes.
namespace tarnel::HeifBoxes {

inline std::uint32_t bigEndian(const std::uint8_t* at)
{
    return (std::uint32_t{at[0]} << 24) | (std::uint32_t{at[1]} << 16) | (std::uint32_t{at[2]} << 8) | std::uint32_t{at[3]};
}

// A field of `bytes` (1 to 8) bytes at `at`, big-endian; false when it runs past `end`.
inline bool field(const std::uint8_t*& at, const std::uint8_t* end, int bytes, std::uint64_t& value)
{
    if (end - at < bytes) return false;
    value = 0;
    for (int i = 0; i < bytes; ++i) value = (value << 8) | *at++;
    return true;
}

// The boxes in bytes [begin, end), each its size in four bytes (1: in eight more; 0: to the end),
// its type and its content, each handed to `found`. False when they do not tile the bytes (but
// for fewer than eight bytes after the last, where `ragged`, as libheif leaves a file's) or `found`
// says false.
template <typename Found>
bool eachBox(const std::uint8_t* begin, const std::uint8_t* end, const Found& found, bool ragged = false)
{
    while (end - begin >= 8) {
        std::uint64_t size = bigEndian(begin);
        std::size_t header = 8;
        if (size == 1) {
            if (end - begin < 16) return false;
            size = (std::uint64_t{bigEndian(begin + 8)} << 32) | bigEndian(begin + 12);
            header = 16;
        } else if (size == 0) {
            size = static_cast<std::uint64_t>(end - begin);
        }
        if (size < header || size > static_cast<std::uint64_t>(end - begin)) return false;
        if (!found(std::string_view(reinterpret_cast<const char*>(begin + 4), 4), begin + header, begin + size))
            return false;
        begin += size;
    }
    return begin == end || ragged;
}

}  // namespace tarnel::HeifBoxes
