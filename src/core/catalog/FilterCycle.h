#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>

// Stepping through the values of a filter with wrap-around, for the panel's shortcut keys.
namespace tarnel::FilterCycle {

// The value `by` steps from `current` (negative steps go back); from a value not in the list, the
// last value when stepping back and the first otherwise; nothing for an empty list.
template <typename Values, typename Value>
std::optional<Value> step(const Values& values, const Value& current, std::int64_t by)
{
    const auto count = static_cast<std::int64_t>(std::size(values));
    if (count == 0) return std::nullopt;
    const auto begin = std::begin(values);
    const auto found = std::find(begin, std::end(values), current);
    if (found == std::end(values)) return by < 0 ? *std::next(begin, count - 1) : *begin;
    const std::int64_t position = ((std::distance(begin, found) + by % count) % count + count) % count;
    return *std::next(begin, position);
}

}  // namespace tarnel::FilterCycle
