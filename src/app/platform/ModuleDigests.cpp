/*
 * Wraps the build's digest macros in functions, so that code elsewhere gets them without seeing
 * the macros themselves.
 */
#include "app/platform/ModuleDigests.h"

#include "modules/ModuleDigests.h"

namespace tarnel::ModuleDigests {

std::string_view dictation() { return TARNEL_DICTATION_DIGEST; }
std::string_view heif() { return TARNEL_HEIF_DIGEST; }
std::string_view pdfJoin() { return TARNEL_PDFJOIN_DIGEST; }
std::string_view pdfPages() { return TARNEL_PDF_PAGES_DIGEST; }

}  // namespace tarnel::ModuleDigests
