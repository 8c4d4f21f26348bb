#pragma once

#include "app/platform/HeifImage.h"
#include "app/platform/PictureDecoder.h"
#include "core/assistant/AssistRequest.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QString>

#include <optional>
#include <string_view>

class QMimeData;

namespace tarnel {

// A picture or PDF of a cabinet list made ready for the AI: the bytes of a chosen, pasted or dropped
// file, and pictures as JPEGs within the AI's size limits. Stateless; any thread.
class ListPictureFile {
public:
    static constexpr std::string_view unreadable = PictureDecoder::unopened;
    static constexpr std::string_view tooLarge =
        "That picture is too large to send. Try a screenshot of the list instead.";
    static constexpr std::string_view pageTooLarge =
        "That page is too large to send. Try a screenshot of the list instead.";
    static constexpr std::string_view damagedPDF =
        "Tarnel couldn't open that PDF. It may be damaged; try a screenshot of the list instead.";
    static constexpr std::string_view noPicture =
        "There's no picture or PDF on the clipboard. Copy one, such as a screenshot, or drop it here.";
    static constexpr std::string_view copiedUnreadable =
        "Tarnel couldn't read the file copied to the clipboard. Copy the picture or PDF itself, or drop the file here.";
    static constexpr std::string_view cannotRead =
        "Tarnel couldn't read that file. Check that it still exists and you may open it, then try again.";
    static constexpr std::string_view fileTooLarge =
        "That file is larger than 64 MB, too large for a picture of a list. Try a screenshot of the list instead.";
    // The most bytes a picture or PDF file may have: more is refused before anything is read.
    static constexpr qint64 maxFileBytes = qint64(64) * 1024 * 1024;

    // The clipboard's picture or PDF: a copied picture or PDF file first, then the data of the first
    // of PNG, TIFF, JPEG, HEIC and PDF; none without either. Throws AssistantFailure when a copied
    // file cannot be read.
    static std::optional<QByteArray> data(const QMimeData& clipboard);
    // A picture or PDF file's bytes. Throws AssistantFailure, reading nothing, when the file is of
    // another type or over `maxFileBytes`, and when it cannot be read.
    static QByteArray read(const QString& path);
    // Whether the file holds a picture or a PDF, by its name or its first bytes.
    static bool isPictureOrPDF(const QString& path);

    // A picture file as a JPEG, orientation applied and transparency on white, stepped down until
    // its base64 text fits. Decoded once, within the bounds of every picture from outside (HEIC
    // through `heif`); a picture refused for its size or a HEIC without its reader says so. Throws
    // AssistantFailure.
    static AssistImage image(const QByteArray& bytes, HeifImage::CodecSource heif = HeifImage::module);
    // A drawn PDF page likewise, never enlarged. Throws AssistantFailure.
    static AssistImage image(const QImage& drawn);

    // The image on opaque white at `size`, as JPEG bytes; empty when encoding fails.
    static QByteArray jpeg(const QImage& image, double quality, QSize size);
};

}  // namespace tarnel
