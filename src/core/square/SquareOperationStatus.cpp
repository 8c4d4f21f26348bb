/*
 * Maps operation states to and from their words through one table. "unknown" and "unsupported" are
 * matched like the others, so a caller reading a server's word must turn those two away itself.
 */
#include "core/square/SquareOperationStatus.h"

#include "core/checkout/RawValueTable.h"

namespace tarnel {

namespace {

using OperationState = SquareOperationStatus::State;

constexpr RawValueTable<OperationState, 7> operationStateRaws{{
    {OperationState::pending, "pending"},
    {OperationState::succeeded, "succeeded"},
    {OperationState::failed, "failed"},
    {OperationState::interrupted, "interrupted"},
    {OperationState::uncertain, "uncertain"},
    {OperationState::unknown, "unknown"},
    {OperationState::unsupported, "unsupported"},
}};

}  // namespace

std::string_view rawValue(OperationState state) { return toRawValue(operationStateRaws, state); }

std::optional<OperationState> squareOperationStateFromRaw(std::string_view raw) { return fromRawValue(operationStateRaws, raw); }

}  // namespace tarnel
