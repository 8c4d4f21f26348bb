#pragma once

#include "core/catalog/InventoryItem.h"
#include "core/common/Date.h"

#include <vector>

namespace tarnel::DemoData {

// The fixed, fictional demo catalog: seventeen items of one cabinet line with stock at one demo
// location and one assembled kit, read from Zoho-shaped JSON with the ordinary item reader and
// stamped as fetched at `fetchedAt` (the system clock's now without one).
std::vector<InventoryItem> items();
std::vector<InventoryItem> items(Date fetchedAt);

}  // namespace tarnel::DemoData
