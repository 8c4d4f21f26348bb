#pragma once

#include <QImage>
#include <QSize>

#include <optional>
#include <string_view>

// HEIF pictures (HEIC photos), which Qt's image plugins do not read, through libheif in a module of
// its own, opened when a picture first looks like HEIF. The primary image is read with the turns and
// mirrors its file declares applied, as every viewer shows it. Without the module no bytes are HEIF.
namespace tarnel::HeifImage {

// Whether the bytes begin as a HEIF file does (an "ftyp" box of a HEIF brand).
bool isHeif(std::string_view bytes);
// The primary image's size as its header declares it, without decoding; nothing when unreadable.
std::optional<QSize> declaredSize(std::string_view bytes);
// The primary image decoded, or nothing when it cannot be read or declares more than `maxPixels`.
std::optional<QImage> read(std::string_view bytes, qint64 maxPixels);

}  // namespace tarnel::HeifImage
