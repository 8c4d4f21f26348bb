#pragma once

#include "core/catalog/InventoryItem.h"
#include "core/common/Json.h"

#include <string>
#include <string_view>

namespace tarnel::testing {

// Zoho answer text as a JSON value, parsed as outside answers are.
Json zohoJSON(std::string_view text);

Decimal decimal(const char* text);
// A stock figure that is present.
std::optional<Decimal> figure(const char* text);

inline constexpr StockBasis physical = StockBasis::physical;

// An active regular item with a SKU and a name, read at a fixed time.
InventoryItem catalogItem(std::string id, std::string sku, std::string name = "Cabinet");

}  // namespace tarnel::testing
