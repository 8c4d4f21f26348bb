#pragma once

#include "core/catalog/InventoryItem.h"
#include "core/common/Decimal.h"
#include "core/drafting/SaidAmounts.h"

#include <string>
#include <vector>

namespace tarnel::drafting {

// The quantities a said count can leave a line of `before` at: the total, `before` plus the count,
// `before` less it (never below 0), or either of the first two when the words don't tell.
std::vector<Decimal> countMeans(const Count& count, const Decimal& before);

// Whether one clause of the texts asks to take the SKU's line off. `counted`: a non-zero count was
// said for it, so a clause without a taking word must name the SKU that replaces it.
bool removalAsked(const std::vector<std::string>& texts, const std::string& sku,
                  const std::vector<InventoryItem>& catalog, bool counted);

}  // namespace tarnel::drafting
