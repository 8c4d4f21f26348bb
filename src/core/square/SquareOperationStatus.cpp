#include "core/square/SquareOperationStatus.h"

#include "core/checkout/RawValueTable.h"

namespace tarnel {

namespace {

using State = SquareOperationStatus::State;

constexpr RawValueTable<State, 7> stateRaws{{
    {State::pending, "pending"},
    {State::succeeded, "succeeded"},
    {State::failed, "failed"},
    {State::interrupted, "interrupted"},
    {State::uncertain, "uncertain"},
    {State::unknown, "unknown"},
    {State::unsupported, "unsupported"},
}};

}  // namespace

std::string_view rawValue(State state) { return toRawValue(stateRaws, state); }

std::optional<State> squareOperationStateFromRaw(std::string_view raw) { return fromRawValue(stateRaws, raw); }

}  // namespace tarnel
