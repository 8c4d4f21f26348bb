#include "app/pictures/PngPageWriter.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImageWriter>

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

namespace tarnel::PngPageWriter {

namespace {

QByteArray writtenByQt(const QImage& image, int level)
{
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly)) return {};
    QImageWriter writer(&buffer, "PNG");
    // Qt's PNG writer maps a quality q onto zlib's level (100 - q) * 9 / 91: the least q for a level.
    writer.setQuality(100 - (level * 91 + 8) / 9);
    if (!writer.write(image)) return {};
    return png;
}

void append(png_structp png, png_bytep data, png_size_t length)
{
    auto* bytes = static_cast<QByteArray*>(png_get_io_ptr(png));
    try {
        bytes->append(reinterpret_cast<const char*>(data), static_cast<qsizetype>(length));
    } catch (const std::bad_alloc&) {
        png_error(png, "out of memory");
    }
}

void flush(png_structp) {}

// libpng reports a failure by a long jump back into the function that set it: nothing here holds
// an object with a destructor across that jump but the caller's bytes and row.
bool writeRows(png_structp png, png_infop info, const QImage& image, int level, QByteArray& bytes, png_byte* row)
{
    if (setjmp(png_jmpbuf(png)) != 0) return false;
    png_set_write_fn(png, &bytes, append, flush);
    png_set_compression_level(png, level);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    const bool alpha = image.format() == QImage::Format_ARGB32;
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width()), static_cast<png_uint_32>(image.height()), 8,
                 alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
                 PNG_FILTER_TYPE_BASE);
    if (image.dotsPerMeterX() > 0 || image.dotsPerMeterY() > 0) {
        png_set_pHYs(png, info, static_cast<png_uint_32>(std::max(image.dotsPerMeterX(), 0)),
                     static_cast<png_uint_32>(std::max(image.dotsPerMeterY(), 0)), PNG_RESOLUTION_METER);
    }
    png_write_info(png, info);
    // Rows are handed over as PNG stores them, so that libpng transforms none: a 32-bit pixel in
    // memory is blue, green, red, then alpha or padding. Without alpha each pixel is stored as four
    // bytes whose last the next pixel overwrites (the row has a byte to spare).
    const int width = image.width();
    for (int y = 0; y < image.height(); ++y) {
        const uchar* in = image.constScanLine(y);
        png_byte* out = row;
        for (int x = 0; x < width; ++x, in += 4) {
            std::uint32_t pixel = 0;
            std::memcpy(&pixel, in, sizeof pixel);
            // Byte-swapped, the pixel reads alpha, red, green, blue in memory.
            const std::uint32_t swapped = __builtin_bswap32(pixel);
            if (alpha) {
                const std::uint32_t ordered = swapped >> 8U | swapped << 24U;
                std::memcpy(out, &ordered, sizeof ordered);
                out += 4;
            } else {
                const std::uint32_t ordered = swapped >> 8U;
                std::memcpy(out, &ordered, sizeof ordered);
                out += 3;
            }
        }
        png_write_row(png, row);
    }
    png_write_end(png, info);
    return true;
}

}  // namespace

QByteArray write(const QImage& image, int level)
{
    const int clamped = std::clamp(level, 0, 9);
    const bool plain = (image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32) &&
                       image.textKeys().isEmpty() && !image.colorSpace().isValid();
    if (image.isNull()) return {};
    if (!plain || QSysInfo::ByteOrder != QSysInfo::LittleEndian) return writtenByQt(image, clamped);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) return {};
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return {};
    }
    QByteArray bytes;
    // A drawn page's PNG takes some sixtieth of its pixels' memory: room for twice that saves copying
    // the bytes as they grow.
    bytes.reserve(static_cast<qsizetype>(image.sizeInBytes() / 32));
    std::vector<png_byte> row(static_cast<std::size_t>(image.width()) * (image.format() == QImage::Format_ARGB32 ? 4 : 3) + 1);
    const bool written = writeRows(png, info, image, clamped, bytes, row.data());
    png_destroy_write_struct(&png, &info);
    if (!written) return {};
    return bytes;
}

}  // namespace tarnel::PngPageWriter
