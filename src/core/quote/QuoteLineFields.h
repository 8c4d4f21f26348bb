#pragma once

#include "core/common/Decimal.h"

#include <optional>
#include <string_view>

namespace tarnel {

// What a committed quantity field does to its line: a number (zero and negative included) sets
// the quantity; empty or unreadable text changes nothing and the field shows the quantity again.
std::optional<Decimal> quantityFieldValue(std::string_view text, std::string_view locale);

// The rate a committed rate field gives its line: the number it reads as; none for empty or
// unreadable text, which removes the line's rate so the field asks for one again.
std::optional<Decimal> rateFieldValue(std::string_view text, std::string_view locale);

}  // namespace tarnel
