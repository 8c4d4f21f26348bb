/*
 * Turns picture bytes into images, and images into JPEG data URLs short enough for a theme. Files
 * and data URLs both end in `imageFromData`, while `dataURL` goes the other way and tries sizes
 * and qualities until the text fits. Images decoded from data URLs stay in one cache shared by all
 * threads; its mutex is held for the lookup and for the insertion but not during decoding.
 */
#include "app/theme/ThemePictureData.h"

#include "app/platform/PictureDecoder.h"
#include "app/platform/RegularFile.h"

#include "core/theme/Theme.h"
#include "core/theme/ThemePictureSizes.h"

#include <QBuffer>
#include <QCache>
#include <QFileInfo>
#include <QImageWriter>
#include <QMutex>
#include <QPainter>


namespace tarnel {

namespace {

// Decoded pictures by their data-URL text; the cost is the picture's size in kilobytes.
QCache<QString, QImage>& pictureCache()
{
    // The limit is 262144 kilobytes, or 256 MB: four pictures of 4096 × 4096 at 4 bytes a pixel
    // (65536 each) fill it, and the least recently used leave first.
    static QCache<QString, QImage> cache(256 * 1024);
    return cache;
}

// Lookups need the lock too, as QCache reorders its entries when one is read.
QMutex& cacheLock()
{
    static QMutex lock;
    return lock;
}

}  // namespace

QStringList ThemePictureData::nameFilters()
{
    return {QStringLiteral("*.png"), QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"), QStringLiteral("*.webp"),
            QStringLiteral("*.heic")};
}

std::optional<QImage> ThemePictureData::imageFromFile(const QString& path, std::optional<std::string>* refusal)
{
    const auto bytes = readRegularFile(path, ThemePictureSizes::maxFileSize);
    // A file that gives no bytes leaves `refusal` untouched.
    if (!bytes) return std::nullopt;
    return imageFromData(*bytes, refusal);
}

std::optional<QImage> ThemePictureData::imageFromData(const QByteArray& bytes, std::optional<std::string>* refusal)
{
    const std::string_view view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    auto decoded = PictureDecoder::decode(view, QSize(Theme::maxPictureSide, Theme::maxPictureSide),
                                          PictureDecoder::Turns::applied);
    if (!decoded) {
        if (refusal) *refusal = PictureDecoder::refusal(view);
        return std::nullopt;
    }
    return std::move(decoded->image);
}

std::optional<QImage> ThemePictureData::imageFromDataURL(const QString& dataURL)
{
    if (dataURL.isEmpty()) return std::nullopt;
    {
        QMutexLocker locker(&cacheLock());
        // The copy is taken under the lock, because an insertion on another thread may delete the
        // cached object. It shares the pixels, so it costs little.
        if (const QImage* cached = pictureCache().object(dataURL)) return *cached;
    }
    const std::string text = dataURL.toStdString();
    // Text that normalization would change is turned down, not repaired. Cached texts have passed
    // this already.
    if (Theme::normalizedPicture(text) != text) return std::nullopt;
    const qsizetype comma = dataURL.indexOf(QLatin1Char(','));
    if (comma < 0) return std::nullopt;
    const auto decoded =
        QByteArray::fromBase64Encoding(dataURL.mid(comma + 1).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) return std::nullopt;
    auto image = imageFromData(*decoded);
    if (!image) return std::nullopt;
    QMutexLocker locker(&cacheLock());
    // The cache owns the new QImage. An 8 × 8 picture of 256 bytes would cost 0, so 1 is the least
    // counted.
    pictureCache().insert(dataURL, new QImage(*image), std::max<qsizetype>(1, image->sizeInBytes() / 1024));
    return image;
}

std::optional<QString> ThemePictureData::dataURL(const QImage& image, std::size_t limit)
{
    // Each size goes through all the qualities before the next size is tried.
    for (const int side : ThemePictureSizes::sides(image.width(), image.height())) {
        const auto [w, h] = ThemePictureSizes::scaled(image.width(), image.height(), side);
        // Transparent parts become white: JPEG has no alpha.
        QImage flat(w, h, QImage::Format_RGB32);
        flat.fill(Qt::white);
        {
            QPainter painter(&flat);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(QRect(0, 0, w, h), image);
        }
        for (const double quality : ThemePictureSizes::jpegQualities) {
            QByteArray jpeg;
            QBuffer buffer(&jpeg);
            buffer.open(QIODevice::WriteOnly);
            QImageWriter writer(&buffer, "jpeg");
            // Rounding matters: 0.29 * 100 is slightly under 29 in floating point and would be cut
            // to 28.
            writer.setQuality(static_cast<int>(std::lround(quality * 100)));
            if (!writer.write(flat)) return std::nullopt;
            const QString text = QStringLiteral("data:image/jpeg;base64,") + QString::fromLatin1(jpeg.toBase64());
            // Base64 makes 4 characters of 3 bytes: a JPEG of 300000 bytes gives 400000, plus 23
            // for the prefix.
            if (static_cast<std::size_t>(text.size()) <= limit) return text;
        }
    }
    return std::nullopt;
}

std::optional<QString> ThemePictureData::dataURL(const QImage& image) { return dataURL(image, Theme::maxPicture); }

std::vector<std::uint8_t> ThemePictureData::pixels(const QImage& image, int side)
{
    if (side <= 0) return {};
    QImage square(side, side, QImage::Format_RGBA8888_Premultiplied);
    square.fill(Qt::transparent);
    {
        QPainter painter(&square);
        // Without smoothing the samples are picture colours, not blends of neighbours. The picture
        // is stretched to the square whatever its proportions.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(QRect(0, 0, side, side), image);
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(side) * static_cast<std::size_t>(side) * 4);
    for (int y = 0; y < side; ++y) {
        const uchar* line = square.constScanLine(y);
        std::copy(line, line + side * 4, bytes.begin() + static_cast<std::ptrdiff_t>(y) * side * 4);
    }
    // Undo the premultiplication in whole numbers, as the dominant-colour rule expects.
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        const unsigned a = bytes[i + 3];
        // Alpha 0 would divide by zero, and at 255 the colours are already plain.
        if (a == 0 || a == 255) continue;
        // A channel of 64 under alpha 128 becomes 64 * 255 / 128 = 127. The bound keeps a channel
        // above its alpha from wrapping around in 8 bits.
        for (std::size_t c = 0; c < 3; ++c)
            bytes[i + c] = static_cast<std::uint8_t>(std::min(255u, bytes[i + c] * 255u / a));
    }
    return bytes;
}

}  // namespace tarnel
