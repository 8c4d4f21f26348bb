#pragma once

#include "core/common/Decimal.h"

#include <cstddef>
#include <optional>
#include <string>

namespace tarnel {

// Short texts of the quote composer, worded from the quote's numbers.
namespace composertext {

// "1 line · 1 item", "2 lines · 3.5 items": the item count is the sum of the quantities.
std::string lineAndItemCount(std::size_t lines, const Decimal& items);
// "1 item", "4 items": a sum of quantities, as the composer counts items.
std::string itemCount(const Decimal& items);
// "3 linked to an exact unique Books SKU · 1 custom line".
std::string linkCounts(std::size_t linked, std::size_t lines);
// The tax row's label: the picture tax's label marked as picture only, "Tax · exempt" for an
// exempt quote, else "Estimated tax".
std::string taxRowLabel(const std::optional<std::string>& pictureTaxLabel, bool exempt);
// The shipping calculator's result line once an estimate is on the quote.
std::string shippingApplied(const std::string& estimateSummary);
// The note under the actions when the Planwright link leaves lines out: none for no line left out,
// else "Open in Planwright leaves out 2 lines without a SKU."
std::optional<std::string> planwrightOmitted(std::size_t omittedLines);

}  // namespace composertext

}  // namespace tarnel
