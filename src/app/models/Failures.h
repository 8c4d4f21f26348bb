#pragma once

#include "core/common/TarnelError.h"

#include <exception>
#include <string>

// What a model's coroutine caught, read once: its sentence. Whether it was a cancellation is its
// kind (`kindOf`).
namespace tarnel::Failures {

// The failure's own sentence; `fallback` for anything that is not a std::exception.
inline std::string sentence(const std::exception_ptr& failure, const char* fallback = "Something went wrong. Try again.")
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return fallback;
    }
}

// Whether the failure is a TarnelError of that case (an access refusal, for instance).
inline bool isCase(const std::exception_ptr& failure, TarnelError::Case errorCase)
{
    try {
        std::rethrow_exception(failure);
    } catch (const TarnelError& error) {
        return error.errorCase() == errorCase;
    } catch (...) {
        return false;
    }
}

}  // namespace tarnel::Failures
