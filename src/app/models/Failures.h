#pragma once

#include "core/planwright/TransportError.h"

#include <exception>
#include <string>

// What a model's coroutine caught, read once: whether it was a cancellation, and its sentence.
namespace tarnel::Failures {

inline bool isCancellation(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const TransportError& error) {
        return error.isCancellation();
    } catch (...) {
        return false;
    }
}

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

}  // namespace tarnel::Failures
