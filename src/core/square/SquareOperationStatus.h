#pragma once

#include "core/common/Json.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace tarnel {

// A Square write operation as the server knows it. `unknown` (no record of the key) and
// `unsupported` (no status requests at all) come only from refusals, never from an answer's word.
struct SquareOperationStatus {
    enum class State { pending, succeeded, failed, interrupted, uncertain, unknown, unsupported };

    State state = State::unknown;
    std::optional<std::int64_t> status;   // the HTTP status the operation ended with
    std::shared_ptr<const Json> result;   // the answer it produced; null when none
};

std::string_view rawValue(SquareOperationStatus::State state);
std::optional<SquareOperationStatus::State> squareOperationStateFromRaw(std::string_view raw);

}  // namespace tarnel
