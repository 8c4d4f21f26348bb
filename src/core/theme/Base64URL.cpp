/*
 * Bytes become text in groups of three to four characters, with a shorter group at the end;
 * decoding collects six bits per character and takes out a byte whenever eight are there. Both
 * directions rest on one alphabet string, from which the reverse table is built at compile time.
 */
#include "core/theme/Base64URL.h"

#include <array>

namespace tarnel::Base64URL {

namespace {

constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Characters outside the alphabet map to -1. The index goes through `unsigned char` because a
// plain `char` can be negative.
constexpr std::array<std::int8_t, 256> reverseAlphabet = [] {
    std::array<std::int8_t, 256> table{};
    table.fill(-1);
    for (std::size_t i = 0; i < alphabet.size(); ++i)
        table[static_cast<unsigned char>(alphabet[i])] = static_cast<std::int8_t>(i);
    return table;
}();

}  // namespace

bool isAlphabetCharacter(char c) { return reverseAlphabet[static_cast<unsigned char>(c)] >= 0; }

std::string encode(std::span<const std::uint8_t> bytes)
{
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t group =
            static_cast<std::uint32_t>(bytes[i]) << 16 | static_cast<std::uint32_t>(bytes[i + 1]) << 8 | bytes[i + 2];
        out += alphabet[group >> 18 & 0x3F];
        out += alphabet[group >> 12 & 0x3F];
        out += alphabet[group >> 6 & 0x3F];
        out += alphabet[group & 0x3F];
    }
    // One byte left over gives two characters and two give three, the unused low bits being zero:
    // the single byte 0xFF becomes "_w".
    const std::size_t rest = bytes.size() - i;
    if (rest == 1) {
        out += alphabet[bytes[i] >> 2];
        out += alphabet[(bytes[i] & 0x03) << 4];
    } else if (rest == 2) {
        out += alphabet[bytes[i] >> 2];
        out += alphabet[(bytes[i] & 0x03) << 4 | bytes[i + 1] >> 4];
        out += alphabet[(bytes[i + 1] & 0x0F) << 2];
    }
    return out;
}

std::optional<std::vector<std::uint8_t>> decode(std::string_view text)
{
    // A lone last character carries six bits, too few for a byte.
    if (text.size() % 4 == 1) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() * 3 / 4);
    std::uint32_t bits = 0;
    int count = 0;
    for (const char c : text) {
        const int index = reverseAlphabet[static_cast<unsigned char>(c)];
        if (index < 0) return std::nullopt;
        // At most six bits wait from before, so 12 are in use at once and the mask drops only
        // spent ones.
        bits = (bits << 6 | static_cast<std::uint32_t>(index)) & 0xFFFFFF;
        count += 6;
        if (count >= 8) {
            count -= 8;
            bytes.push_back(static_cast<std::uint8_t>(bits >> count & 0xFF));
        }
    }
    return bytes;
}

}  // namespace tarnel::Base64URL
