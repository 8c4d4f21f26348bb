#pragma once

#include "core/square/SquareSale.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tarnel {

// The display form of the server's millisecond times: "never" below 1, else the locale's
// abbreviated date with its short time. On the GUI thread only (the texts are kept for reuse).
std::string squareDate(std::optional<std::int64_t> milliseconds);

// The lines of one sale's card.
namespace SquareSaleLines {

// "$425.00 · Card".
std::string amount(const SquareSale& sale);
// "Receipt D3MO · Dec 2, 2026, 3:30 PM · Card $100.00 + Cash $25.00", the empty parts left out.
std::string detail(const SquareSale& sale);
// The claim, the review message or the generic posting; empty for none.
std::string status(const SquareSale& sale);
// "claim", "review", "generic" or empty.
std::string statusKind(const SquareSale& sale);

}  // namespace SquareSaleLines

}  // namespace tarnel
