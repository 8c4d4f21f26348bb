#pragma once

#include "core/common/Date.h"
#include "core/square/SquareHealth.h"
#include "core/square/SquareReviewItem.h"
#include "core/square/SquareSale.h"

#include <cstdint>
#include <optional>
#include <vector>

// The fictional Square rows of demo mode: three unclaimed sales, a review queue of three items and
// the import health for a number of open items.
namespace tarnel::SquareDemo {

std::vector<SquareSale> sales();
SquareReviewPage review();
// The sale of a payment review item whose claim was undone, unclaimed again; none for another item.
std::optional<SquareSale> unclaimed(const SquareReviewItem& item);
// Amber with open items, green without; its check times are `now`.
SquareHealth health(std::int64_t open, Date now);
SquareHealth health(std::int64_t open);

}  // namespace tarnel::SquareDemo
