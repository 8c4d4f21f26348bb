#pragma once

#include "core/planwright/PlanwrightError.h"

#include <exception>
#include <optional>

namespace tarnel {

// The Planwright error a model's request failed with, copied into `holder`; null for any other failure.
inline const PlanwrightError* planwrightError(const std::exception_ptr& failure, std::optional<PlanwrightError>& holder)
{
    if (!failure) return nullptr;
    try {
        std::rethrow_exception(failure);
    } catch (const PlanwrightError& error) {
        holder = error;
    } catch (...) {
    }
    return holder ? &*holder : nullptr;
}

// No answer came, or it could not be read, also after a streamed answer began.
inline bool planwrightUnavailable(const PlanwrightError& error)
{
    if (error.errorCase() == PlanwrightError::Case::unavailable) return true;
    return error.streamed() && error.inner() && error.inner()->errorCase() == PlanwrightError::Case::unavailable;
}

// A write that failed so may still have been carried out: anything but a Planwright error, no
// answer, or a gateway or request time-out.
inline bool planwrightUnanswered(const PlanwrightError* error)
{
    if (!error || planwrightUnavailable(*error)) return true;
    return error->status() == 504 || error->status() == 408;
}

}  // namespace tarnel
