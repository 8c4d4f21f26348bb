#include "PictureDecoder.h"

#include "HeifImage.h"
#include "app/platform/OptionalModule.h"
#include "core/shell/ModuleFile.h"
#include "core/shell/ModuleLoad.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

#include <algorithm>
#include <cstddef>

namespace tarnel::PictureDecoder {

namespace {

unsigned char byteAt(std::string_view bytes, std::size_t at) { return static_cast<unsigned char>(bytes[at]); }

bool isPNG(std::string_view bytes) { return bytes.starts_with(std::string_view("\x89PNG\r\n\x1a\n", 8)); }

// An interlaced PNG's passes need the whole picture before any row is complete, so Qt's reader
// decodes it whole even when asked for a smaller size. The interlace method is the header's last byte.
bool isInterlacedPNG(std::string_view bytes) { return bytes.size() < 29 || byteAt(bytes, 28) != 0; }

// Only a sequential JPEG decodes row by row at a smaller scale; a progressive one keeps the whole
// picture's coefficients, about as large as its bitmap. The first frame marker tells which.
bool isSequentialJPEG(std::string_view bytes)
{
    if (bytes.size() < 4 || byteAt(bytes, 0) != 0xFF || byteAt(bytes, 1) != 0xD8) return false;
    std::size_t at = 2;
    while (at + 4 <= bytes.size()) {
        if (byteAt(bytes, at) != 0xFF) return false;
        const unsigned char marker = byteAt(bytes, at + 1);
        if (marker == 0xFF) {
            ++at;  // fill byte
            continue;
        }
        if (marker == 0xC0 || marker == 0xC1) return true;
        // Every other frame kind, and a scan or the end before any frame.
        if ((marker >= 0xC2 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC)
            || marker == 0xDA || marker == 0xD9)
            return false;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {
            at += 2;  // no length follows
            continue;
        }
        at += 2 + ((std::size_t(byteAt(bytes, at + 2)) << 8) | byteAt(bytes, at + 3));
    }
    return false;
}

bool isScalable(std::string_view bytes)
{
    return (isPNG(bytes) && !isInterlacedPNG(bytes)) || isSequentialJPEG(bytes);
}

QByteArray unowned(std::string_view bytes)
{
    return QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

bool exceeds(QSize size, QSize bound) { return size.width() > bound.width() || size.height() > bound.height(); }

// `size` scaled down to fit within `bound`, no side below one pixel.
QSize fitted(QSize size, QSize bound) { return size.scaled(bound, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)); }

std::optional<Decoded> decodeHeif(std::string_view bytes, QSize bound, HeifImage::CodecSource heif)
{
    auto image = HeifImage::read(bytes, maxUnscaledPixels, heif);
    if (!image || image->isNull()) return std::nullopt;
    if (exceeds(image->size(), bound))
        *image = image->scaled(fitted(image->size(), bound), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (image->isNull()) return std::nullopt;
    return Decoded{std::move(*image)};
}

// Only the installed module knows why it gave no codec: one of another build (an update under the
// running Tarnel, or files of two builds) or whose loader's name was taken is no computer that
// cannot read HEIC.
std::string_view heifUnavailableSentence(HeifImage::CodecSource heif)
{
    if (heif != HeifImage::module) return heifUnavailable;
    switch (HeifImage::moduleProblem()) {
    case OptionalModule::Problem::otherBuild:
        return ModuleFile::otherBuildSentence();
    case OptionalModule::Problem::nameTaken:
        return ModuleLoad::nameTakenSentence;
    default:
        return heifUnavailable;
    }
}

}  // namespace

std::string tooLargeSentence(QSize size)
{
    return "That picture is too large to read (" + std::to_string(size.width()) + " \u00D7 " +
           std::to_string(size.height()) + " pixels). Try one of at most " +
           std::to_string(maxUnscaledPixels / 1'000'000) + " megapixels.";
}

std::optional<Header> header(std::string_view bytes, HeifImage::CodecSource heif)
{
    if (HeifImage::isHeif(bytes, heif)) {
        const auto declared = HeifImage::declaredSize(bytes, heif);
        if (!declared) return std::nullopt;
        return Header{*declared, false};
    }
    QByteArray data = unowned(bytes);
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty()) return std::nullopt;
    return Header{size, isScalable(bytes)};
}

std::optional<Decoded> decode(std::string_view bytes, QSize bound, Turns turns, HeifImage::CodecSource heif)
{
    const auto declared = header(bytes, heif);
    if (!declared || declared->tooLarge() || bound.isEmpty()) return std::nullopt;
    if (HeifImage::isHeif(bytes, heif)) return decodeHeif(bytes, bound, heif);

    QByteArray data = unowned(bytes);
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(turns == Turns::applied);
    reader.setAllocationLimit(allocationLimitMiB);
    // The scaled size is asked for as stored; the bound is the upright picture's.
    const bool turned = turns == Turns::applied && (reader.transformation() & QImageIOHandler::TransformationRotate90);
    const QSize upright = turned ? declared->size.transposed() : declared->size;
    QSize asked = declared->size;
    if (exceeds(upright, bound)) {
        const QSize scaled = fitted(upright, bound);
        asked = turned ? scaled.transposed() : scaled;
        reader.setScaledSize(asked);
    }
    if (qint64(asked.width()) * asked.height() > maxWholePixels) return std::nullopt;
    Decoded decoded;
    if (!reader.read(&decoded.image) || decoded.image.isNull()) return std::nullopt;
    if (turns == Turns::kept) decoded.turns = reader.transformation();
    return decoded;
}

bool decodes(std::string_view bytes) { return decode(bytes, QSize(64, 64), Turns::kept).has_value(); }

std::optional<std::string> refusal(std::string_view bytes, HeifImage::CodecSource heif)
{
    if (HeifImage::looksLikeHeif(bytes) && !HeifImage::isHeif(bytes, heif)) {
        // Bytes the module reads as no HEIF are merely unreadable; without it nothing is known.
        if (heif() == nullptr) return std::string(heifUnavailableSentence(heif));
        return std::nullopt;
    }
    const auto declared = header(bytes, heif);
    if (declared && declared->tooLarge()) return tooLargeSentence(declared->size);
    // A HEIF photo whose boxes are refused has no header either when they cost more to read than
    // the module allows.
    if (HeifImage::isHeif(bytes, heif) && !HeifImage::withinBound(bytes, maxUnscaledPixels, heif))
        return std::string(unopened);
    return std::nullopt;
}

}  // namespace tarnel::PictureDecoder
