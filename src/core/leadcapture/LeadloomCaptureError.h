/*
 * Gives lead capture a single exception type: a detailed Kind for its own callers, from which the
 * broader ErrorKind of the base class is derived, so the two can't disagree.
 */
#pragma once

#include "core/common/Error.h"

#include <optional>
#include <string>

namespace tarnel {

// The one error of lead capture: what went wrong, an optional machine code, and the sentence the
// user sees.
class LeadloomCaptureError : public Error {
public:
    enum class Kind { batch, settings, signIn, noAccess, limit, unavailable, offline, uncertain, unexpected };

    // The base is built before kind_, so errorKindOf() is static and works from the parameter.
    LeadloomCaptureError(Kind kind, std::string message, std::optional<std::string> code = std::nullopt)
        : Error(errorKindOf(kind), std::move(message)), kind_(kind), code_(std::move(code))
    {
    }

    Kind kind() const { return kind_; }
    const std::optional<std::string>& code() const { return code_; }
    const std::string& message() const { return sentence(); }

    friend bool operator==(const LeadloomCaptureError& a, const LeadloomCaptureError& b)
    {
        return a.kind_ == b.kind_ && a.code_ == b.code_ && a.sentence() == b.sentence();
    }

private:
    static ErrorKind errorKindOf(Kind kind)
    {
        // Without a default label a compiler can warn about a Kind left out here; the last group
        // breaks out to the failed return.
        switch (kind) {
        case Kind::batch:
        case Kind::settings:
            return ErrorKind::invalid;
        case Kind::signIn:
        case Kind::noAccess:
        case Kind::limit:
            return ErrorKind::refused;
        // Kept apart from failed because the batch may have arrived, and sending it again could
        // duplicate it.
        case Kind::uncertain:
            return ErrorKind::uncertain;
        case Kind::unavailable:
        case Kind::offline:
        case Kind::unexpected:
            break;
        }
        return ErrorKind::failed;
    }

    Kind kind_;
    std::optional<std::string> code_;
};

}  // namespace tarnel
