#pragma once

#include "core/common/Decimal.h"

namespace tarnel::EditMoney {

// Money as the editors total it: two places, halves away from zero.
inline Decimal cents(const Decimal& value) { return value.roundedHalfAwayFromZero(2); }

}  // namespace tarnel::EditMoney
