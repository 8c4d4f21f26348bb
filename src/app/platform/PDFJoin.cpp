#include "app/platform/PDFJoin.h"

#include "app/platform/ModuleDigests.h"
#include "app/platform/OptionalModule.h"
#include "app/platform/PDFJoiner.h"
#include "core/shell/ModuleFile.h"

namespace tarnel::PDFJoin {
namespace {

OptionalModule& module()
{
    static OptionalModule installed(TARNEL_PDFJOIN_MODULE, TARNEL_PDFJOIN_MODULE_BUILT, ModuleDigests::pdfJoin());
    return installed;
}

// Opened when a package's PDF is first put together; nothing when the module cannot be opened, and
// then no bytes open as a PDF and nothing is joined.
const PDFJoiner* joiner()
{
    static const PDFJoiner* const opened = module().made<const PDFJoiner>(PDFJoiner::entry);
    return opened;
}

}  // namespace

std::optional<std::string> unavailable()
{
    if (joiner() != nullptr) return std::nullopt;
    if (auto sentence = module().problemSentence()) return sentence;
    return std::string(cannotJoin);
}

std::optional<int> pageCount(std::string_view bytes)
{
    const PDFJoiner* pdf = joiner();
    return pdf != nullptr ? pdf->pageCount(bytes) : std::nullopt;
}

std::optional<std::string> joined(const std::vector<std::string_view>& files)
{
    const PDFJoiner* pdf = joiner();
    return pdf != nullptr ? pdf->joined(files) : std::nullopt;
}

}  // namespace tarnel::PDFJoin
