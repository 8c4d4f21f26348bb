#pragma once

#include "core/quote/QuoteDraft.h"
#include "core/storage/QuotePictureRecords.h"

#include <optional>
#include <string>

namespace tarnel {

// Names an undo step from the quote before and after it: the lines first, then the quote's other
// choices, then the picture details. Titles are short past-tense phrases without a full stop.
struct QuoteEditTitle {
    static std::optional<std::string> describe(const QuoteDraft& before, const QuoteDraft& after,
                                               const QuoteSheet& sheetBefore = {}, const QuoteSheet& sheetAfter = {});
};

// How a line is named in reports and titles: its SKU, else its name.
const std::string& quoteLineLabel(const QuoteDraftLine& line);

}  // namespace tarnel
