#pragma once

#include "core/common/Decimal.h"
#include "core/common/Json.h"

#include <optional>
#include <string>
#include <string_view>

namespace tarnel {

// The delivery charge the Planwright works out by driving distance; money in US dollars.
struct ShippingEstimate {
    static constexpr std::size_t maxAddressLength = 300;

    std::string origin;
    std::string destination;
    Decimal miles;
    Decimal dollarsPerMile;
    std::optional<Decimal> minimum;
    bool isMinimum = false;
    Decimal amount;

    friend bool operator==(const ShippingEstimate&, const ShippingEstimate&) = default;

    // Nothing when any member is missing, of the wrong shape or out of range.
    static std::optional<ShippingEstimate> read(const Json& json);
    // The typed destination as it is sent: lines with single blanks, joined with ", "; nothing
    // unless 3 to 300 characters without control characters.
    static std::optional<std::string> address(std::string_view typed);

    std::string summary() const;
};

}  // namespace tarnel
