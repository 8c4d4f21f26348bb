#pragma once

#include "core/common/Decimal.h"

#include <string>

namespace tarnel {

// One line of a price-list rates request: a Books item and its quantity.
struct PriceListRateLine {
    std::string itemID;
    Decimal quantity;

    // Whether the Planwright server can price a line of this quantity: above 0, at most 100000,
    // and at most four fraction digits.
    static bool planwrightPrices(const Decimal& quantity);

    friend bool operator==(const PriceListRateLine&, const PriceListRateLine&) = default;
};

}  // namespace tarnel
