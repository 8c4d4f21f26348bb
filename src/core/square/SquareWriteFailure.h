#pragma once

#include "core/common/Error.h"

#include <exception>
#include <string_view>

namespace tarnel {

// The sentence of every Square write whose outcome is unknown.
inline constexpr std::string_view squareUncertain =
    "Tarnel couldn't tell whether the Planwright recorded it. Refresh Square sales to see where it stands before "
    "trying again.";

// A Square write stopped before it was handed to the network; reads as the error that stopped it.
class SquareNotSent : public Error {
public:
    explicit SquareNotSent(std::exception_ptr wrapped);

    const std::exception_ptr& wrapped() const { return wrapped_; }

private:
    std::exception_ptr wrapped_;
};

// What a failed Square write reports: a SquareNotSent when it never left; after it left, the
// uncertain error for anything without a definite answer (cancellation, the network, a status of
// 500 and above other than the draining and undo-starting refusals), else the error unchanged.
std::exception_ptr squareWritten(const std::exception_ptr& error, bool sent);

// A PlanwrightError::unavailable whose sentence ends with `squareUncertain`; `streamed` is not looked into.
bool isSquareUncertain(const std::exception_ptr& error);

}  // namespace tarnel
