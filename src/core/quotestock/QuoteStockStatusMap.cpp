/*
 * Runs a throwaway keeper through all once; std::move selects the overload that moves its statuses
 * out.
 */
#include "core/quotestock/QuoteStockStatusMap.h"

#include "core/quotestock/QuoteStockStatusKeeper.h"

#include <utility>

namespace tarnel {

std::vector<QuoteLineStockStatus> quoteStockStatusMap(const QuoteStockStatusInputs& inputs)
{
    QuoteStockStatusKeeper once;
    once.all(inputs);
    return std::move(once).statuses();
}

}  // namespace tarnel
