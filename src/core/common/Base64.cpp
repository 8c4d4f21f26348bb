/*
 * Converts between bytes and Base64 text, working in blocks of three bytes and four characters
 * that meet in one 24-bit number. Both directions share one alphabet, where a character's position
 * is its six-bit value. Decoding gives nothing at the first fault, while empty input gives an
 * empty result either way.
 */
#include "core/common/Base64.h"

#include <algorithm>
#include <cstdint>

namespace tarnel {

namespace {

constexpr std::string_view base64Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int base64Digit(char c)
{
    const auto at = base64Alphabet.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

}  // namespace

std::optional<std::string> decodeBase64(std::string_view text)
{
    if (text.size() % 4 != 0) return std::nullopt;
    std::size_t padding = 0;
    // At most two '=' count as padding; a third, or one elsewhere, has no digit and fails below.
    if (!text.empty() && text.back() == '=') padding = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
    std::string bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (std::size_t block = 0; block < text.size(); block += 4) {
        std::uint32_t value = 0;
        const bool last = block + 4 == text.size();
        for (std::size_t i = 0; i < 4; ++i) {
            const bool padded = last && i >= 4 - padding;
            const int digit = padded ? 0 : base64Digit(text[block + i]);
            if (digit < 0) return std::nullopt;
            value = (value << 6U) | static_cast<std::uint32_t>(digit);
        }
        // "TQ==" has padding 2 and value 0x4D0000, so one byte, 0x4D ("M"), comes out.
        const std::size_t count = last ? 3 - padding : 3;
        for (std::size_t i = 0; i < count; ++i) bytes.push_back(static_cast<char>((value >> (16U - 8U * i)) & 0xFFU));
        // The bits a shortened block leaves over must be zero, or two texts would read as one value.
        if (last && padding > 0 && (value & ((1U << (8U * padding)) - 1U)) != 0) return std::nullopt;
    }
    return bytes;
}

std::string encodeBase64(std::string_view bytes)
{
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t at = 0; at < bytes.size(); at += 3) {
        const std::size_t count = std::min<std::size_t>(3, bytes.size() - at);
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < 3; ++i)
            value = (value << 8U) | (i < count ? static_cast<unsigned char>(bytes[at + i]) : 0U);
        // One input byte fills two characters, hence i <= count: "M" gives T, Q and two '='.
        for (std::size_t i = 0; i < 4; ++i)
            text.push_back(i <= count ? base64Alphabet[(value >> (18U - 6U * i)) & 63U] : '=');
    }
    return text;
}

}  // namespace tarnel
