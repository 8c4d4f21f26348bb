/*
 * Builds plain catalog items for tests from bare SKUs, each SKU doubling as the item's identifier.
 */
#pragma once

#include "core/catalog/InventoryItem.h"

#include <string>
#include <vector>

namespace tarnel::testing {

// An active catalog item with this SKU.
inline InventoryItem listItem(std::string sku, std::string name = "Cabinet")
{
    InventoryItem item;
    // The identifier is copied first, because the next line moves the SKU away.
    item.id = sku;
    item.sku = std::move(sku);
    item.name = std::move(name);
    return item;
}

inline std::vector<InventoryItem> listItems(const std::vector<std::string>& skus)
{
    std::vector<InventoryItem> items;
    for (const std::string& sku : skus) items.push_back(listItem(sku));
    return items;
}

}  // namespace tarnel::testing
