#pragma once

#include "core/catalog/InventoryItem.h"

#include <cstddef>
#include <string>
#include <vector>

namespace tarnel::testing {

// A catalog shaped like a cabinet retailer's: the cabinets of the built-in SKU table in `lines`
// product lines (the first eight with real names), each in its RTA and assembled versions where
// it has both, with names and prices, and hardware that belongs to no line. About 370 items a line.
std::vector<InventoryItem> generatedCabinetCatalog(std::size_t lines = 8);

// The product-line letters of the generated catalog, in the order they are made.
std::vector<std::string> generatedLines(std::size_t lines);

}  // namespace tarnel::testing
