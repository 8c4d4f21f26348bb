#include "app/modules/HeifDecoder.h"

#include "app/modules/HeifBoxes.h"
#include "app/modules/HevcSequence.h"

#include <libde265/de265.h>
#include <libheif/heif.h>
#include <libheif/heif_plugin.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <vector>

namespace tarnel {
namespace {

using HeifBoxes::eachBox;

// Above libheif's own decoders (the default 100) on a thread while a module's read is under way
// there, and below them elsewhere: libheif 1.15 takes the decoder a read names for a coded primary
// picture, but the highest ranked for a grid's tiles, so ranking is what makes it this one for
// every picture of the module's reads, a phone's tiles included. Any other reader of libheif in the
// process, on a thread with no module read under way, keeps libheif's own.
constexpr int priorityInRead = 150;
constexpr int priorityElsewhere = 1;

// The read under way on this thread, which the decoders libheif makes for it take (libheif makes
// and drives them on the reading thread, a grid's tiles one after another): none outside a read,
// when they refuse.
thread_local HeifDecoder::ReadOnThisThread* current = nullptr;

// How many streams the decoder has taken, for the tests that it decodes what the reads decode.
std::atomic<int> streamsTaken{0};

heif_error ok() { return {heif_error_Ok, heif_suberror_Unspecified, ""}; }
heif_error failed(const char* message) { return {heif_error_Decoder_plugin_error, heif_suberror_Unspecified, message}; }

struct Decoder {
    de265_decoder_context* context = nullptr;
    HeifDecoder::ReadOnThisThread* read = nullptr;
    std::int64_t charged = 0;  // of the read's pixels, for this stream's pictures
};

const char* pluginName() { return "Tarnel's bounded HEVC decoder over libde265"; }

int supports(heif_compression_format format)
{
    if (format != heif_compression_HEVC) return 0;
    return current != nullptr ? priorityInRead : priorityElsewhere;
}

heif_error make(void** made)
{
    *made = nullptr;
    if (current == nullptr) return failed("a HEVC picture is decoded outside a read");
    auto* decoder = new Decoder{de265_new_decoder(), current};
    if (!decoder->context) {
        delete decoder;
        return failed("libde265 made no decoder");
    }
    de265_start_worker_threads(decoder->context, 1);
    *made = decoder;
    ++streamsTaken;
    return ok();
}

void release(void* held)
{
    auto* decoder = static_cast<Decoder*>(held);
    de265_free_decoder(decoder->context);
    delete decoder;
}

// The coded picture as libheif hands it over: NAL units, each after its length in four bytes.
heif_error push(void* held, const void* data, std::size_t size)
{
    auto* decoder = static_cast<Decoder*>(held);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    std::size_t at = 0;
    while (at < size) {
        if (size - at < 4) return failed("a NAL unit's length is cut short");
        const std::uint32_t length = HeifBoxes::bigEndian(bytes + at);
        at += 4;
        if (length > size - at) return failed("a NAL unit runs past its data");
        // libde265 holds a picture of the size a parameter set declares, whatever the file says
        // elsewhere: the read's pictures, tiles and all, decode within its bound.
        if (length >= 1 && HevcSequence::typeOf(bytes[at]) == HevcSequence::parameterSetType) {
            // A stream that repeats its parameter sets holds one picture at a time: the largest counts.
            const auto coded = HevcSequence::codedSize(bytes + at, length);
            const std::int64_t pixels = coded ? std::int64_t{coded->width} * coded->height : 0;
            if (!coded || pixels - decoder->charged > decoder->read->pixelsLeft)
                return failed("a picture is larger than the read allows");
            if (pixels > decoder->charged) {
                decoder->read->pixelsLeft -= pixels - decoder->charged;
                decoder->charged = pixels;
            }
        }
        if (de265_push_NAL(decoder->context, bytes + at, static_cast<int>(length), 0, nullptr) != DE265_OK)
            return failed("libde265 refused a NAL unit");
        at += length;
    }
    return ok();
}

// One plane's rows of `bits` (deeper samples in 16-bit words) at 8 bits, or kept as they are.
void copyRows(const std::uint8_t* from, int fromStride, int bits, int toBits, std::uint8_t* to, int toStride,
              int width, int height)
{
    for (int row = 0; row < height; ++row) {
        const std::uint8_t* source = from + std::ptrdiff_t{row} * fromStride;
        std::uint8_t* target = to + std::ptrdiff_t{row} * toStride;
        if (bits == toBits) {
            std::memcpy(target, source, static_cast<std::size_t>(width) * (bits > 8 ? 2 : 1));
            continue;
        }
        for (int column = 0; column < width; ++column) target[column] = HeifDecoder::eightBitSample(source, column, bits);
    }
}

heif_error planes(const de265_image* picture, bool eightBit, heif_image** made)
{
    const de265_chroma chroma = de265_get_chroma_format(picture);
    const bool grey = chroma == de265_chroma_mono;
    const heif_chroma kind = grey                         ? heif_chroma_monochrome
                             : chroma == de265_chroma_420 ? heif_chroma_420
                             : chroma == de265_chroma_422 ? heif_chroma_422
                                                          : heif_chroma_444;
    heif_image* image = nullptr;
    heif_error error = heif_image_create(de265_get_image_width(picture, 0), de265_get_image_height(picture, 0),
                                         grey ? heif_colorspace_monochrome : heif_colorspace_YCbCr, kind, &image);
    if (error.code != heif_error_Ok) return error;
    const heif_channel channels[] = {heif_channel_Y, heif_channel_Cb, heif_channel_Cr};
    for (int plane = 0; plane < (grey ? 1 : 3); ++plane) {
        const int width = de265_get_image_width(picture, plane);
        const int height = de265_get_image_height(picture, plane);
        const int bits = de265_get_bits_per_pixel(picture, plane);
        int fromStride = 0;
        const std::uint8_t* from = de265_get_image_plane(picture, plane, &fromStride);
        if (width <= 0 || height <= 0 || bits < 8 || bits > 16 || !from) {
            heif_image_release(image);
            return failed("libde265 decoded a plane of no known kind");
        }
        const int toBits = eightBit ? 8 : bits;
        error = heif_image_add_plane(image, channels[plane], width, height, toBits);
        if (error.code != heif_error_Ok) {
            heif_image_release(image);
            return error;
        }
        int toStride = 0;
        std::uint8_t* to = heif_image_get_plane(image, channels[plane], &toStride);
        copyRows(from, fromStride, bits, toBits, to, toStride, width, height);
    }
    *made = image;
    return ok();
}

// The last picture the data decodes to, as libheif's own decoder takes it.
heif_error decode(void* held, heif_image** made)
{
    auto* decoder = static_cast<Decoder*>(held);
    *made = nullptr;
    de265_flush_data(decoder->context);
    heif_error result = failed("libde265 decoded no picture");
    int more = 0;
    do {
        more = 0;
        if (de265_decode(decoder->context, &more) != DE265_OK) break;
        if (const de265_image* picture = de265_get_next_picture(decoder->context)) {
            if (*made) heif_image_release(*made);
            *made = nullptr;
            result = planes(picture, decoder->read->eightBit, made);
            de265_release_next_picture(decoder->context);
            if (result.code != heif_error_Ok) return result;
        }
    } while (more);
    return result;
}

const heif_decoder_plugin plugin{
    3, pluginName, nullptr, nullptr, supports, make, release, push, decode, nullptr, HeifDecoder::name,
};

}  // namespace

HeifDecoder::ReadOnThisThread::ReadOnThisThread(bool rounded, std::int64_t maxPixels)
    : eightBit(rounded), pixelsLeft(maxPixels), outer_(current)
{
    current = this;
}

HeifDecoder::ReadOnThisThread::~ReadOnThisThread() { current = outer_; }

int HeifDecoder::streamsDecoded() { return streamsTaken.load(); }

void HeifDecoder::use()
{
    static std::once_flag registered;
    std::call_once(registered, [] { heif_register_decoder_plugin(&plugin); });
}

std::optional<std::string> HeifDecoder::eightBitCopy(std::string_view bytes)
{
    // The copy's depth is what libheif 1.15 reads and checks; another version may read the coded
    // stream's own, and refuse the rounded samples.
    if (heif_get_version_number_major() != 1 || heif_get_version_number_minor() != 15) return std::nullopt;
    const auto* const start = reinterpret_cast<const std::uint8_t*>(bytes.data());
    // Where a depth above 8 is declared, in meta (a full box) › iprp › ipco: an hvcC, whose 18th
    // and 19th bytes carry the luma and the chroma depth less 8 in their lowest three bits, and a
    // pixi (a full box: a count of channels, then each one's depth), which a grid's picture takes.
    std::vector<std::size_t> configured;
    std::vector<std::size_t> counted;
    const auto configurations = [&](const std::uint8_t* begin, const std::uint8_t* end) {
        return eachBox(begin, end, [&](std::string_view type, const std::uint8_t* content, const std::uint8_t* last) {
            if (type == "hvcC") {
                if (last - content < 19) return false;
                for (const std::uint8_t* depth : {content + 17, content + 18})
                    if ((*depth & 7) != 0) configured.push_back(static_cast<std::size_t>(depth - start));
            } else if (type == "pixi") {
                if (last - content < 5 || last - content < 5 + content[4]) return false;
                for (const std::uint8_t* depth = content + 5; depth < content + 5 + content[4]; ++depth)
                    if (*depth > 8) counted.push_back(static_cast<std::size_t>(depth - start));
            }
            return true;
        });
    };
    const auto properties = [&](const std::uint8_t* begin, const std::uint8_t* end) {
        return eachBox(begin, end, [&](std::string_view type, const std::uint8_t* content, const std::uint8_t* last) {
            return type != "ipco" || configurations(content, last);
        });
    };
    const auto meta = [&](const std::uint8_t* begin, const std::uint8_t* end) {
        return end - begin >= 4 &&
               eachBox(begin + 4, end, [&](std::string_view type, const std::uint8_t* content, const std::uint8_t* last) {
                   return type != "iprp" || properties(content, last);
               });
    };
    const bool read = eachBox(start, start + bytes.size(),
                              [&](std::string_view type, const std::uint8_t* content, const std::uint8_t* last) {
                                  return type != "meta" || meta(content, last);
                              });
    if (!read || configured.empty()) return std::nullopt;
    std::string copy(bytes);
    for (const std::size_t at : configured) copy[at] = static_cast<char>(static_cast<unsigned char>(copy[at]) & ~7u);
    for (const std::size_t at : counted) copy[at] = 8;
    return copy;
}

}  // namespace tarnel
