/*
 * Translates operation states to and from the words kept in the hold file, through one table used
 * in both directions.
 */
#include "core/square/SquareOperationState.h"

#include "core/checkout/RawValueTable.h"

namespace tarnel {

namespace {

using Case = SquareOperationState::Case;

constexpr RawValueTable<Case, 7> savedWords{{
    {Case::unknown, "unknown"},
    {Case::pending, "pending"},
    {Case::interrupted, "interrupted"},
    {Case::uncertain, "uncertain"},
    {Case::notReceived, "not_received"},
    {Case::unavailable, "unavailable"},
    {Case::draining, "draining"},
}};

}  // namespace

std::string_view SquareOperationState::saved() const
{
    // sending has no row in the table, so it must be caught before the lookup. A write saved
    // during run 3 therefore comes back as unknown with run 0 and no label.
    return value == Case::sending ? std::string_view("unknown") : toRawValue(savedWords, value);
}

std::optional<SquareOperationState> SquareOperationState::fromSaved(std::string_view word)
{
    const auto found = fromRawValue(savedWords, word);
    if (!found) return std::nullopt;
    return SquareOperationState{*found, 0, {}};
}

}  // namespace tarnel
