/*
 * Builders and fixed times for the quote stock tests. Items track inventory and carry a physical
 * available figure with the time it was read; lines point to an item by its id. Times are offsets
 * from one fixed morning, so whether a figure is stale doesn't depend on when the tests run.
 */
#pragma once

#include "core/catalog/InventoryItem.h"
#include "core/common/Date.h"
#include "core/quote/QuoteDraftLine.h"

#include <optional>
#include <string>
#include <vector>

namespace tarnel::stocktest {

// 2026-03-04 15:41 UTC, 9:41 AM in Chicago.
inline const Date morning = *Date::fromInternetDateTime("2026-03-04T15:41:00Z");
// 9:05 AM in Chicago the same day.
inline const Date nineOFive = morning.advanced(-36 * 60);

inline InventoryItem item(std::string id, std::string sku, Date fetchedAt, std::optional<Decimal> available = 5)
{
    InventoryItem item;
    item.id = std::move(id);
    item.sku = std::move(sku);
    // Copied from the member, as the parameter has been moved from by now.
    item.name = item.sku;
    item.tracksInventory = true;
    item.stock.physicalAvailable = available;
    item.fetchedAt = fetchedAt;
    return item;
}

inline QuoteDraftLine line(std::string id, Decimal quantity = 1)
{
    QuoteDraftLine line;
    line.sourceItemID = std::move(id);
    line.name = "Cabinet";
    line.quantity = quantity;
    return line;
}

inline std::vector<std::string> ids(const std::vector<InventoryItem>& items)
{
    std::vector<std::string> result;
    for (const InventoryItem& each : items) result.push_back(each.id);
    return result;
}

}  // namespace tarnel::stocktest
