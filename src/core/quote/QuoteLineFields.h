#pragma once

#include "core/common/Decimal.h"

#include <optional>
#include <string_view>

namespace tarnel {

// What a committed quantity field does to its line: a number (zero and negative included) sets
// the quantity; empty or unreadable text changes nothing and the field shows the quantity again.
std::optional<Decimal> quantityFieldValue(std::string_view text, std::string_view locale);

// What a committed rate field does to its line. Only an emptied field removes the rate: a rate may
// have come from Books or a price list, and a slip of the keyboard must not lose it, so unreadable
// text keeps it, as the quantity field does.
struct RateFieldEdit {
    enum class Kind { keep, remove, set };
    Kind kind = Kind::keep;
    std::optional<Decimal> rate;  // with `set` only

    friend bool operator==(const RateFieldEdit&, const RateFieldEdit&) = default;
};
RateFieldEdit rateFieldEdit(std::string_view text, std::string_view locale);

}  // namespace tarnel
