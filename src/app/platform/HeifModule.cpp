// Where HeifImage's codec comes from in the application: the HEIF module, opened on first use (a
// fuzz target compiles the module's code in instead).
#include "app/platform/HeifImage.h"

#include "app/platform/HeifCodec.h"
#include "app/platform/ModuleDigests.h"
#include "app/platform/OptionalModule.h"

namespace tarnel::HeifImage {
namespace {

OptionalModule& installed()
{
    static OptionalModule opened(TARNEL_HEIF_MODULE, TARNEL_HEIF_MODULE_BUILT, ModuleDigests::heif());
    return opened;
}

}  // namespace

// Opened when a picture first looks like HEIF; nothing when the module cannot be opened, and then
// no picture reads as HEIF, as a build without libheif read none.
const HeifCodec* module()
{
    static const HeifCodec* const codec = installed().made<const HeifCodec>(HeifCodec::entry);
    return codec;
}

OptionalModule::Problem moduleProblem() { return installed().problem(); }

}  // namespace tarnel::HeifImage
