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
// carries the paper's print density. Keeps no state between calls; any thread may render.
class QuotePictureRenderer {
public:
    struct Images {
        QImage logo;                               // none when null
        const QuotePhotoSource* photos = nullptr;  // none without a source
    };

    // One PNG per page, or none when any page fails.
    static std::optional<std::vector<QByteArray>> render(const QuotePicture& picture, const Images& images,
                                                         QuotePicturePaper paper);
    // The laid-out pages drawn as images, before encoding.
    static std::vector<QImage> draw(const QuotePicture& picture, const Images& images, QuotePicturePaper paper);

    static QFont font(QuotePictureFont role);
    // The width of a text on one line in a role's font: the layout's measuring function.
    static double measure(std::string_view text, QuotePictureFont role);
};

}  // namespace tarnel
