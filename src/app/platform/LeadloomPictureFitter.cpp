#include "LeadloomPictureFitter.h"

#include "PictureDecoder.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageIOHandler>
#include <QImageWriter>

#include <algorithm>
#include <array>
#include <cmath>

namespace tarnel::LeadloomPictureFitter {

namespace {

constexpr std::array<int, 2> qualities{85, 70};

std::optional<int> exifOrientation(QImageIOHandler::Transformations transformation)
{
    switch (static_cast<int>(transformation)) {
    case QImageIOHandler::TransformationMirror:
        return 2;
    case QImageIOHandler::TransformationRotate180:
        return 3;
    case QImageIOHandler::TransformationFlip:
        return 4;
    case QImageIOHandler::TransformationFlipAndRotate90:
        return 5;
    case QImageIOHandler::TransformationRotate90:
        return 6;
    case QImageIOHandler::TransformationMirrorAndRotate90:
        return 7;
    case QImageIOHandler::TransformationRotate270:
        return 8;
    default:
        return std::nullopt;
    }
}

// A buffer that refuses to grow past `limit`, so an encoding that cannot fit ends early instead of
// finishing many megabytes that would be thrown away.
class BoundedBuffer final : public QBuffer {
public:
    BoundedBuffer(QByteArray* bytes, qint64 limit) : QBuffer(bytes), limit_(limit) {}

protected:
    qint64 writeData(const char* data, qint64 length) override
    {
        if (pos() + length > limit_) return -1;
        return QBuffer::writeData(data, length);
    }

private:
    qint64 limit_;
};

// Nothing when the encoder fails or the bytes would pass `limit`.
std::optional<QByteArray> encode(const QImage& image, const char* format, int quality, qint64 limit)
{
    QByteArray bytes;
    BoundedBuffer buffer(&bytes, limit);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (quality >= 0) writer.setQuality(quality);
    if (!writer.write(image)) return std::nullopt;
    return bytes;
}

// A minimal Exif APP1 segment holding only the orientation: a big-endian TIFF header and one IFD
// entry. Qt's JPEG writer writes no Exif of its own, and turning the pixels instead would change
// the picture.
QByteArray exifSegment(int orientation)
{
    static constexpr char head[] = {
        '\xFF', '\xE1', 0, 34,                    // APP1 and the segment's length
        'E', 'x', 'i', 'f', 0, 0,                 // Exif identifier
        'M', 'M', 0, 42, 0, 0, 0, 8,              // TIFF header, the IFD at offset 8
        0, 1,                                     // one entry
        '\x01', '\x12', 0, 3, 0, 0, 0, 1,         // Orientation, SHORT, count 1
    };
    QByteArray segment(head, sizeof head);
    segment.append(char(0)).append(static_cast<char>(orientation)).append(2, char(0));  // value, padding
    segment.append(4, char(0));                                                        // no next IFD
    return segment;
}

// Puts the segment after the start of image and the JFIF header, where readers look for it.
QByteArray withOrientation(QByteArray jpeg, int orientation)
{
    qsizetype at = 2;
    if (jpeg.size() >= 6 && jpeg.at(2) == '\xFF' && jpeg.at(3) == '\xE0')
        at = 4 + ((static_cast<unsigned char>(jpeg.at(4)) << 8) | static_cast<unsigned char>(jpeg.at(5)));
    jpeg.insert(std::min(at, jpeg.size()), exifSegment(orientation));
    return jpeg;
}

std::optional<LeadloomCapturePicture> picture(const QByteArray& bytes)
{
    if (static_cast<std::size_t>(bytes.size()) > budget) return std::nullopt;
    return LeadloomCapturePicture::make(bytes.toStdString());
}

}  // namespace

std::vector<int> ladder(int longEdge)
{
    std::vector<int> edges;
    for (const int edge : {longEdge, 4096, 3072, 2048, 1600})
        if (edge <= longEdge) edges.push_back(edge);
    return edges;
}

std::optional<LeadloomCapturePicture> fit(std::string data)
{
    // A few bytes may declare a picture far larger than they are, which neither we nor the service
    // could decode: the header decides before anything else, a pass-through included.
    const auto header = PictureDecoder::header(data);
    if (!header || header->tooLarge()) return std::nullopt;
    const bool whole = header->pixels() <= PictureDecoder::maxWholePixels;
    // A header alone is no picture: one passed through is seen to decode first. HEIC photos are
    // never passed through; their file's own turns are applied as they are read.
    if (whole && data.size() <= budget && sniff(data) && PictureDecoder::decodes(data))
        return LeadloomCapturePicture::make(std::move(data));

    const int longEdge = std::max(header->size.width(), header->size.height());
    const int edge = whole ? longEdge : std::min(longEdge, largestEdge);
    const auto decoded = PictureDecoder::decode(data, QSize(edge, edge), PictureDecoder::Turns::kept);
    if (!decoded) return std::nullopt;
    return fit(decoded->image, exifOrientation(decoded->turns));
}

std::optional<LeadloomCapturePicture> fit(const QImage& image, std::optional<int> orientation)
{
    if (image.isNull()) return std::nullopt;
    const bool upright = !orientation || *orientation == 1;
    if (upright) {
        if (const auto png = encode(image, "png", -1, qint64(budget)))
            if (auto fitted = picture(*png)) return fitted;
    }

    const int longEdge = std::max(image.width(), image.height());
    for (const int edge : ladder(longEdge)) {
        QImage sized = image;
        if (edge < longEdge) {
            const double scale = double(edge) / double(longEdge);
            const int width = std::max(1, static_cast<int>(std::floor(image.width() * scale)));
            const int height = std::max(1, static_cast<int>(std::floor(image.height() * scale)));
            // Scaled before it is converted, so the whole picture is never copied.
            const QImage scaled = image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                      .convertToFormat(QImage::Format_ARGB32_Premultiplied);
            if (!scaled.isNull()) sized = scaled;
        }
        for (const int quality : qualities) {
            // The orientation's segment is added after encoding, so the encoder gets that much less.
            const qint64 room = qint64(budget) - (orientation ? exifSegment(*orientation).size() : 0);
            auto jpeg = encode(sized, "jpeg", quality, room);
            if (!jpeg) continue;
            if (orientation) *jpeg = withOrientation(std::move(*jpeg), *orientation);
            if (auto fitted = picture(*jpeg)) return fitted;
        }
    }
    return std::nullopt;
}

}  // namespace tarnel::LeadloomPictureFitter
