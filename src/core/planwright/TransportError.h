#pragma once

#include "core/common/Error.h"

#include <exception>
#include <string>

namespace tarnel {

// A transfer that ended without a whole HTTP answer: cancelled, timed out, or failed on the network.
// A transport never raises one for a status code: every HTTP answer, a 3xx or 5xx included, is an answer.
class TransportError : public Error {
public:
    enum class Code {
        cancelled,               // the caller's stop token or the request's ticket ended it
        timedOut,                // no data moved for the request time-out, or the whole limit passed
        cannotConnect,           // no connection could be opened (refused, unknown host)
        connectionLost,          // the connection closed before the answer was complete
        secureConnectionFailed,  // TLS could not be set up or the peer was not trusted
        badServerResponse,       // what came back was not an HTTP answer
        answerTooLarge,          // the answer grew past the most the request allows
        badURL,                  // the address could not be used
        failed,                  // any other failure of the transfer
    };

    explicit TransportError(Code code, std::string detail = {});

    Code code() const { return code_; }
    bool isCancellation() const { return code_ == Code::cancelled; }
    // The HTTP library's own words, for logs; empty when there are none.
    const std::string& detail() const { return detail_; }

private:
    Code code_;
    std::string detail_;
};

}  // namespace tarnel
