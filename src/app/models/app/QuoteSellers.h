#pragma once

#include "core/refunds/QuoteSale.h"

#include <string>

namespace tarnel {

class PlanwrightPaymentModel;
class QuotePackageModel;
class SquareSalesModel;

// The sellers of a quote that the models beside the checkouts and the refunds hold, added to the
// rule's facts: a package's link being made from here, the quote's payment links (its own and the
// packages' combined links) as the Planwright last listed them, with whether they have been read,
// and the Square sales claimed for it from here. A model not given adds nothing.
namespace QuoteSellers {

void add(QuoteSale& sale, const std::string& quoteID, const PlanwrightPaymentModel& session,
         const QuotePackageModel* packages = nullptr, const SquareSalesModel* square = nullptr);

}  // namespace QuoteSellers

}  // namespace tarnel
