#pragma once

#include "core/catalog/InventoryItem.h"
#include "core/catalog/StockBasis.h"

#include <optional>
#include <string>
#include <string_view>

namespace tarnel {

// The line under an item's figures that says how fresh they are: "Checked" when every item counted
// (the item and the unassembled counterpart whose stock it includes) was read live, else "Catalog
// snapshot", with the earliest time those figures were read. In demo mode the figures are made up.
std::string itemFreshness(const InventoryItem& item, const std::optional<InventoryItem>& counterpart, StockBasis basis,
                          bool demo, std::string_view locale, std::string_view timeZone = {});

}  // namespace tarnel
