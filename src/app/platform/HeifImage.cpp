#include "app/platform/HeifImage.h"

#include "app/platform/HeifCodec.h"
#include "app/platform/OptionalModule.h"

namespace tarnel::HeifImage {
namespace {

// Opened when a picture first looks like HEIF; nothing when the module cannot be opened, and then
// no picture reads as HEIF, as a build without libheif read none.
const HeifCodec* codec()
{
    static OptionalModule module(TARNEL_HEIF_MODULE, TARNEL_HEIF_MODULE_BUILT);
    static const HeifCodec* const opened = module.made<const HeifCodec>(HeifCodec::entry);
    return opened;
}

// Every HEIF file begins with its "ftyp" box; other bytes never need the module.
bool mayBeHeif(std::string_view bytes) { return bytes.size() >= 12 && bytes.substr(4, 4) == "ftyp"; }

}  // namespace

bool isHeif(std::string_view bytes)
{
    if (!mayBeHeif(bytes)) return false;
    const HeifCodec* heif = codec();
    return heif != nullptr && heif->isHeif(bytes);
}

std::optional<QSize> declaredSize(std::string_view bytes)
{
    if (!mayBeHeif(bytes)) return std::nullopt;
    const HeifCodec* heif = codec();
    return heif != nullptr ? heif->declaredSize(bytes) : std::nullopt;
}

std::optional<QImage> read(std::string_view bytes, qint64 maxPixels)
{
    if (!mayBeHeif(bytes)) return std::nullopt;
    const HeifCodec* heif = codec();
    return heif != nullptr ? heif->read(bytes, maxPixels) : std::nullopt;
}

}  // namespace tarnel::HeifImage
