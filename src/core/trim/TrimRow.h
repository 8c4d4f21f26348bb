#pragma once

#include "core/catalog/InventoryItem.h"
#include "core/common/Decimal.h"
#include "core/trim/DesignTrim.h"
#include "core/trim/TrimEstimator.h"
#include "core/trim/TrimStock.h"

#include <optional>
#include <vector>

namespace tarnel {

// One kind of trim on the trim sheet: the stock chosen for it, whether the quote gets it, and
// where its length comes from (the estimate, a typed length or a design's exact counts).
struct TrimRow {
    TrimRole role = TrimRole::toeKick;
    std::vector<InventoryItem> choices;
    std::optional<InventoryItem> item;
    bool included = false;
    TrimEstimate estimate;
    std::optional<double> typedLength;
    // None while estimated; an empty list when the design needs none of this role.
    std::optional<std::vector<DesignTrim::Line>> design;
    Decimal onQuote;

    // The boards for the typed length, else for the estimate; design lines never enter it.
    TrimStockPlan plan() const;
    // The design lines' total when there are design lines (even none), else the plan's.
    double installedLength() const;

    friend bool operator==(const TrimRow&, const TrimRow&) = default;
};

}  // namespace tarnel
