/*
 * Accepts or refuses a theme's picture, given as a Base64 data URL, and reads its pixel size from
 * the file header without decoding the image. normalizedPicture runs the cheap checks of length
 * and form first, then pictureSize decodes the Base64 and hands the bytes to the reader for the
 * named type. Failure travels as an empty optional until normalizedPicture turns it into an empty
 * string.
 */
#include "core/theme/Theme.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace tarnel {

namespace {

int standardBase64Index(char c)
{
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Standard Base64 with "=" padding and nothing else; nothing for any other text.
std::optional<std::vector<std::uint8_t>> decodeStandardBase64(std::string_view text)
{
    if (text.size() % 4 != 0) return std::nullopt;
    // At most two signs count as padding; a third stays in the body and fails the index lookup.
    std::size_t padding = 0;
    while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') ++padding;
    const std::string_view body = text.substr(0, text.size() - padding);
    std::vector<std::uint8_t> bytes;
    bytes.reserve(body.size() * 3 / 4);
    std::uint32_t bits = 0;
    int count = 0;
    for (const char c : body) {
        const int index = standardBase64Index(c);
        if (index < 0) return std::nullopt;
        bits = (bits << 6) | static_cast<std::uint32_t>(index);
        count += 6;
        // Over four characters count goes to 6, 12 less 8, 10 less 8 and 8 less 8, which yields
        // three bytes and leaves nothing pending.
        if (count >= 8) {
            count -= 8;
            bytes.push_back(static_cast<std::uint8_t>((bits >> count) & 0xFF));
        }
    }
    return bytes;
}

// Matches the type names exactly and in lower case. It doesn't look at the total length;
// decodeStandardBase64 refuses one that isn't a multiple of four.
bool isPictureDataURL(std::string_view text)
{
    static constexpr std::string_view start = "data:image/";
    if (!text.starts_with(start)) return false;
    text.remove_prefix(start.size());
    bool typed = false;
    for (const std::string_view type : {"png;base64,", "jpeg;base64,", "webp;base64,"}) {
        if (text.starts_with(type)) {
            text.remove_prefix(type.size());
            typed = true;
            break;
        }
    }
    if (!typed) return false;
    std::size_t padding = 0;
    while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') ++padding;
    const std::string_view body = text.substr(0, text.size() - padding);
    return !body.empty() && std::all_of(body.begin(), body.end(), [](char c) { return standardBase64Index(c) >= 0; });
}

// Reads past the end give 0 instead of touching memory, so the size readers can probe ahead. It
// keeps a reference, so the vector must outlive it.
class HeaderBytes {
public:
    explicit HeaderBytes(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
    std::size_t size() const { return bytes_.size(); }
    std::uint32_t at(std::size_t i) const { return i < bytes_.size() ? bytes_[i] : 0; }
    std::uint32_t big16(std::size_t i) const { return at(i) << 8 | at(i + 1); }
    std::uint32_t big32(std::size_t i) const { return big16(i) << 16 | big16(i + 2); }
    bool hasText(std::size_t i, std::string_view text) const
    {
        for (std::size_t k = 0; k < text.size(); ++k) {
            if (at(i + k) != static_cast<unsigned char>(text[k])) return false;
        }
        return true;
    }

private:
    const std::vector<std::uint8_t>& bytes_;
};

using PictureSize = std::optional<std::pair<int, int>>;

PictureSize positiveSize(std::uint32_t width, std::uint32_t height)
{
    // The upper bound keeps the casts to int from changing the value.
    if (width == 0 || height == 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF) return std::nullopt;
    return std::pair{static_cast<int>(width), static_cast<int>(height)};
}

PictureSize pngSize(const HeaderBytes& b)
{
    if (b.size() < 24 || b.at(0) != 0x89 || !b.hasText(1, "PNG") || !b.hasText(12, "IHDR")) return std::nullopt;
    return positiveSize(b.big32(16), b.big32(20));
}

PictureSize jpegSize(const HeaderBytes& b)
{
    if (b.size() < 6 || b.at(0) != 0xFF || b.at(1) != 0xD8 || b.at(2) != 0xFF) return std::nullopt;
    // p stands on an 0xFF byte at the start of each pass: the check above proves it for 2, and the
    // test at the loop's end for later positions.
    std::size_t p = 2;
    while (true) {
        const std::uint32_t m = b.at(p + 1);
        std::size_t next = 0;
        if (m == 0x01 || (m >= 0xD0 && m <= 0xD8)) {
            next = p + 2;
        } else if (m == 0xFF) {
            // An 0xFF after 0xFF is fill, so only one byte is skipped.
            next = p + 1;
        } else if (m == 0xD9 || m == 0xDA) {
            return std::nullopt;
        } else {
            const std::uint32_t length = b.big16(p + 2);
            // C4, C8 and CC lie in the frame range but carry no picture size.
            const bool frame = m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
            if (frame) {
                if (p + 8 >= b.size()) return std::nullopt;
                // Height is stored before width.
                return positiveSize(b.big16(p + 7), b.big16(p + 5));
            }
            if (length < 2) return std::nullopt;
            // The length counts its own two bytes but not the marker's: from p at 2, a length of
            // 16 leads to 20.
            next = p + length + 2;
        }
        if (next + 3 >= b.size() || b.at(next) != 0xFF) return std::nullopt;
        p = next;
    }
}

PictureSize webpSize(const HeaderBytes& b)
{
    if (b.size() < 30 || !b.hasText(0, "RIFF") || !b.hasText(8, "WEBP")) return std::nullopt;
    if (b.hasText(12, "VP8 ")) {
        // The low 14 bits hold the size and the top two a scaling hint: bytes 0x80 0x47 give 128 +
        // 256 * 7 = 1920.
        return positiveSize(b.at(26) + 256 * (b.at(27) & 0x3F), b.at(28) + 256 * (b.at(29) & 0x3F));
    }
    if (b.hasText(12, "VP8L")) {
        if (b.at(20) != 0x2F) return std::nullopt;
        const std::uint32_t n = b.at(21) | b.at(22) << 8 | b.at(23) << 16 | b.at(24) << 24;
        // Both sides are stored less one in 14 bits, so 799 means 800.
        return positiveSize((n & 0x3FFF) + 1, ((n >> 14) & 0x3FFF) + 1);
    }
    if (b.hasText(12, "VP8X")) {
        return positiveSize(1 + (b.at(24) | b.at(25) << 8 | b.at(26) << 16),
                            1 + (b.at(27) | b.at(28) << 8 | b.at(29) << 16));
    }
    return std::nullopt;
}

}  // namespace

std::string Theme::normalizedPicture(const std::optional<std::string>& picture)
{
    // The pattern admits ASCII only, so a text longer in bytes than the limit fails either way.
    if (!picture || picture->size() > maxPicture || !isPictureDataURL(*picture)) return {};
    const auto size = pictureSize(*picture);
    if (!size || size->first > maxPictureSide || size->second > maxPictureSide) return {};
    return *picture;
}

std::optional<std::pair<int, int>> Theme::pictureSize(std::string_view dataURL)
{
    const std::size_t comma = dataURL.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    // The whole payload is decoded, so a bad character far behind the header still refuses the
    // picture.
    const auto decoded = decodeStandardBase64(dataURL.substr(comma + 1));
    if (!decoded) return std::nullopt;
    const HeaderBytes bytes(*decoded);
    if (dataURL.starts_with("data:image/png;")) return pngSize(bytes);
    if (dataURL.starts_with("data:image/jpeg;")) return jpegSize(bytes);
    return webpSize(bytes);
}

}  // namespace tarnel
