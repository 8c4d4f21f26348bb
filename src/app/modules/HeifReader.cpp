// The HEIF module: libheif and the codecs under it, opened when a picture first looks like HEIF
// (see HeifImage). The primary image is read with the turns and mirrors its file declares applied,
// as every viewer shows it.
#include "app/platform/HeifCodec.h"

#include <libheif/heif.h>

#include <algorithm>
#include <cstdint>
#include <memory>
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

// The context over the bytes (which must outlive it) and its primary image, or nothing.
std::optional<std::pair<Context, Handle>> primary(std::string_view bytes)
{
    if (!heifFile(bytes)) return std::nullopt;
    Context context(heif_context_alloc());
    if (!context) return std::nullopt;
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
    const auto image = primary(bytes);
    if (!image) return std::nullopt;
    const QSize size(heif_image_handle_get_width(image->second.get()), heif_image_handle_get_height(image->second.get()));
    if (!size.isValid() || size.isEmpty()) return std::nullopt;
    return size;
}

std::optional<QImage> primaryImage(std::string_view bytes, qint64 maxPixels)
{
    const auto image = primary(bytes);
    if (!image) return std::nullopt;
    heif_image_handle* handle = image->second.get();
    const int width = heif_image_handle_get_width(handle);
    const int height = heif_image_handle_get_height(handle);
    if (width <= 0 || height <= 0 || qint64(width) * height > maxPixels) return std::nullopt;

    std::unique_ptr<heif_decoding_options, OptionsDeleter> options(heif_decoding_options_alloc());
    heif_image* raw = nullptr;
    if (heif_decode_image(handle, &raw, heif_colorspace_RGB, heif_chroma_interleaved_RGBA, options.get()).code
            != heif_error_Ok
        || !raw)
        return std::nullopt;
    std::unique_ptr<heif_image, ImageDeleter> decoded(raw);
    int stride = 0;
    const std::uint8_t* pixels = heif_image_get_plane_readonly(decoded.get(), heif_channel_interleaved, &stride);
    const int decodedWidth = heif_image_get_width(decoded.get(), heif_channel_interleaved);
    const int decodedHeight = heif_image_get_height(decoded.get(), heif_channel_interleaved);
    if (!pixels || decodedWidth <= 0 || decodedHeight <= 0 || qint64(decodedWidth) * decodedHeight > maxPixels)
        return std::nullopt;
    // The picture holds libheif's own pixels, released with it: a copy would hold the bitmap twice.
    const QImage::Format format = !heif_image_handle_has_alpha_channel(handle) ? QImage::Format_RGBX8888
                                  : heif_image_handle_is_premultiplied_alpha(handle)
                                      ? QImage::Format_RGBA8888_Premultiplied
                                      : QImage::Format_RGBA8888;
    QImage result(pixels, decodedWidth, decodedHeight, stride, format,
                  [](void* held) { heif_image_release(static_cast<heif_image*>(held)); }, decoded.get());
    if (result.isNull()) return std::nullopt;
    decoded.release();
    return result;
}

class HeifReader final : public HeifCodec {
public:
    bool isHeif(std::string_view bytes) const override { return heifFile(bytes); }
    std::optional<QSize> declaredSize(std::string_view bytes) const override { return primarySize(bytes); }
    std::optional<QImage> read(std::string_view bytes, qint64 maxPixels) const override
    {
        return primaryImage(bytes, maxPixels);
    }
};

}  // namespace
}  // namespace tarnel

extern "C" __attribute__((visibility("default"))) const tarnel::HeifCodec* tarnel_heif_codec()
{
    static const tarnel::HeifReader reader{};
    return &reader;
}
