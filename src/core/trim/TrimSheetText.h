#pragma once

#include "core/quote/DesignLink.h"
#include "core/trim/DesignTrim.h"
#include "core/trim/TrimPlanner.h"
#include "core/trim/TrimRow.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tarnel {

// What the trim sheet writes of its rows, its design counts and what it sets.
namespace TrimSheetText {

inline constexpr const char* title = "Toe kick & molding";
inline constexpr const char* estimated =
    "Estimated from the quote's cabinets: their fronts as one run, open ends from end panels and skins, 8-foot "
    "pieces with a 10% allowance. Type a length to replace an estimate.";
inline constexpr const char* emptyCatalog = "The catalog has no toe kick or molding stock.";
inline constexpr const char* asking = "Asking the Planwright…";
inline constexpr const char* askAgain = "Ask again";
inline constexpr const char* askHelp =
    "Ask the Planwright to fit the ticked trim to this design's floor plan. Nothing in the design changes.";
inline constexpr const char* lengthHelp =
    "Inches installed. Type a length, such as 120 or 10' 6\", to replace the estimate.";
inline constexpr const char* invalidLength = "Enter inches, or feet and inches, such as 120 or 10' 6\".";
inline constexpr const char* needsNone = "The design needs none.";
inline constexpr const char* pricing = "Pricing from Books…";

// Where the lengths come from: the design's exact counts, or the estimate.
std::string source(const std::optional<DesignTrim>& design, const std::optional<DesignLink>& link);
// "Get exact counts from " and the design's title.
std::string askLabel(const DesignLink& link);
// The pieces a row buys: its design lines' when it has them, else its plan's.
std::int64_t pieceCount(const TrimRow& row);
// "3 pieces", "1 piece".
std::string pieces(std::int64_t count);
// The line under a row: the design's lines, an unreadable length's warning, the estimate's basis or
// the typed length. `invalid` is whether the row's typed text reads as no length.
std::string detail(const TrimRow& row, bool invalid);
// "The quote has 2 TK8 now." when the chosen item is on the quote; empty otherwise.
std::string onQuote(const TrimRow& row);
// The SKUs the design named that the catalog lacks; empty when none.
std::string missing(const TrimPlanner::Settings& settings);
// "Sets 3 TK8, no CM4 on the quote, replacing what it has of them."
std::string sets(const TrimPlanner::Settings& settings);
// The footer's keys, with the profile and design keys only where they do something.
std::string keyHints(bool anyChoices, bool hasDesignLink);

}  // namespace TrimSheetText

}  // namespace tarnel
