#pragma once

#include "core/common/Decimal.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Toe kick and moulding are counted by the trim planner from the cabinets, not by the AI.
namespace tarnel::drafting {

// Whether the SKU is trim whose quantity the planner estimates (every trim role but scribe).
bool countsTrim(std::string_view sku);

struct TrimCount {
    Decimal quantity;
    std::string note;  // "Tarnel's count for fronts of 6 cabinets · 15′ 0″"
};

using TrimCounter = std::function<std::optional<TrimCount>(const std::string& sku)>;

// The planner's board count of each estimated trim SKU for these lines (SKU, quantity); none for
// other SKUs or a count outside 1 to 999.
TrimCounter trimCounter(const std::vector<std::pair<std::string, Decimal>>& lines);

}  // namespace tarnel::drafting
