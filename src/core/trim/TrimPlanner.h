#pragma once

#include "core/catalog/InventoryItem.h"
#include "core/common/Decimal.h"
#include "core/trim/TrimRow.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarnel {

// The trim sheet's rows from a quote's lines and the catalog, and what they set on the quote.
namespace TrimPlanner {

// A quote line as the planner reads it: SKU and quantity, in quote order.
using Line = std::pair<std::string, Decimal>;

struct Quantity {
    InventoryItem item;
    std::int64_t quantity = 0;

    friend bool operator==(const Quantity&, const Quantity&) = default;
};

struct Settings {
    std::vector<Quantity> lines;
    std::vector<std::string> missing;  // design SKUs the catalog cannot name with one active item
};

// The active catalog items that can serve the role, narrowed to the quote's main product line when
// any carries it, in file-list order of SKU, then by id.
std::vector<InventoryItem> choices(TrimRole role, const std::vector<InventoryItem>& catalog,
                                   const std::vector<std::string>& quoteSKUs);
// The product line most quote lines carry, the first seen on a tie; empty when none carries one.
std::string mainProductLine(const std::vector<std::string>& quoteSKUs);
// The choice already on the quote, else (crown) the CM4 profile, else the first.
std::optional<InventoryItem> defaultChoice(TrimRole role, const std::vector<InventoryItem>& choices,
                                           const std::vector<std::string>& quoteSKUs);
// Ticked when the quote has one of the choices already, or, for toe kick, when cabinets need it.
bool includedByDefault(TrimRole role, const std::vector<InventoryItem>& choices,
                       const std::vector<std::string>& quoteSKUs, const TrimEstimate& estimate);
// One row per role the catalog can serve, in role order.
std::vector<TrimRow> rows(const std::vector<Line>& lines, const std::vector<InventoryItem>& catalog);
// The quantity of the SKU already on the quote; the SKU is compared exactly.
Decimal onQuote(std::string_view sku, const std::vector<Line>& lines);
// The items and piece counts the included rows set, one entry per item id; 0 takes an item off.
Settings quantities(const std::vector<TrimRow>& rows, const std::vector<InventoryItem>& catalog);

}  // namespace TrimPlanner

}  // namespace tarnel
