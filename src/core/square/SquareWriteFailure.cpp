/*
 * Sorts a failed Square write by what is known of its outcome. `squareWritten` takes the caught
 * exception and whether the request had left: before that it wraps the error in a `SquareNotSent`,
 * afterwards it passes the error on unchanged or replaces it with the one built from
 * `squareUncertain`. `isSquareUncertain` later recognises that error by its kind and closing
 * sentence, so both depend on the same constant.
 */
#include "core/square/SquareWriteFailure.h"

#include "core/planwright/PlanwrightError.h"
#include "core/planwright/TransportError.h"
#include "core/square/SquareOperations.h"

#include <string>

namespace tarnel {

namespace {

std::string sentenceOf(const std::exception_ptr& wrapped)
{
    if (!wrapped) return {};
    try {
        std::rethrow_exception(wrapped);
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return {};
    }
}

std::exception_ptr uncertain() { return std::make_exception_ptr(PlanwrightError::unavailable(squareUncertain)); }

}  // namespace

// The base is initialised before `wrapped_`, so both helpers read the pointer before it is moved
// away.
SquareNotSent::SquareNotSent(std::exception_ptr wrapped)
    : Error(kindOf(wrapped), sentenceOf(wrapped)), wrapped_(std::move(wrapped))
{
}

std::exception_ptr squareWritten(const std::exception_ptr& error, bool sent)
{
    if (!error) return error;
    if (!sent) {
        try {
            std::rethrow_exception(error);
        } catch (const SquareNotSent&) {
            // Wrapped already, so a second pass adds no further layer.
            return error;
        } catch (...) {
            return std::make_exception_ptr(SquareNotSent(error));
        }
    }
    // Asked ahead of the switch, which would make such a refusal uncertain at a status of 500 or
    // above.
    if (SquareOperations::isUndoStarting(error)) return error;
    try {
        std::rethrow_exception(error);
    } catch (const PlanwrightError& planwright) {
        switch (planwright.errorCase()) {
        case PlanwrightError::Case::declined:
            if (SquareOperations::isDraining(error)) return error;
            [[fallthrough]];
        case PlanwrightError::Case::refused:
            // A refusal with 503 becomes uncertain; one with 409 is a definite answer and stays as
            // it is.
            return planwright.status() >= 500 ? uncertain() : error;
        case PlanwrightError::Case::unavailable:
            return uncertain();
        default:
            return error;
        }
    } catch (const TransportError& transport) {
        return transport.isCancellation() ? uncertain() : error;
    } catch (...) {
        return error;
    }
}

bool isSquareUncertain(const std::exception_ptr& error)
{
    if (!error) return false;
    try {
        std::rethrow_exception(error);
    } catch (const PlanwrightError& planwright) {
        const std::string& message = planwright.message();
        // The size test has to come first: with a shorter message the subtraction would wrap
        // around and `compare` would throw.
        return planwright.errorCase() == PlanwrightError::Case::unavailable && message.size() >= squareUncertain.size() &&
               message.compare(message.size() - squareUncertain.size(), squareUncertain.size(), squareUncertain) == 0;
    } catch (...) {
        return false;
    }
}

}  // namespace tarnel
