/*
 * Translates enumeration cases to texts and back by walking a small table from the front, so the
 * first match wins when an entry is repeated.
 */
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>

namespace tarnel {

// An enumeration's cases with their raw texts, looked up both ways.
template <class Enumeration, std::size_t count>
using RawValueTable = std::array<std::pair<Enumeration, std::string_view>, count>;

// The match is exact, including letter case.
template <class Enumeration, std::size_t count>
std::optional<Enumeration> fromRawValue(const RawValueTable<Enumeration, count>& table, std::string_view raw)
{
    for (const auto& [value, text] : table)
        if (text == raw) return value;
    return std::nullopt;
}

template <class Enumeration, std::size_t count>
std::string_view toRawValue(const RawValueTable<Enumeration, count>& table, Enumeration value)
{
    for (const auto& [candidate, text] : table)
        if (candidate == value) return text;
    // A case left out of the table yields an empty text, not an error.
    return {};
}

}  // namespace tarnel
