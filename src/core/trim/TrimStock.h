#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

// Stock boards cut for a set of installed runs. Lengths in inches.
struct TrimStockPlan {
    double stockLength = 0;
    double installedLength = 0;
    std::vector<double> cuts;                // longest first
    std::vector<std::vector<double>> boards; // pieces of each board, in the order placed
    std::int64_t quantity = 0;               // boards to buy, with the waste allowance
    double remainingLength = 0;

    friend bool operator==(const TrimStockPlan&, const TrimStockPlan&) = default;
};

// Cutting runs out of stock boards and writing lengths as people read them.
namespace TrimStock {

inline constexpr double pieceLength = 96;
inline constexpr double wastePercent = 10;
inline constexpr double kerf = 0.125;

// First fit, longest cut first; a run longer than a board is cut into board lengths.
TrimStockPlan plan(const std::vector<double>& runs, double stockLength = pieceLength,
                   double waste = wastePercent);
// To the thousandth, halves away from zero.
double round(double value);
// 96 → "96″".
std::string inches(double length);
// 100 → "8′ 4″".
std::string feet(double inches);
// A typed length in inches ("120", "10' 6\"", "10 ft 6 1/2 in"); none when it reads as no length
// the planner takes (0 < length < 10000).
std::optional<double> length(std::string_view text);
// A length field's text without the spaces and tabs at its ends: empty means no typed length.
std::string_view typedText(std::string_view text);

}  // namespace TrimStock

}  // namespace tarnel
