#pragma once

#include "app/platform/OptionalModule.h"

#include <QImage>
#include <QSize>

#include <optional>
#include <string_view>

namespace tarnel {
class HeifCodec;
}

// HEIF pictures (HEIC photos), which Qt's image plugins do not read, through libheif in a module of
// its own, opened when a picture first looks like HEIF. The primary image is read with the turns and
// mirrors its file declares applied, as every viewer shows it. Without the module no bytes are HEIF.
// Each reading takes where its codec comes from, asked only once the bytes may be HEIF: `module`,
// or, where a test plays a computer without the module, a source of none.
namespace tarnel::HeifImage {

// The module's codec, opened on first use; none when the module cannot be opened.
const HeifCodec* module();
// Why `module` gives no codec (opening it first): none when the module opened.
OptionalModule::Problem moduleProblem();
using CodecSource = const HeifCodec* (*)();
// Whether the bytes begin as a HEIF photo's file does (an "ftyp" box naming a HEIF brand), asked
// without the module, so that a computer without it can say what it cannot read.
bool looksLikeHeif(std::string_view bytes);
// Whether the codec reads the bytes as HEIF; never without a codec.
bool isHeif(std::string_view bytes, CodecSource heif = module);
// The primary image's size as its header declares it, without decoding; nothing when unreadable.
std::optional<QSize> declaredSize(std::string_view bytes, CodecSource heif = module);
// Whether every picture of the file is within `maxPixels` as its boxes declare it, the canvas a
// picture is made on included; never without a codec.
bool withinBound(std::string_view bytes, qint64 maxPixels, CodecSource heif = module);
// The primary image decoded, or nothing when it cannot be read or declares more than `maxPixels`
// (see `withinBound`).
std::optional<QImage> read(std::string_view bytes, qint64 maxPixels, CodecSource heif = module);

}  // namespace tarnel::HeifImage
