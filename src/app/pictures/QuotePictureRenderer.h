#pragma once

#include "app/pictures/QuotePhotoSource.h"
#include "core/pictures/QuotePicture.h"
#include "core/pictures/QuotePictureFont.h"
#include "core/pictures/QuotePictureLayout.h"
#include "core/storage/QuotePictureRecords.h"

#include <QByteArray>
#include <QFont>
#include <QImage>

#include <optional>
#include <string_view>
#include <vector>

namespace tarnel {

// Draws a quote picture as PNG pages, 1240 pixels wide, at the positions of its layout; every page
// carries the paper's print density. Keeps no state between calls; any thread may render, and the
// pages of one picture are drawn and encoded on the thread pool.
class QuotePictureRenderer {
public:
    struct Images {
        QImage logo;                               // none when null
        const QuotePhotoSource* photos = nullptr;  // none without a source
    };

    // One PNG per page, or none when any page fails.
    static std::optional<std::vector<QByteArray>> render(const QuotePicture& picture, const Images& images,
                                                         QuotePicturePaper paper);
    // zlib's level for the pages, by measurement (BM_PageEncodedAtLevel, a 40-line quote's first
    // page): level 3 took 41 ms and 145 KB, the default 6 took 53 ms and 141 KB, 1 took 41 ms and 149 KB
    // with Qt's writer; written unfiltered (PngPageWriter) level 3 takes a third of that and 131 KB.
    static constexpr int pageCompression = 3;
    // A page as PNG at zlib's `compression` level (0 to 9), rows unfiltered, or empty when it cannot be written.
    static QByteArray encodedPage(const QImage& page, int compression = pageCompression);

    // The laid-out pages drawn as images, before encoding.
    static std::vector<QImage> draw(const QuotePicture& picture, const Images& images, QuotePicturePaper paper);

    static QFont font(QuotePictureFont role);
    // The width of a text on one line in a role's font: the layout's measuring function.
    static double measure(std::string_view text, QuotePictureFont role);
};

}  // namespace tarnel
