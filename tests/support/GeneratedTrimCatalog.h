#pragma once

#include "core/catalog/InventoryItem.h"

#include <string>
#include <vector>

namespace tarnel::testing {

// A catalog item with the fields the trim planner reads.
InventoryItem trimItem(std::string id, std::string sku, bool active = true);

// Trim stock with the planner's awkward cases: TK8 and its assembled TK8x, "SM8" and "SM8 " (one
// key twice), CM10, CM8 and cm9 out of order, CM4 in two product lines (_A and _B), inactive stock,
// and a few cabinets.
std::vector<InventoryItem> generatedTrimCatalog();

// `count` items: trim of every role in several product lines, then cabinets, for timing.
std::vector<InventoryItem> largeTrimCatalog(std::size_t count);

}  // namespace tarnel::testing
