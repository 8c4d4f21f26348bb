#pragma once

#include "core/theme/ThemeJSON.h"

#include <cmath>
#include <cstdint>
#include <optional>

namespace tarnel {

// A revision as the account and the stored state write it: a whole number from 0 below 2^53
// (beyond, a double no longer tells neighbours apart); nothing for anything else.
inline std::optional<std::int64_t> appearanceWholeNumber(const ThemeJSON& value)
{
    const auto number = value.number();
    if (!number || !std::isfinite(*number) || *number < 0 || *number >= 9007199254740992.0) return std::nullopt;
    if (std::round(*number) != *number) return std::nullopt;
    return static_cast<std::int64_t>(*number);
}

}  // namespace tarnel
