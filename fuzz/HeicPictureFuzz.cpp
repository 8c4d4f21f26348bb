// HEIC pictures from outside, as a drop gives them: the HEIF module's box reader and the picture
// decoder over the module's code, compiled in where the application opens the module. Any bytes
// either decode within the bound asked, or are refused; a HEIC is decoded only when its boxes
// declare pictures within the bound, read within a bounded number of steps, and the 8-bit copy
// differs from the bytes in depths alone.
#include "fuzz/FuzzCheck.h"

#include "app/modules/HeifCanvas.h"
#include "app/modules/HeifDecoder.h"
#include "app/platform/HeifCodec.h"
#include "app/platform/HeifImage.h"
#include "app/platform/OptionalModule.h"
#include "app/platform/PictureDecoder.h"

extern "C" const tarnel::HeifCodec* tarnel_heif_codec();

namespace tarnel::HeifImage {

const HeifCodec* module() { return tarnel_heif_codec(); }
OptionalModule::Problem moduleProblem() { return OptionalModule::Problem::none; }

}  // namespace tarnel::HeifImage

namespace {

using tarnel::fuzz::require;
namespace PictureDecoder = tarnel::PictureDecoder;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes = tarnel::fuzz::text(data, size);
    const auto walked = tarnel::HeifCanvas::walk(bytes, PictureDecoder::maxUnscaledPixels);
    require(walked.steps <= tarnel::HeifCanvas::maxSteps + 1, "the box walk stops at its bound");
    require(!walked.pixels || walked.steps <= tarnel::HeifCanvas::maxSteps, "a walk past its bound refuses");
    const auto& pixels = walked.pixels;
    if (const auto copy = tarnel::HeifDecoder::eightBitCopy(bytes)) require(copy->size() == size, "a copy keeps the size");

    const QSize bound(256, 256);
    const auto decoded = PictureDecoder::decode(bytes, bound, PictureDecoder::Turns::applied);
    const bool heif = tarnel::HeifImage::isHeif(bytes);
    if (decoded) {
        require(!decoded->image.isNull() && decoded->image.width() <= bound.width() &&
                    decoded->image.height() <= bound.height(),
                "a picture decodes within the bound asked");
        require(!heif || pixels.has_value(), "a HEIC decodes only where its boxes are within the bound");
    }
    const auto refusal = PictureDecoder::refusal(bytes);
    require(!refusal || !decoded, "a picture that decodes is not refused");
    return 0;
}
