#pragma once

#include "core/common/Decimal.h"

#include <string>

namespace tarnel::EditMoney {

// Money as the editors total it: two places, halves away from zero.
inline Decimal cents(const Decimal& value) { return value.roundedHalfAwayFromZero(2); }

// An amount as a field shows it for editing: two places ("12.50"), or all of them when it has more
// ("12.345"), so an untouched field never loses a digit the server holds.
std::string text(const Decimal& value);

}  // namespace tarnel::EditMoney
