#pragma once

#include <cstdint>
#include <string>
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
// 100 → "8′ 4″".
std::string feet(double inches);

}  // namespace TrimStock

}  // namespace tarnel
