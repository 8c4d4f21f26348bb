/*
 * Takes a picture or PDF from a path or the clipboard as raw bytes, and turns a picture into a
 * JPEG whose base64 text fits the size limit. read() and data() only fetch bytes; the two image()
 * overloads encode, one from a picture file's bytes and one from a page already drawn. Both walk
 * the same list of steps, from large and fine to small and coarse, and return the first result
 * that fits. Failures leave as an AssistantFailure carrying a sentence for the user.
 */
#include "app/models/cabinetlist/ListPictureFile.h"

#include "app/models/cabinetlist/ListPDFFile.h"
#include "app/platform/PictureDecoder.h"
#include "core/assistant/AssistantFailure.h"
#include "core/assistant/ListPicture.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QMimeData>
#include <QMimeDatabase>
#include <QPainter>
#include <QUrl>

#include <algorithm>
#include <array>
#include <cmath>

namespace tarnel {
namespace {

// The longest side in pixels, and the JPEG quality as a fraction: 0.85 becomes 85 in jpeg().
struct Step {
    int side;
    double quality;
};

// Tried in order until the picture's base64 text fits.
constexpr std::array<Step, 4> steps{{{ListPicture::side, 0.85}, {ListPicture::side, 0.7}, {1280, 0.7}, {1024, 0.6}}};

[[noreturn]] void fail(std::string_view sentence) { throw AssistantFailure(std::string(sentence)); }

// The limit applies to the base64 text, which has 4 characters for every 3 bytes: a JPEG of
// 3,000,000 bytes counts as 4,000,000. None tells the caller to try the next step.
std::optional<AssistImage> fitting(const QByteArray& jpeg)
{
    QByteArray text = jpeg.toBase64();
    if (static_cast<std::size_t>(text.size()) > ListPicture::maxData) return std::nullopt;
    return AssistImage{"image/jpeg", text.toStdString()};
}

// The parent types let in a format whose own name lies outside "image/" but which derives directly
// from one inside it.
bool isPictureOrPDFType(const QMimeType& type)
{
    return type.name().startsWith(QLatin1String("image/")) || type.inherits(QStringLiteral("application/pdf")) ||
           std::ranges::any_of(type.parentMimeTypes(),
                               [](const QString& parent) { return parent.startsWith(QLatin1String("image/")); });
}

}  // namespace

bool ListPictureFile::isPictureOrPDF(const QString& path)
{
    QMimeDatabase types;
    // A fitting extension is enough and the file isn't opened; wrong contents behind it come to
    // light only on decoding.
    if (isPictureOrPDFType(types.mimeTypeForFile(path, QMimeDatabase::MatchExtension))) return true;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    // The first bytes settle a file whose name says nothing.
    const QByteArray head = file.read(1024);
    return ListPDFFile::isPDF(head) || isPictureOrPDFType(types.mimeTypeForData(head));
}

QByteArray ListPictureFile::read(const QString& path)
{
    const QFileInfo info(path);
    // Also refuses a folder and a path where nothing exists.
    if (!info.isFile() || !info.isReadable()) fail(cannotRead);
    if (info.size() > maxFileBytes) fail(fileTooLarge);
    if (!isPictureOrPDF(path)) fail(unreadable);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) fail(cannotRead);
    // The file may have grown since it was measured: read no more than the limit allows.
    QByteArray bytes = file.read(maxFileBytes + 1);
    // One byte more than the limit was asked for, so getting it proves that the file is too large,
    // while a file of exactly 67,108,864 bytes passes.
    if (bytes.size() > maxFileBytes) fail(fileTooLarge);
    // A failed read can look like a short file, so the error is asked for separately.
    if (file.error() != QFileDevice::NoError) fail(cannotRead);
    return bytes;
}

std::optional<QByteArray> ListPictureFile::data(const QMimeData& clipboard)
{
    if (clipboard.hasUrls()) {
        for (const QUrl& url : clipboard.urls()) {
            // Other files and web addresses are passed over, so the first picture or PDF among
            // several copied files wins. With none, the clipboard's own data is tried below.
            if (!url.isLocalFile() || !isPictureOrPDF(url.toLocalFile())) continue;
            try {
                return read(url.toLocalFile());
            } catch (const AssistantFailure& failure) {
                // A size refusal says what to do; any other failure is the copied file's.
                if (failure.message() == fileTooLarge) throw;
                fail(copiedUnreadable);
            }
        }
    }
    for (const char* type : {"image/png", "image/tiff", "image/jpeg", "image/heic", "application/pdf"}) {
        const QString name = QString::fromLatin1(type);
        if (!clipboard.hasFormat(name)) continue;
        QByteArray bytes = clipboard.data(name);
        // A format that is announced but delivers no bytes gives way to the next one.
        if (!bytes.isEmpty()) return bytes;
    }
    return std::nullopt;
}

QByteArray ListPictureFile::jpeg(const QImage& image, double quality, QSize size)
{
    // Empty bytes stand for failure throughout; both image() overloads turn them into a sentence.
    if (image.isNull() || size.isEmpty()) return {};
    // JPEG has no transparency, so the picture is painted over white on a canvas without an alpha
    // channel.
    QImage canvas(size, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(QPoint(0, 0), size), image);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(static_cast<int>(std::lround(quality * 100)));
    if (!writer.write(canvas)) return {};
    return bytes;
}

AssistImage ListPictureFile::image(const QByteArray& bytes, HeifImage::CodecSource heif)
{
    const std::string_view view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    // The first step's size is the largest: decoded at it, never a full-size bitmap where the
    // decoder decodes scaled, and each later step shrinks that thumbnail.
    const auto decoded = PictureDecoder::decode(view, QSize(steps.front().side, steps.front().side),
                                                PictureDecoder::Turns::applied, heif);
    if (!decoded) {
        // Asked only once decoding has failed: a specific reason goes before the general sentence.
        if (const auto refusal = PictureDecoder::refusal(view, heif)) fail(*refusal);
        fail(unreadable);
    }
    const QImage& first = decoded->image;
    for (const Step& step : steps) {
        QImage thumbnail = first;
        // Only shrinks, and always from the first picture, so losses don't add up from step to
        // step. A first picture of 1568 by 1176 keeps its size for two steps, then becomes 1280 by
        // 960. The floor of one pixel keeps a very narrow picture from losing a side.
        if (std::max(first.width(), first.height()) > step.side)
            thumbnail = first.scaled(first.size().scaled(step.side, step.side, Qt::KeepAspectRatio).expandedTo({1, 1}),
                                     Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (thumbnail.isNull()) fail(unreadable);
        const QByteArray encoded = jpeg(thumbnail, step.quality, thumbnail.size());
        if (encoded.isEmpty()) fail(unreadable);
        if (std::optional<AssistImage> fit = fitting(encoded)) return *fit;
    }
    // Reached when even the smallest step gives too long a text.
    fail(tooLarge);
}

AssistImage ListPictureFile::image(const QImage& drawn)
{
    if (drawn.isNull()) fail(damagedPDF);
    // A double, so that the division below keeps its fraction; between integers 1280 / 1568 would
    // be 0.
    const double longer = std::max(drawn.width(), drawn.height());
    for (const Step& step : steps) {
        // Capped at 1, so a small page keeps its size. A page of 1212 by 1568 gets 0.816 at the
        // third step and becomes 989 by 1280.
        const double scale = std::min(1.0, step.side / longer);
        const QSize size(std::max(1L, std::lround(drawn.width() * scale)),
                         std::max(1L, std::lround(drawn.height() * scale)));
        const QByteArray encoded = jpeg(drawn, step.quality, size);
        if (encoded.isEmpty()) fail(damagedPDF);
        if (std::optional<AssistImage> fit = fitting(encoded)) return *fit;
    }
    fail(pageTooLarge);
}

}  // namespace tarnel
