#pragma once

#include "core/square/SquareReviewAction.h"
#include "core/square/SquareReviewItem.h"
#include "core/square/SquareSale.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The small rules the Square sales model and its views share.
namespace tarnel::SquareSales {

// The longest review reason, in UTF-16 code units.
inline constexpr std::size_t reasonMax = 500;
inline constexpr std::string_view settledRecord =
    "Name the Zoho Books record (or records) the claim was settled with by hand.";

// The text, trimmed, is 3 to `reasonMax` UTF-16 code units long.
bool isReason(std::string_view text);
// The item offers the action, is open, and the page lets the user take that class of action.
bool allowed(const SquareReviewPage& page, const SquareReviewItem& item, SquareReviewAction action);
// The sales without a claim or review, those that settle the balance exactly first.
std::vector<SquareSale> salesFor(const std::vector<SquareSale>& sales, std::optional<std::int64_t> balanceMinor,
                                 const std::optional<std::string>& currency);
bool settlesExactly(const SquareSale& sale, std::optional<std::int64_t> balanceMinor,
                    const std::optional<std::string>& currency);

}  // namespace tarnel::SquareSales
