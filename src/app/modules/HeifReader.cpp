// The HEIF module: libheif and the codecs under it, opened when a picture first looks like HEIF
// (see HeifImage). The primary image is read with the turns and mirrors its file declares applied,
// as every viewer shows it.
#include "app/modules/HeifCanvas.h"
#include "app/modules/HeifDecoder.h"
#include "app/modules/HeifReader.h"
#include "app/platform/HeifCodec.h"
#include "app/platform/ProcessHeap.h"

#include <libheif/heif.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <utility>

namespace tarnel {
namespace {

struct ContextDeleter {
    void operator()(heif_context* context) const { heif_context_free(context); }
};
struct HandleDeleter {
    void operator()(heif_image_handle* handle) const { heif_image_handle_release(handle); }
};
struct ImageDeleter {
    void operator()(heif_image* image) const { heif_image_release(image); }
};
struct OptionsDeleter {
    void operator()(heif_decoding_options* options) const { heif_decoding_options_free(options); }
};

using Context = std::unique_ptr<heif_context, ContextDeleter>;
using Handle = std::unique_ptr<heif_image_handle, HandleDeleter>;

bool heifFile(std::string_view bytes)
{
    if (bytes.size() < 12 || bytes.substr(4, 4) != "ftyp") return false;
    return heif_check_filetype(reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<int>(std::min<std::size_t>(bytes.size(), 64)))
        == heif_filetype_yes_supported;
}

// libheif's own bound on a side, which it keeps where it is not told one.
constexpr int anySide = 32768;

// The longest side libheif reads of a picture within `maxPixels`: a panorama's of 8 : 1.
int longestSide(qint64 maxPixels)
{
    qint64 side = 1;
    while (side * side < maxPixels * 8 && side < anySide) side *= 2;
    return static_cast<int>(side);
}

// The context over the bytes (which must outlive it) and its primary image, or nothing. libheif
// refuses a picture of a side past `maxSide` and decodes a grid's tiles one after another.
std::optional<std::pair<Context, Handle>> primary(std::string_view bytes, int maxSide)
{
    if (!heifFile(bytes)) return std::nullopt;
    Context context(heif_context_alloc());
    if (!context) return std::nullopt;
    heif_context_set_maximum_image_size_limit(context.get(), maxSide);
    heif_context_set_max_decoding_threads(context.get(), 0);
    if (heif_context_read_from_memory_without_copy(context.get(), bytes.data(), bytes.size(), nullptr).code
        != heif_error_Ok)
        return std::nullopt;
    heif_image_handle* raw = nullptr;
    if (heif_context_get_primary_image_handle(context.get(), &raw).code != heif_error_Ok || !raw) return std::nullopt;
    Handle handle(raw);
    return std::pair{std::move(context), std::move(handle)};
}

std::optional<QSize> primarySize(std::string_view bytes)
{
    // libheif's own reading of the boxes takes time that grows faster than they do: it is given
    // only boxes the module has read within its bound.
    if (!HeifCanvas::walk(bytes, std::int64_t{anySide} * anySide).readable) return std::nullopt;
    const auto image = primary(bytes, anySide);
    if (!image) return std::nullopt;
    const QSize size(heif_image_handle_get_width(image->second.get()), heif_image_handle_get_height(image->second.get()));
    if (!size.isValid() || size.isEmpty()) return std::nullopt;
    return size;
}

// Turns Y'CbCr samples into RGB with the matrix and range of the picture's colour profile (without
// one, what libheif assumes: BT.601, full range), in 1/65536ths.
class YCbCrToRGB {
public:
    explicit YCbCrToRGB(const heif_image* image, const heif_image_handle* handle)
    {
        double kr = 0.299;
        double kb = 0.114;
        bool fullRange = true;
        heif_color_profile_nclx* nclx = nullptr;
        if ((heif_image_get_nclx_color_profile(image, &nclx).code == heif_error_Ok ||
             heif_image_handle_get_nclx_color_profile(handle, &nclx).code == heif_error_Ok) &&
            nclx != nullptr) {
            switch (nclx->matrix_coefficients) {
            case heif_matrix_coefficients_ITU_R_BT_709_5:
                kr = 0.2126;
                kb = 0.0722;
                break;
            case heif_matrix_coefficients_ITU_R_BT_2020_2_non_constant_luminance:
            case heif_matrix_coefficients_ITU_R_BT_2020_2_constant_luminance:
                kr = 0.2627;
                kb = 0.0593;
                break;
            case heif_matrix_coefficients_SMPTE_240M:
                kr = 0.212;
                kb = 0.087;
                break;
            default:
                break;
            }
            fullRange = nclx->full_range_flag != 0;
            heif_nclx_color_profile_free(nclx);
        }
        const double kg = 1 - kr - kb;
        const double luma = fullRange ? 1.0 : 255.0 / 219.0;
        const double chroma = fullRange ? 1.0 : 255.0 / 224.0;
        lumaScale_ = fixed(luma);
        lumaOffset_ = fullRange ? 0 : 16;
        crToR_ = fixed(2 * (1 - kr) * chroma);
        cbToG_ = fixed(2 * kb * (1 - kb) / kg * chroma);
        crToG_ = fixed(2 * kr * (1 - kr) / kg * chroma);
        cbToB_ = fixed(2 * (1 - kb) * chroma);
    }

    // One pixel's R, G and B at `rgb`.
    void convert(int y, int cb, int cr, std::uint8_t* rgb) const
    {
        const int scaledLuma = (y - lumaOffset_) * lumaScale_ + (1 << 15);
        cb -= 128;
        cr -= 128;
        rgb[0] = clamped(scaledLuma + crToR_ * cr);
        rgb[1] = clamped(scaledLuma - cbToG_ * cb - crToG_ * cr);
        rgb[2] = clamped(scaledLuma + cbToB_ * cb);
    }

private:
    static int fixed(double value) { return static_cast<int>(value * 65536 + 0.5); }
    static std::uint8_t clamped(int value) { return static_cast<std::uint8_t>(std::clamp(value >> 16, 0, 255)); }

    int lumaScale_ = 0;
    int lumaOffset_ = 0;
    int crToR_ = 0;
    int cbToG_ = 0;
    int crToG_ = 0;
    int cbToB_ = 0;
};

// The bitmap's format: four bytes a pixel, the alpha as the file keeps it.
QImage::Format bitmapFormat(bool alpha, const heif_image_handle* handle)
{
    if (!alpha) return QImage::Format_RGBX8888;
    return heif_image_handle_is_premultiplied_alpha(handle) ? QImage::Format_RGBA8888_Premultiplied
                                                            : QImage::Format_RGBA8888;
}

// The decoded picture as its decoder made it (8-bit Y'CbCr planes, chroma at full, half or quarter
// resolution, or grey alone) turned into the picture's pixels row by row: libheif's own conversion to
// interleaved RGBA goes through whole pictures of every step between, which took a 25-megapixel
// photo to 350 MB. Nothing when its planes are of another kind (deeper samples, RGB planes).
std::optional<QImage> fromPlanes(const heif_image* planes, const heif_image_handle* handle, int width, int height)
{
    const heif_colorspace space = heif_image_get_colorspace(planes);
    const heif_chroma chroma = heif_image_get_chroma_format(planes);
    const bool grey = space == heif_colorspace_monochrome;
    int shiftX = 0;
    int shiftY = 0;
    if (space == heif_colorspace_YCbCr && chroma == heif_chroma_420) {
        shiftX = shiftY = 1;
    } else if (space == heif_colorspace_YCbCr && chroma == heif_chroma_422) {
        shiftX = 1;
    } else if (!(space == heif_colorspace_YCbCr && chroma == heif_chroma_444) && !grey) {
        return std::nullopt;
    }
    const bool alpha = heif_image_has_channel(planes, heif_channel_Alpha) != 0;
    for (const heif_channel channel : {heif_channel_Y, heif_channel_Cb, heif_channel_Cr, heif_channel_Alpha}) {
        if ((grey && (channel == heif_channel_Cb || channel == heif_channel_Cr)) || (channel == heif_channel_Alpha && !alpha))
            continue;
        if (heif_image_get_bits_per_pixel_range(planes, channel) != 8) return std::nullopt;
    }
    int lumaStride = 0;
    int cbStride = 0;
    int crStride = 0;
    int alphaStride = 0;
    const std::uint8_t* luma = heif_image_get_plane_readonly(planes, heif_channel_Y, &lumaStride);
    const std::uint8_t* cb = grey ? nullptr : heif_image_get_plane_readonly(planes, heif_channel_Cb, &cbStride);
    const std::uint8_t* cr = grey ? nullptr : heif_image_get_plane_readonly(planes, heif_channel_Cr, &crStride);
    const std::uint8_t* opacity = alpha ? heif_image_get_plane_readonly(planes, heif_channel_Alpha, &alphaStride) : nullptr;
    if (luma == nullptr || heif_image_get_width(planes, heif_channel_Y) < width ||
        heif_image_get_height(planes, heif_channel_Y) < height || (!grey && (cb == nullptr || cr == nullptr)) ||
        (alpha && opacity == nullptr))
        return std::nullopt;
    if (!grey) {
        const int chromaWidth = (width + (1 << shiftX) - 1) >> shiftX;
        const int chromaHeight = (height + (1 << shiftY) - 1) >> shiftY;
        for (const heif_channel channel : {heif_channel_Cb, heif_channel_Cr})
            if (heif_image_get_width(planes, channel) < chromaWidth || heif_image_get_height(planes, channel) < chromaHeight)
                return std::nullopt;
    }

    QImage result(width, height, bitmapFormat(alpha, handle));
    if (result.isNull()) return std::nullopt;
    const YCbCrToRGB matrix(planes, handle);
    for (int row = 0; row < height; ++row) {
        const std::uint8_t* lumaRow = luma + std::ptrdiff_t{row} * lumaStride;
        const std::uint8_t* cbRow = grey ? nullptr : cb + std::ptrdiff_t{row >> shiftY} * cbStride;
        const std::uint8_t* crRow = grey ? nullptr : cr + std::ptrdiff_t{row >> shiftY} * crStride;
        const std::uint8_t* alphaRow = alpha ? opacity + std::ptrdiff_t{row} * alphaStride : nullptr;
        std::uint8_t* out = result.scanLine(row);
        for (int column = 0; column < width; ++column, out += 4) {
            matrix.convert(lumaRow[column], grey ? 128 : cbRow[column >> shiftX], grey ? 128 : crRow[column >> shiftX], out);
            out[3] = alpha ? alphaRow[column] : 0xff;
        }
    }
    return result;
}

// One plane's samples at 8 bits: 8-bit samples as they are, deeper ones (9 to 16 bits, each in a
// 16-bit word) rounded to 8.
class PlaneSamples {
public:
    PlaneSamples(const heif_image* image, heif_channel channel)
        : data_(heif_image_get_plane_readonly(image, channel, &stride_)),
          bits_(heif_image_get_bits_per_pixel_range(image, channel)),
          width_(heif_image_get_width(image, channel)),
          height_(heif_image_get_height(image, channel))
    {
    }

    bool covers(int width, int height) const
    {
        return data_ != nullptr && bits_ >= 8 && bits_ <= 16 && width_ >= width && height_ >= height;
    }
    const std::uint8_t* row(int y) const { return data_ + std::ptrdiff_t{y} * stride_; }
    std::uint8_t at(const std::uint8_t* row, int x) const
    {
        return bits_ == 8 ? row[x] : HeifDecoder::eightBitSample(row, x, bits_);
    }

private:
    int stride_ = 0;
    const std::uint8_t* data_ = nullptr;
    int bits_ = 0;
    int width_ = 0;
    int height_ = 0;
};

// A picture of deeper samples that is not read at 8 bits (its boxes could not be copied so), as
// libheif gives it at its cheapest: planes of R, G and B at full resolution, made into the bitmap
// row by row. libheif 1.15 makes 4:2:0 planes or interleaved pixels of it only through further
// whole pictures of 16-bit samples: over 350 MB for 24 megapixels, where this takes some 240.
std::optional<QImage> fromRGBPlanes(const heif_image* planes, const heif_image_handle* handle, int width, int height)
{
    if (heif_image_get_colorspace(planes) != heif_colorspace_RGB || heif_image_get_chroma_format(planes) != heif_chroma_444)
        return std::nullopt;
    const bool alpha = heif_image_has_channel(planes, heif_channel_Alpha) != 0;
    const PlaneSamples red(planes, heif_channel_R);
    const PlaneSamples green(planes, heif_channel_G);
    const PlaneSamples blue(planes, heif_channel_B);
    const PlaneSamples opacity(planes, heif_channel_Alpha);
    if (!red.covers(width, height) || !green.covers(width, height) || !blue.covers(width, height) ||
        (alpha && !opacity.covers(width, height)))
        return std::nullopt;
    QImage result(width, height, bitmapFormat(alpha, handle));
    if (result.isNull()) return std::nullopt;
    for (int row = 0; row < height; ++row) {
        const std::uint8_t* redRow = red.row(row);
        const std::uint8_t* greenRow = green.row(row);
        const std::uint8_t* blueRow = blue.row(row);
        const std::uint8_t* alphaRow = alpha ? opacity.row(row) : nullptr;
        std::uint8_t* out = result.scanLine(row);
        for (int column = 0; column < width; ++column, out += 4) {
            out[0] = red.at(redRow, column);
            out[1] = green.at(greenRow, column);
            out[2] = blue.at(blueRow, column);
            out[3] = alpha ? opacity.at(alphaRow, column) : 0xff;
        }
    }
    return result;
}

// The primary image of bytes whose pictures are within the bound, through `decoder` (the module's,
// rounding deeper samples to 8 bits or not, and decoding no more pixels than the boxes declare).
std::optional<QImage> decoded(std::string_view bytes, qint64 maxPixels, qint64 pixelsToDecode, bool eightBit,
                              const char* decoder)
{
    const HeifDecoder::ReadOnThisThread read(eightBit, pixelsToDecode);
    const auto image = primary(bytes, longestSide(maxPixels));
    if (!image) return std::nullopt;
    heif_image_handle* handle = image->second.get();
    const int width = heif_image_handle_get_width(handle);
    const int height = heif_image_handle_get_height(handle);
    if (width <= 0 || height <= 0 || qint64(width) * height > maxPixels) return std::nullopt;

    std::unique_ptr<heif_decoding_options, OptionsDeleter> options(heif_decoding_options_alloc());
    options->decoder_id = decoder;
    const auto decode = [&](heif_colorspace space, heif_chroma chroma) -> std::unique_ptr<heif_image, ImageDeleter> {
        heif_image* raw = nullptr;
        const bool decodedOK = heif_decode_image(handle, &raw, space, chroma, options.get()).code == heif_error_Ok;
        if (!decodedOK && raw != nullptr) heif_image_release(raw);
        // The decoder's planes are freed by now, 70 MB of a 24-megapixel photo that glibc would
        // keep resident under the bitmap made next.
        ProcessHeap::returnFreedHeap();
        return std::unique_ptr<heif_image, ImageDeleter>(decodedOK ? raw : nullptr);
    };
    const auto fits = [maxPixels](const heif_image* decoded) {
        const int decodedWidth = heif_image_get_primary_width(decoded);
        const int decodedHeight = heif_image_get_primary_height(decoded);
        return decodedWidth > 0 && decodedHeight > 0 && qint64(decodedWidth) * decodedHeight <= maxPixels;
    };
    if (heif_image_handle_get_luma_bits_per_pixel(handle) > 8) {
        auto planes = decode(heif_colorspace_RGB, heif_chroma_444);
        if (!planes || !fits(planes.get())) return std::nullopt;
        if (auto made = fromRGBPlanes(planes.get(), handle, heif_image_get_primary_width(planes.get()),
                                      heif_image_get_primary_height(planes.get())))
            return made;
    } else if (auto planes = decode(heif_colorspace_YCbCr, heif_chroma_420)) {
        // The planes as a phone's photo is coded (Y'CbCr, chroma at a quarter: libheif 1.15
        // converts whatever else it is asked for, "undefined" included), the turns and mirrors
        // applied; the picture is made from them row by row.
        if (!fits(planes.get())) return std::nullopt;
        if (auto made = fromPlanes(planes.get(), handle, heif_image_get_primary_width(planes.get()),
                                   heif_image_get_primary_height(planes.get())))
            return made;
    } else {
        return std::nullopt;
    }

    // Planes of another kind: libheif's own conversion, as many times the bitmap as it takes.
    auto decoded = decode(heif_colorspace_RGB, heif_chroma_interleaved_RGBA);
    if (!decoded) return std::nullopt;
    int stride = 0;
    const std::uint8_t* pixels = heif_image_get_plane_readonly(decoded.get(), heif_channel_interleaved, &stride);
    const int decodedWidth = heif_image_get_width(decoded.get(), heif_channel_interleaved);
    const int decodedHeight = heif_image_get_height(decoded.get(), heif_channel_interleaved);
    if (!pixels || decodedWidth <= 0 || decodedHeight <= 0 || qint64(decodedWidth) * decodedHeight > maxPixels)
        return std::nullopt;
    // The picture holds libheif's own pixels, released with it: a copy would hold the bitmap twice.
    QImage result(pixels, decodedWidth, decodedHeight, stride,
                  bitmapFormat(heif_image_handle_has_alpha_channel(handle) != 0, handle),
                  [](void* held) { heif_image_release(static_cast<heif_image*>(held)); }, decoded.get());
    if (result.isNull()) return std::nullopt;
    decoded.release();
    return result;
}

// One read at a time: each holds a whole picture and its decoder's planes, which two at once would
// hold twice.
std::mutex& readLock()
{
    static std::mutex lock;
    return lock;
}

class HeifReader final : public HeifCodec {
public:
    bool isHeif(std::string_view bytes) const override { return heifFile(bytes); }
    std::optional<QSize> declaredSize(std::string_view bytes) const override { return primarySize(bytes); }
    bool withinBound(std::string_view bytes, qint64 maxPixels) const override
    {
        return HeifCanvas::pixelsToDecode(bytes, maxPixels).has_value();
    }
    std::optional<QImage> read(std::string_view bytes, qint64 maxPixels) const override
    {
        return HeifReading::primaryImage(bytes, maxPixels);
    }
};

}  // namespace

std::optional<QImage> HeifReading::primaryImage(std::string_view bytes, qint64 maxPixels, const char* copyDecoder)
{
    // Nothing is decoded before the file's pictures are seen to be within the bound.
    if (!heifFile(bytes)) return std::nullopt;
    const std::optional<qint64> pixels = HeifCanvas::pixelsToDecode(bytes, maxPixels);
    if (!pixels) return std::nullopt;
    HeifDecoder::use();
    const std::lock_guard held(readLock());
    // A picture of deeper samples is read at 8 bits from a copy that declares them (see
    // HeifDecoder); where libheif refuses the copy, the bytes as they are.
    std::optional<QImage> image;
    if (const std::optional<std::string> copy = HeifDecoder::eightBitCopy(bytes))
        image = decoded(*copy, maxPixels, *pixels, true, copyDecoder);
    if (!image) image = decoded(bytes, maxPixels, *pixels, false, HeifDecoder::name);
    // And the planes the bitmap was made from.
    ProcessHeap::returnFreedHeap();
    return image;
}

}  // namespace tarnel

extern "C" __attribute__((visibility("default"))) const tarnel::HeifCodec* tarnel_heif_codec()
{
    static const tarnel::HeifReader reader{};
    return &reader;
}
