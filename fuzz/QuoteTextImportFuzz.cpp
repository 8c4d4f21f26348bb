// The copy-text reader never crashes or loops, and the current layout reads back what it wrote.
#include "QuoteTextRoundTrip.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace tarnel;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto read = fuzzing::readQuoteText(text);
    if (!read) return 0;
    fuzzing::requireRoundTrip(*read, [&](const QuoteDraft& draft) { return draft.plainText(read->currencyCode, 2); });
    return 0;
}
