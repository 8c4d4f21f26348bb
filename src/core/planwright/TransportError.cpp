/*
 * Gives each transfer failure a fixed sentence and an error kind, and recognises cancellations
 * among caught exceptions.
 */
#include "core/planwright/TransportError.h"

#include "core/planwright/TransportCancellation.h"

#include <utility>

namespace tarnel {

namespace {

const char* transportSentence(TransportError::Code code)
{
    using Code = TransportError::Code;
    switch (code) {
    case Code::cancelled:
        return "The request was cancelled.";
    case Code::timedOut:
        return "The request timed out.";
    case Code::cannotConnect:
        return "The server could not be reached.";
    case Code::connectionLost:
        return "The connection to the server was lost.";
    case Code::secureConnectionFailed:
        return "A secure connection to the server could not be made.";
    case Code::badServerResponse:
        return "The server's answer was not an HTTP answer.";
    case Code::answerTooLarge:
        return "The server's answer was larger than the request allows.";
    case Code::badURL:
        return "The address of the request is not valid.";
    case Code::failed:
        // This leaves the switch for the general sentence below. With no default label, compilers
        // can warn when a new code has no case.
        break;
    }
    return "The request failed.";
}

}  // namespace

// Cancellation alone gets its own kind; all other codes share ErrorKind::failed and are told apart
// by code(). The detail stays out of the sentence.
TransportError::TransportError(Code code, std::string detail)
    : Error(code == Code::cancelled ? ErrorKind::cancelled : ErrorKind::failed, transportSentence(code)), code_(code),
      detail_(std::move(detail))
{
}

// Rethrowing is how the type inside an exception_ptr is found, so the pointer must hold an
// exception. Anything other than a TransportError ends here as false and does not escape.
bool isTransportCancellation(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const TransportError& error) {
        return error.isCancellation();
    } catch (...) {
        return false;
    }
}

}  // namespace tarnel
