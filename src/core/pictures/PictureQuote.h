#pragma once

#include "core/quote/QuoteDraft.h"
#include "core/storage/QuotePictureRecords.h"

#include <optional>
#include <string>

namespace tarnel {

// The quote a picture carries, so that the picture can be imported again as a working quote: the
// copy text, the picture-only details and the number the application filled in by itself.
struct PictureQuote {
    std::string text;
    QuoteSheet sheet;
    std::optional<std::string> filledInNumber;  // only while it is the sheet's number

    // Location and price list stay behind; a prospect name that is not the Books customer's takes the
    // customer's place, and a picture-only tax the Books tax's. Without a currency code, the
    // customer's.
    static PictureQuote make(const QuoteDraft& draft, const QuoteSheet& sheet,
                             const std::optional<std::string>& filledInNumber,
                             const std::optional<std::string>& currencyCode = std::nullopt, int precision = 2);

    friend bool operator==(const PictureQuote&, const PictureQuote&) = default;
};

}  // namespace tarnel
