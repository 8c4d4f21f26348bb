#pragma once

#include "core/common/Json.h"

#include <array>
#include <optional>
#include <string_view>

namespace tarnel {

// Which stock figure the user wants shown: the physical count or the accounting one.
enum class StockBasis { physical, accounting };

inline constexpr std::array<StockBasis, 2> allStockBases{StockBasis::physical, StockBasis::accounting};

std::string_view rawValue(StockBasis basis);
std::optional<StockBasis> stockBasisFromRaw(std::string_view raw);
std::string_view title(StockBasis basis);

// Stored as the raw text; any other text fails to read.
void to_json(Json& json, StockBasis basis);
void from_json(const Json& json, StockBasis& basis);

}  // namespace tarnel
