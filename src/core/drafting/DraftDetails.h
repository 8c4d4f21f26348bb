#pragma once

#include "core/drafting/ToolArgs.h"
#include "core/storage/QuotePictureRecords.h"

#include <optional>
#include <string>
#include <vector>

namespace tarnel::drafting {

// A proposal's customer details written into the quote's picture details.
struct DetailsOnSheet {
    QuoteSheet sheet;
    std::vector<std::string> said;
    // The phone for a new customer's form: set, or cleared to the empty text, by the details.
    std::optional<std::string> newCustomerPhone;
};

// "customerName", "phone" and "project": an empty text clears the field; other texts are trimmed,
// the name title-cased, the phone written as a phone number and the project's first letter raised.
// Values that are not text, and texts of only white space, change nothing.
DetailsOnSheet detailsOnSheet(QuoteSheet sheet, const ToolArgs& details);

}  // namespace tarnel::drafting
