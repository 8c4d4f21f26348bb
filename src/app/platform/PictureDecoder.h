#pragma once

#include <QImage>
#include <QImageIOHandler>
#include <QSize>

#include <optional>
#include <string_view>

// Pictures from outside (files, the clipboard, a drop) decoded within a memory bound, whatever their
// header declares. The header decides before any pixel is decoded: a decoder that decodes straight
// to a smaller size (Qt's readers of baseline JPEG and non-interlaced PNG) is asked for no more
// than the size needed; any other (WebP, TIFF, progressive JPEG, interlaced PNG, HEIC) holds the
// whole bitmap first, so it is not asked for a picture larger than `maxWholePixels`. Any thread.
namespace tarnel::PictureDecoder {

// Bytes that declare more pixels than this are not decoded at all.
inline constexpr qint64 maxDeclaredPixels = 100'000'000;
// The most pixels held as one bitmap: 200 MB at four bytes a pixel, so a 48-megapixel phone photo
// still decodes whole.
inline constexpr qint64 maxWholePixels = 50'000'000;
// The decoders' own allocation limit, in MiB, matching `maxWholePixels` at four bytes a pixel.
inline constexpr int allocationLimitMiB = static_cast<int>((maxWholePixels * 4 + (1 << 20) - 1) / (1 << 20));

// What the header says, read without decoding.
struct Header {
    // As stored, before any turn the file declares.
    QSize size;
    // The decoder decodes straight to a smaller size, never holding the whole bitmap.
    bool scalable = false;

    qint64 pixels() const { return qint64(size.width()) * size.height(); }
};

// Whether the turns and mirrors the file declares are applied to the pixels or handed back.
enum class Turns { applied, kept };

struct Decoded {
    QImage image;
    // The file's turns left unapplied: none unless asked to keep them (HEIF's are always applied).
    QImageIOHandler::Transformations turns = QImageIOHandler::TransformationNone;
};

// Nothing when the bytes hold no picture header.
std::optional<Header> header(std::string_view bytes);
// The picture scaled down, its aspect kept, to fit within `bound` (the upright picture when its
// turns are applied), never enlarged. Nothing when it declares more than `maxDeclaredPixels`, when
// its decoder would hold more than `maxWholePixels`, or when it does not decode.
std::optional<Decoded> decode(std::string_view bytes, QSize bound, Turns turns);
// Whether the pixels decode, not only the header: decoded small and thrown away.
bool decodes(std::string_view bytes);

}  // namespace tarnel::PictureDecoder
