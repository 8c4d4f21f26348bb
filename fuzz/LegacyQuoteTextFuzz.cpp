// The legacy layout reads back what it wrote, descriptions shaped like items included.
#include "QuoteTextRoundTrip.h"

#include <cstddef>
#include <cstdint>

namespace {

// The legacy layout writes identities and units unquoted, so it carries only lines whose texts
// hold none of its separators.
bool legacyCarries(const tarnel::QuoteTextImport& read)
{
    for (const auto& line : read.lines) {
        for (const std::string* part : {&line.sku, &line.name, &line.unit}) {
            if (part->find('|') != std::string::npos) return false;
        }
        if (line.sku.find(" — ") != std::string::npos) return false;
        if (line.sku.empty() && line.name.find(" — ") != std::string::npos) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace tarnel;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto read = fuzzing::readQuoteText(text);
    if (!read || read->lines.empty() || !legacyCarries(*read)) return 0;
    fuzzing::requireRoundTrip(*read, [&](const QuoteDraft& draft) { return draft.legacyText(read->currencyCode, 2); });
    return 0;
}
