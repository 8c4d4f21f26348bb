#pragma once

#include "core/planwright/CurlTransfer.h"
#include "core/planwright/RequestTransport.h"

#include <chrono>

namespace tarnel {

class Clock;

// The request carrier on libcurl. A request may go its time-out without any data moving, and
// `resourceTimeout` in all. Its requests share connections.
class CurlRequestTransport final : public RequestTransport {
public:
    explicit CurlRequestTransport(Clock& clock, std::chrono::milliseconds resourceTimeout = std::chrono::seconds(120));

    TransportAnswer send(const HTTPRequest& request, std::stop_token stop) override;

private:
    Clock& clock_;
    std::chrono::milliseconds resourceTimeout_;
    CurlShare share_;
};

}  // namespace tarnel
