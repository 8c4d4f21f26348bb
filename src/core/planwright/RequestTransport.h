#pragma once

#include "core/planwright/HTTPRequest.h"

#include <stop_token>

namespace tarnel {

// Sends one HTTP request and returns the whole answer, whatever its status.
// Failures (network, time-out, cancellation) are thrown as TransportError. Callable from many threads.
class RequestTransport {
public:
    virtual ~RequestTransport() = default;
    // Blocks until the answer is complete; `stop` aborts the transfer, also while it runs.
    virtual TransportAnswer send(const HTTPRequest& request, std::stop_token stop) = 0;
};

}  // namespace tarnel
