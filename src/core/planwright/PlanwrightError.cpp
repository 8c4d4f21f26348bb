/*
 * Builds the values of the client's single error type through named factories, the constructor
 * being private. Kind and sentence are worked out once, during construction, and handed to the
 * base class. A streamed error wraps another one and takes both from it, and code() and status()
 * look through the wrapper as well. Only errorCase(), message() and streamed() speak of the outer
 * error, so a caller can learn both what went wrong and that streaming had begun.
 */
#include "core/planwright/PlanwrightError.h"

#include <utility>

namespace tarnel {

namespace {

constexpr std::string_view unsupportedDescription =
    "The Planwright doesn't make payment links for Tarnel yet. Ask your administrator to update the Planwright.";

// A streamed error reads, and counts, as the error it holds.
std::string sentenceOf(PlanwrightError::Case errorCase, const std::string& message, const PlanwrightError* inner)
{
    // The inner error is used without a null check. That holds because streamed() is the one
    // factory that passes this case, and it always supplies an inner error.
    switch (errorCase) {
    case PlanwrightError::Case::streamed:
        return inner->sentence();
    case PlanwrightError::Case::unsupported:
        return std::string(unsupportedDescription);
    default:
        return message;
    }
}

ErrorKind errorKindOf(PlanwrightError::Case errorCase, const PlanwrightError* inner)
{
    // Every case is listed and there is no default, so a compiler can warn when a new case is
    // added without choosing its kind.
    switch (errorCase) {
    case PlanwrightError::Case::signedOut:
    case PlanwrightError::Case::notOffered:
    case PlanwrightError::Case::refused:
    case PlanwrightError::Case::declined:
        return ErrorKind::refused;
    case PlanwrightError::Case::streamed:
        return inner->errorKind();
    case PlanwrightError::Case::unavailable:
    case PlanwrightError::Case::unsupported:
        break;
    }
    return ErrorKind::failed;
}

}  // namespace

// The base class is initialised before the members, so `message` and `inner` are read there while
// still intact and moved from only afterwards.
PlanwrightError::PlanwrightError(Case errorCase, std::string message, std::string code, int status,
                                 std::shared_ptr<const PlanwrightError> inner)
    : Error(errorKindOf(errorCase, inner.get()), sentenceOf(errorCase, message, inner.get())), case_(errorCase),
      message_(std::move(message)), code_(std::move(code)), status_(status), inner_(std::move(inner))
{
}

PlanwrightError PlanwrightError::signedOut(std::string_view message)
{
    return {Case::signedOut, std::string(message), {}, 0, nullptr};
}

PlanwrightError PlanwrightError::notOffered(std::string_view message)
{
    return {Case::notOffered, std::string(message), {}, 0, nullptr};
}

PlanwrightError PlanwrightError::refused(std::string_view message, int status)
{
    return {Case::refused, std::string(message), {}, status, nullptr};
}

PlanwrightError PlanwrightError::declined(std::string_view message, std::string_view code, int status)
{
    return {Case::declined, std::string(message), std::string(code), status, nullptr};
}

PlanwrightError PlanwrightError::unavailable(std::string_view message)
{
    return {Case::unavailable, std::string(message), {}, 0, nullptr};
}

PlanwrightError PlanwrightError::streamed(PlanwrightError inner)
{
    return {Case::streamed, {}, {}, 0, std::make_shared<const PlanwrightError>(std::move(inner))};
}

PlanwrightError PlanwrightError::unsupported() { return {Case::unsupported, {}, {}, 0, nullptr}; }

const std::string& PlanwrightError::code() const { return inner_ ? inner_->code() : code_; }

int PlanwrightError::status() const { return inner_ ? inner_->status() : status_; }

PlanwrightError PlanwrightError::afterStreamStarted() const { return streamed() ? *this : streamed(*this); }

// Streamed errors are equal when their inner errors are, even if held in different allocations.
// Kind and sentence need no comparison, as they follow from the values compared.
bool operator==(const PlanwrightError& left, const PlanwrightError& right)
{
    if (left.case_ != right.case_) return false;
    if (left.case_ == PlanwrightError::Case::streamed) return *left.inner_ == *right.inner_;
    return left.message_ == right.message_ && left.code_ == right.code_ && left.status_ == right.status_;
}

// Built once, on first use, and already wrapped as streamed, so afterStreamStarted() returns it
// unchanged. Throwing the reference throws a copy.
const PlanwrightError& PlanwrightError::unreadableStream()
{
    static const PlanwrightError error =
        streamed(unavailable("The Planwright returned an answer Tarnel could not read. Try again."));
    return error;
}

}  // namespace tarnel
