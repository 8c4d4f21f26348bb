/*
 * Tells HEIF bytes from others in two ways: `looksLikeHeif` reads the brands itself, while the
 * other four functions test only for the "ftyp" mark and leave the verdict to the codec that
 * `heif` supplies.
 */
#include "app/platform/HeifImage.h"

#include "app/platform/HeifCodec.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace tarnel::HeifImage {
namespace {

// Every HEIF file begins with its "ftyp" box; other bytes never need the module.
bool mayBeHeif(std::string_view bytes) { return bytes.size() >= 12 && bytes.substr(4, 4) == "ftyp"; }

std::uint32_t bigEndian(std::string_view bytes, std::size_t at)
{
    std::uint32_t value = 0;
    // The cast keeps a byte of 0x80 or more from being sign-extended over the higher bits; 00 00
    // 00 18 gives 24. The caller makes sure four bytes follow `at`.
    for (std::size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

bool isHeifBrand(std::string_view brand)
{
    static constexpr std::array<std::string_view, 10> brands{"heic", "heix", "heim", "heis", "hevc",
                                                             "hevx", "hevm", "hevs", "mif1", "msf1"};
    for (const std::string_view each : brands)
        if (brand == each) return true;
    return false;
}

}  // namespace

bool looksLikeHeif(std::string_view bytes)
{
    if (!mayBeHeif(bytes) || bytes.size() < 16) return false;
    // The major brand, then the compatible brands after the minor version, within the box.
    const std::size_t end = std::min<std::size_t>(bigEndian(bytes, 0), bytes.size());
    if (isHeifBrand(bytes.substr(8, 4))) return true;
    // A box size of 24 gives brands at 16 and 20; one under 20 leaves only the major brand to
    // decide.
    for (std::size_t at = 16; at + 4 <= end; at += 4)
        if (isHeifBrand(bytes.substr(at, 4))) return true;
    return false;
}

bool isHeif(std::string_view bytes, CodecSource heif)
{
    if (!mayBeHeif(bytes)) return false;
    const HeifCodec* codec = heif();
    // Other formats also begin with "ftyp", so passing the first test is not enough.
    return codec != nullptr && codec->isHeif(bytes);
}

std::optional<QSize> declaredSize(std::string_view bytes, CodecSource heif)
{
    if (!mayBeHeif(bytes)) return std::nullopt;
    const HeifCodec* codec = heif();
    // An empty result does not tell a missing codec from an unreadable header.
    return codec != nullptr ? codec->declaredSize(bytes) : std::nullopt;
}

bool withinBound(std::string_view bytes, qint64 maxPixels, CodecSource heif)
{
    if (!mayBeHeif(bytes)) return false;
    const HeifCodec* codec = heif();
    return codec != nullptr && codec->withinBound(bytes, maxPixels);
}

std::optional<QImage> read(std::string_view bytes, qint64 maxPixels, CodecSource heif)
{
    if (!mayBeHeif(bytes)) return std::nullopt;
    const HeifCodec* codec = heif();
    // No size is compared here: the codec gets `maxPixels` unchanged and has to apply it.
    return codec != nullptr ? codec->read(bytes, maxPixels) : std::nullopt;
}

}  // namespace tarnel::HeifImage
