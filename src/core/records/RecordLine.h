#pragma once

#include "core/common/Decimal.h"
#include "core/common/Json.h"

#include <optional>
#include <string>
#include <string_view>

namespace tarnel {

// One line of a Books record as the Planwright server hands it out for editing.
struct RecordLine {
    enum class Category { header, subtotal };

    std::string lineID;
    std::string itemID;
    std::string sku;
    std::string name;
    std::string description;
    Decimal quantity;
    Decimal rate;
    std::string unit;
    std::optional<Decimal> total;  // item lines only
    std::optional<Category> category;

    // Nothing without a non-empty "lineId"; an item line also needs "quantity" and "rate", which
    // a header or subtotal line reads as 0 when missing.
    static std::optional<RecordLine> fromJson(const Json& json);

    friend bool operator==(const RecordLine&, const RecordLine&) = default;
};

std::string_view rawValue(RecordLine::Category category);
// "header" or "subtotal" exactly.
std::optional<RecordLine::Category> recordLineCategoryFromRaw(std::string_view raw);

}  // namespace tarnel
