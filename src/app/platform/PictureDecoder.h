#pragma once

#include "app/platform/HeifImage.h"

#include <QImage>
#include <QImageIOHandler>
#include <QSize>

#include <optional>
#include <string>
#include <string_view>

// Pictures from outside (files, the clipboard, a drop) decoded within a memory bound, whatever their
// header declares. The header decides before any pixel is decoded: a decoder that decodes straight
// to a smaller size (Qt's readers of baseline JPEG and non-interlaced PNG) is asked for no more
// than the size needed; any other (WebP, TIFF, progressive JPEG, interlaced PNG, HEIC) holds the
// whole bitmap first, and more besides, so it is not asked for a picture larger than
// `maxUnscaledPixels`. HEIF is read through `HeifImage`, its codec from the source given. Any thread.
namespace tarnel::PictureDecoder {

// Bytes that declare more pixels than this are not decoded at all.
inline constexpr qint64 maxDeclaredPixels = 100'000'000;
// The most pixels held as one bitmap: 200 MB at four bytes a pixel, so a 48-megapixel phone photo
// whose decoder decodes scaled still decodes whole.
inline constexpr qint64 maxWholePixels = 50'000'000;
// The most pixels asked of a decoder that cannot decode scaled: it holds the whole bitmap (100 MB
// here) and its own buffers besides, so a picture at this bound costs about twice the bitmap: a
// 4990 × 5000 HEIC peaks some 190 MB above the start (libheif's decoding 167 MB, then the bitmap
// made from its planes row by row as they are freed), a WebP 133–197 MB, a progressive JPEG 112–184 MB.
inline constexpr qint64 maxUnscaledPixels = 25'000'000;
// The decoders' own allocation limit, in MiB, matching `maxWholePixels` at four bytes a pixel.
inline constexpr int allocationLimitMiB = static_cast<int>((maxWholePixels * 4 + (1 << 20) - 1) / (1 << 20));

// What the header says, read without decoding.
struct Header {
    // As stored, before any turn the file declares.
    QSize size;
    // The decoder decodes straight to a smaller size, never holding the whole bitmap.
    bool scalable = false;

    qint64 pixels() const { return qint64(size.width()) * size.height(); }
    // More pixels than its decoder is ever asked for.
    bool tooLarge() const { return pixels() > maxDeclaredPixels || (!scalable && pixels() > maxUnscaledPixels); }
};

// Said of a HEIF photo where the HEIF module cannot be opened, unless it is of another build of
// Tarnel (ModuleFile::otherBuildSentence) or the loader's name for it was taken.
inline constexpr std::string_view heifUnavailable =
    "Tarnel can't read HEIC pictures on this computer. Try a PNG or JPEG, or a screenshot of it.";
// Said of a HEIF photo whose pictures, as its boxes declare them, are not what its header says or
// are past the bound, or whose boxes cost more to read than the module allows: read from the boxes
// alone, before anything is decoded.
inline constexpr std::string_view unopened =
    "Tarnel couldn't open that picture. Try a PNG or JPEG, or a screenshot of it.";
// Said of a picture refused for its size, which it gives.
std::string tooLargeSentence(QSize size);

// Whether the turns and mirrors the file declares are applied to the pixels or handed back.
enum class Turns { applied, kept };

struct Decoded {
    QImage image;
    // The file's turns left unapplied: none unless asked to keep them (HEIF's are always applied).
    QImageIOHandler::Transformations turns = QImageIOHandler::TransformationNone;
};

// Nothing when the bytes hold no picture header.
std::optional<Header> header(std::string_view bytes, HeifImage::CodecSource heif = HeifImage::module);
// The picture scaled down, its aspect kept, to fit within `bound` (the upright picture when its
// turns are applied), never enlarged. Nothing when its header says it is too large, when its
// decoder would hold more than `maxWholePixels`, or when it does not decode.
std::optional<Decoded> decode(std::string_view bytes, QSize bound, Turns turns,
                              HeifImage::CodecSource heif = HeifImage::module);
// Whether the pixels decode, not only the header: decoded small and thrown away.
bool decodes(std::string_view bytes);
// Why bytes that did not decode were refused, when it is more than their being no picture: a HEIF
// photo without the module, a header too large for its decoder, or a HEIF photo whose pictures
// are not within its header's size or whose boxes are refused. Read from the header and boxes alone.
std::optional<std::string> refusal(std::string_view bytes, HeifImage::CodecSource heif = HeifImage::module);

}  // namespace tarnel::PictureDecoder
