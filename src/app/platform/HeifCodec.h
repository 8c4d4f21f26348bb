#pragma once

#include <QImage>
#include <QSize>

#include <optional>
#include <string_view>

namespace tarnel {

// What the HEIF module reads through libheif (see HeifImage, which opens it when a picture first
// looks like HEIF). Any thread.
class HeifCodec {
public:
    // The entry point the module exports: its one codec, kept for the process's life.
    static constexpr const char* entry = "tarnel_heif_codec";

    virtual bool isHeif(std::string_view bytes) const = 0;
    virtual std::optional<QSize> declaredSize(std::string_view bytes) const = 0;
    // Whether every picture the file holds, the canvas of one made of others included, is within
    // `maxPixels` and its declared size: what `read` decodes, read from the boxes alone.
    virtual bool withinBound(std::string_view bytes, qint64 maxPixels) const = 0;
    virtual std::optional<QImage> read(std::string_view bytes, qint64 maxPixels) const = 0;

protected:
    ~HeifCodec() = default;
};

}  // namespace tarnel
