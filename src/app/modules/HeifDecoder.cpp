#include "app/modules/HeifDecoder.h"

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

// Above libheif's own decoders, which take the default 100.
constexpr int priority = 150;

// How many reads of a copy declaring 8 bits are under way: meanwhile the decoder rounds deeper
// samples (libheif refuses a picture of another depth than the file declares), and otherwise keeps
// them, as libheif's own decoder does.
std::atomic<int> eightBitReads = 0;

heif_error ok() { return {heif_error_Ok, heif_suberror_Unspecified, ""}; }
heif_error failed(const char* message) { return {heif_error_Decoder_plugin_error, heif_suberror_Unspecified, message}; }

std::uint32_t bigEndian(const std::uint8_t* at)
{
    return (std::uint32_t{at[0]} << 24) | (std::uint32_t{at[1]} << 16) | (std::uint32_t{at[2]} << 8) | std::uint32_t{at[3]};
}

struct Decoder {
    de265_decoder_context* context = nullptr;
};

const char* name() { return "Tarnel's 8-bit HEVC decoder over libde265"; }

int supports(heif_compression_format format) { return format == heif_compression_HEVC ? priority : 0; }

heif_error make(void** made)
{
    auto* decoder = new Decoder{de265_new_decoder()};
    if (!decoder->context) {
        delete decoder;
        return failed("libde265 made no decoder");
    }
    de265_start_worker_threads(decoder->context, 1);
    *made = decoder;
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
        const std::uint32_t length = bigEndian(bytes + at);
        at += 4;
        if (length > size - at) return failed("a NAL unit runs past its data");
        if (de265_push_NAL(decoder->context, bytes + at, static_cast<int>(length), 0, nullptr) != DE265_OK)
            return failed("libde265 refused a NAL unit");
        at += length;
    }
    return ok();
}

// One plane's rows, from `bits` to `toBits`: copied when they are the same (deeper samples in
// 16-bit words), else rounded to 8.
void copyRows(const std::uint8_t* from, int fromStride, int bits, int toBits, std::uint8_t* to, int toStride,
              int width, int height)
{
    const int shift = bits - toBits;
    const std::size_t rowBytes = static_cast<std::size_t>(width) * (bits > 8 ? 2 : 1);
    for (int row = 0; row < height; ++row) {
        const std::uint8_t* source = from + std::ptrdiff_t{row} * fromStride;
        std::uint8_t* target = to + std::ptrdiff_t{row} * toStride;
        if (shift == 0) {
            std::memcpy(target, source, rowBytes);
            continue;
        }
        for (int column = 0; column < width; ++column) {
            std::uint16_t sample = 0;
            std::memcpy(&sample, source + std::ptrdiff_t{column} * 2, sizeof sample);
            target[column] = static_cast<std::uint8_t>(std::min(255, (sample + (1 << (shift - 1))) >> shift));
        }
    }
}

heif_error eightBit(const de265_image* picture, heif_image** made)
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
        const int toBits = eightBitReads.load() > 0 ? 8 : bits;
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
            result = eightBit(picture, made);
            de265_release_next_picture(decoder->context);
            if (result.code != heif_error_Ok) return result;
        }
    } while (more);
    return result;
}

const heif_decoder_plugin plugin{
    3, name, nullptr, nullptr, supports, make, release, push, decode, nullptr, "tarnel-de265-8bit",
};

// The boxes in bytes [begin, end), each its size in four bytes (1: in eight more; 0: to the end),
// its type and its content, each handed to `found`. False when they do not tile the bytes or
// `found` says false.
template <typename Found>
bool eachBox(const std::uint8_t* begin, const std::uint8_t* end, const Found& found)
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
    return begin == end;
}

}  // namespace

HeifDecoder::EightBitRead::EightBitRead() { ++eightBitReads; }
HeifDecoder::EightBitRead::~EightBitRead() { --eightBitReads; }

void HeifDecoder::use()
{
    static std::once_flag registered;
    std::call_once(registered, [] { heif_register_decoder_plugin(&plugin); });
}

std::optional<std::string> HeifDecoder::declaredEightBit(std::string_view bytes)
{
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
