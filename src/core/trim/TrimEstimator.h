#pragma once

#include "core/common/Decimal.h"
#include "core/trim/DesignTrim.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarnel {

// The trim role of a catalog SKU by its family ("TK" toe kick, "CM" crown …); none for a SKU that
// is no trim.
std::optional<TrimRole> trimRoleOf(std::string_view sku);

// A first guess of one role's trim from a quote's cabinets: the fronts it runs along as one run,
// plus separate pieces. Lengths in inches.
struct TrimEstimate {
    TrimRole role = TrimRole::toeKick;
    double front = 0;
    std::vector<double> pieces;
    std::int64_t cabinets = 0;
    std::int64_t openEnds = 0;

    // Scribe follows the walls and is never estimated.
    bool isEstimated() const { return role != TrimRole::scribe; }
    // The runs to plan: the front (when there is one), then the pieces.
    std::vector<double> lengths() const;
    // The sum of `lengths`, to the thousandth.
    double installedLength() const;
    // What the estimate counted, as a sentence ("Fronts of 4 cabinets, 1 open end").
    std::string basis() const;

    friend bool operator==(const TrimEstimate&, const TrimEstimate&) = default;
};

namespace TrimEstimator {

// Every role's estimate for the lines (SKU, quantity); all seven roles are always present.
std::map<TrimRole, TrimEstimate> estimate(const std::vector<std::pair<std::string, Decimal>>& lines);

}  // namespace TrimEstimator

}  // namespace tarnel
