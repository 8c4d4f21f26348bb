#pragma once

#include "core/cabinetlist/Quantities.h"

#include <string>
#include <string_view>
#include <vector>

namespace tarnel::cabinetlist {

// An item text cut at commas, semicolons, "and", "&" and "+", when every piece names something SKU-like.
std::vector<std::string> splitItems(std::string_view text);

// A run such as "2 B30 3 W3030" cut into one text per item, each with its own count.
std::vector<std::string> splitCounts(std::string_view text, const SKUTest& isSKU);

}  // namespace tarnel::cabinetlist
