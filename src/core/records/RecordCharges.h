#pragma once

#include "core/common/Decimal.h"
#include "core/common/Json.h"

#include <optional>
#include <string>

namespace tarnel {

// A record's discount, shipping charge and adjustment, as read for editing and as a save sends them.
struct RecordCharges {
    struct Discount {
        Decimal value;
        bool percent = false;  // a percentage of the subtotal rather than an amount

        Json json() const;
        friend bool operator==(const Discount&, const Discount&) = default;
    };

    std::optional<Discount> discount;
    std::optional<bool> discountBeforeTax;
    Decimal shipping;
    Decimal adjustment;
    std::string adjustmentDescription;
    // Whether the server stated the description (an exactly empty or a non-blank text).
    bool adjustmentDescriptionGiven = true;
    std::optional<std::string> blocked;  // why the charges can't be changed

    // Nothing unless an object with decimal "shipping" and "adjustment" and a discount that is an
    // object of decimal "value" and Boolean "percent", null, or missing.
    static std::optional<RecordCharges> fromJson(const Json& json);

    // The money the discount takes off `subtotal`: an amount unrounded, a percentage rounded to
    // `precision` places (0 below 1), halves away from zero.
    Decimal discountAmount(const Decimal& subtotal, int precision = 2) const;
    // Both make the same request: discounts, shipping, adjustment and the trimmed descriptions.
    bool sameAs(const RecordCharges& other) const;
    bool sendsAdjustmentDescription() const;
    // The charges object of a save.
    Json json() const;

    friend bool operator==(const RecordCharges&, const RecordCharges&) = default;
};

}  // namespace tarnel
