#pragma once

#include "core/common/Decimal.h"

#include <optional>
#include <string_view>

namespace tarnel {

// A number typed in a field, read as the locale writes numbers ("1,234.5" in en_US, "1.234,5" in
// de_DE, a leading minus sign); surrounding white space is ignored. Nothing for empty text and for
// text that is not wholly a number ("abc", "12abc") or that JSON cannot carry ("1e400").
std::optional<Decimal> readLocalNumber(std::string_view text, std::string_view locale);

}  // namespace tarnel
