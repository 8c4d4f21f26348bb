#pragma once

#include "core/common/Decimal.h"
#include "core/common/Json.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace tarnel {

// The discount of a whole quote: an amount, or a percentage of the subtotal (12.5 means 12.5 %).
struct QuoteDiscount {
    enum class Kind { amount, percentage };
    static constexpr std::array<Kind, 2> allKinds{Kind::amount, Kind::percentage};

    Kind kind = Kind::amount;
    Decimal value;

    // The discount in money for `subtotal`, rounded to cents; nothing when it is negative, not a
    // number, above 100 % or above the subtotal, or when the subtotal is negative.
    std::optional<Decimal> amount(const Decimal& subtotal) const;
    // As Zoho Books and the copy text write it: "12.5%" or "25.00".
    std::string zohoValue() const;

    friend bool operator==(const QuoteDiscount&, const QuoteDiscount&) = default;
};

std::string_view rawValue(QuoteDiscount::Kind kind);
std::optional<QuoteDiscount::Kind> discountKindFromRaw(std::string_view raw);

void to_json(Json& json, const QuoteDiscount& discount);
void from_json(const Json& json, QuoteDiscount& discount);

}  // namespace tarnel
